/*
 * Keeps pictures as GL textures by file name, within a byte budget that only pictures on show or
 * used in the current frame may exceed. request() hands files to the decoding queue and
 * uploadReady() uploads what has finished, while get() and prefetch() finish a needed file on the
 * spot where the queue can. These paths meet in store(), which also records failures, so a picture
 * that cannot be decoded is not tried again at every draw. Files that are still arriving wait in
 * deferred_ until uploadReady() finds that they have come.
 */
#include "engine/gl/TextureCache.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "engine/AssetFiles.h"
#include "engine/Log.h"
#include "engine/decode/PictureDecoder.h"

namespace engine::gl {

// Leaves the new texture bound and the unpack alignment at 1, so a caller that relies on an
// earlier binding must bind again.
TextureName uploadTexture(int width, int height, const void* rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL's default minifying filter expects mipmaps; with none uploaded the texture would be
    // incomplete and sample as black. GLES2 also requires clamping for sides that are not powers
    // of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return TextureName(id);
}

namespace {
// Each side is widened before multiplying, so the product is not computed in int. A 1024 x 512
// texture counts as 2097152 bytes.
std::size_t bytesOf(const Texture& texture) {
    return static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height) * 4u;
}

// Whether every pixel is the first one's. Most pictures differ within their first row.
bool isUniform(const decode::DecodedPicture& picture) {
    const std::uint8_t* first = picture.pixels.data();
    const std::size_t bytes = picture.pixels.size();
    // Without one whole pixel there is nothing to compare, and answering true would make store()
    // read a texel that is not there.
    if (bytes < 4u) {
        return false;
    }
    for (std::size_t i = 4; i < bytes; i += 4) {
        if (std::memcmp(first, first + i, 4) != 0) {
            return false;
        }
    }
    return true;
}
}  // namespace

TextureCache::TextureCache(const AssetFiles& assets, std::size_t budget)
    : TextureCache(assets, decode::makePictureQueue(assets), budget) {}

TextureCache::TextureCache(const AssetFiles& assets, std::unique_ptr<decode::PictureQueue> queue, std::size_t budget)
    : assets_(assets), queue_(std::move(queue)), budget_(budget) {}

// The pointer leads into the cache's own entry. Marking the entry as used in this frame keeps
// trim() from evicting it while the frame's quads refer to it. An entry without a texture name is
// a picture that failed earlier, and gives null with no new attempt.
const Texture* TextureCache::get(const std::string& file) {
    if (const auto found = textures_.find(file); found != textures_.end()) {
        found->second.lastUsed = ++uses_;
        found->second.usedInFrame = frames_;
        return found->second.texture.name ? &found->second.texture : nullptr;
    }
    if (assets_.arriving(file) || queue_->pending(file)) {
        return nullptr;  // not missing: drawn once it has come
    }
    // An empty result has two meanings, told apart by pending(): still being decoded where this
    // thread cannot finish it, or failed, which store() then records.
    std::optional<decode::DecodedPicture> picture = queue_->finish(file);
    if (!picture && queue_->pending(file)) {
        // An existing request keeps its earlier frame, so its wait is counted from when it was
        // first needed.
        requested_.try_emplace(file, frames_);  // uploadReady() takes it when it comes
        return nullptr;
    }
    ++loadsOnDemand_;
    return store(file, std::move(picture), Use::ThisFrame);
}

// An empty `picture` means that decoding failed; the entry is made all the same, without a texture
// name. Returns null for such an entry, and also when the new texture was trimmed at once.
const Texture* TextureCache::store(const std::string& file, std::optional<decode::DecodedPicture> picture, Use use) {
    requested_.erase(file);
    // The same file can come by two routes; the first texture stays, so pointers already given out
    // remain good.
    if (const auto found = textures_.find(file); found != textures_.end()) {
        return found->second.texture.name ? &found->second.texture : nullptr;
    }
    Texture texture;
    if (picture) {
        // A picture of one colour (a dimmer over the window) samples the same from one texel:
        // the quad takes its size from the sprite, whatever the texture's.
        const bool uniform = isUniform(*picture);
        // Only the first four bytes are then uploaded, and the recorded size follows: a plain 1136
        // x 640 picture counts as 4 bytes against the budget instead of 2908160.
        const int width = uniform ? 1 : picture->width;
        const int height = uniform ? 1 : picture->height;
        texture = {uploadTexture(width, height, picture->pixels.data()), width, height, picture->opaque};
        ++loads_;
        ++loadCounts_[file];
        picture.reset();  // the GL copy is all that is kept
    } else if (const decode::AssetPicture why = decode::whyNoPicture(assets_, file);
               why.problem == decode::PictureProblem::TooLarge) {
        log("Renderer: the picture \"%s\" declares %u x %u pixels, more than the %d x %d the game draws; it is not "
            "drawn",
            file.c_str(), static_cast<unsigned>(why.declared.width), static_cast<unsigned>(why.declared.height),
            decode::kLargestPictureSide, decode::kLargestPictureSide);
    } else {
        log("Renderer: cannot decode the picture \"%s\" (%s); it is not drawn", file.c_str(), why.why.c_str());
    }
    bytes_ += bytesOf(texture);
    // A picture uploaded ahead of need is the most recently used, yet not in use this frame.
    const std::uint64_t frame = use == Use::ThisFrame ? frames_ : kNoFrame;
    textures_.emplace(file, Entry{std::move(texture), ++uses_, frame});
    trim();
    // A picture for later may itself be trimmed, when all else is on show or in use.
    const auto placed = textures_.find(file);
    return placed != textures_.end() && placed->second.texture.name ? &placed->second.texture : nullptr;
}

// Pictures nobody announced go before announced ones. Among the announced, the one furthest down
// the list goes first (place 3 before place 0); among the others, the least recently used.
bool TextureCache::evictsBefore(const std::pair<const std::string, Entry>& a,
                                const std::pair<const std::string, Entry>& b) const {
    const auto placeOfA = announced_.find(a.first);
    const auto placeOfB = announced_.find(b.first);
    const bool aAnnounced = placeOfA != announced_.end();
    const bool bAnnounced = placeOfB != announced_.end();
    if (aAnnounced != bAnnounced) {
        return !aAnnounced;
    }
    return aAnnounced ? placeOfA->second > placeOfB->second : a.second.lastUsed < b.second.lastUsed;
}

// Evicts one texture per pass until the budget is met or nothing may go, so the total can stay
// above the budget. Failed entries are passed over: they hold no texture to free, and dropping
// them would have the decoding tried again.
void TextureCache::trim() {
    while (bytes_ > budget_) {
        auto first = textures_.end();
        for (auto it = textures_.begin(); it != textures_.end(); ++it) {
            const bool evictable =
                it->second.texture.name && it->second.usedInFrame != frames_ && onShow_.count(it->first) == 0;
            if (evictable && (first == textures_.end() || evictsBefore(*it, *first))) {
                first = it;
            }
        }
        if (first == textures_.end()) {
            return;  // all that is left is on show or in use
        }
        // Taken off before the erase, which destroys the entry that the size is read from.
        bytes_ -= bytesOf(first->second.texture);
        ++evictions_;
        textures_.erase(first);
    }
}

void TextureCache::announce(const std::vector<std::string>& files) {
    announced_.clear();
    for (const std::string& file : files) {
        // The place is the map's size before insertion, and a repeated name keeps its first place:
        // a, b, a, c gives a 0, b 1, c 2.
        announced_.emplace(file, announced_.size());
    }
    // Asked for in the list's order, so that the likeliest are decoded first.
    for (const std::string& file : files) {
        // One file per call, since a set of them all would be walked in name order and lose the
        // order of the list.
        request({file}, Need::Soon);
    }
}

// Files may be named before they are loaded; they are then protected from the moment they are
// stored. Those no longer named become evictable here, hence the trim.
void TextureCache::setOnShow(std::set<std::string> files) {
    onShow_ = std::move(files);
    trim();
}

void TextureCache::setBudget(std::size_t bytes) {
    budget_ = bytes;
    trim();
}

void TextureCache::prefetch(const std::set<std::string>& files) {
    std::vector<std::string> missing;
    for (const std::string& file : files) {
        if (!file.empty() && textures_.find(file) == textures_.end() && !assets_.arriving(file)) {
            missing.push_back(file);
        }
    }
    // The whole set is requested before any file is finished, so that workers can decode the later
    // ones while this thread handles the first.
    request(files);
    // Workers decode from the front of the queue while this thread finishes the files in turn,
    // uploading whatever is ready on the way.
    for (const std::string& file : missing) {
        while (std::optional<decode::QueuedPicture> ready = queue_->poll()) {
            // The queue also hands over pictures asked for earlier by others; these are stored as
            // not in use and do not count as loaded on demand.
            const bool wanted = files.count(ready->file) != 0;
            store(ready->file, std::move(ready->picture), wanted ? Use::ThisFrame : Use::Later);
            loadsOnDemand_ += wanted ? 1u : 0u;
        }
        // Checked again because the polling above may have stored this very file since `missing`
        // was filled.
        if (textures_.find(file) == textures_.end() && !queue_->pending(file)) {
            std::optional<decode::DecodedPicture> picture = queue_->finish(file);
            if (!picture && queue_->pending(file)) {
                continue;  // uploadReady() takes it when it comes
            }
            store(file, std::move(picture), Use::ThisFrame);
            ++loadsOnDemand_;
        }
    }
}

// Makes no GL calls. Files with an entry, failed ones included, are skipped. For the rest
// requested_ holds the frame since which they are needed, or kNotDue when they are only wanted
// soon; a request can rise from Soon to Now but does not fall back.
void TextureCache::request(const std::set<std::string>& files, Need need) {
    if (need == Need::Soon && budget_ == 0) {
        return;  // nothing beyond what is on show may stay: it would be evicted as it came
    }
    const std::uint64_t since = need == Need::Soon ? kNotDue : frames_;
    for (const std::string& file : files) {
        if (file.empty() || textures_.find(file) != textures_.end()) {
            continue;
        }
        if (assets_.arriving(file)) {
            // emplace() leaves an existing entry alone, so a later Soon cannot weaken a Now.
            const auto [entry, added] = deferred_.emplace(file, need);
            if (!added && need == Need::Now) {
                entry->second = Need::Now;
            }
            continue;
        }
        if (const auto asked = requested_.find(file); asked != requested_.end()) {
            if (asked->second == kNotDue && need == Need::Now) {
                asked->second = since;
                queue_->request(file, true);  // needed now after all: decoded first
            }
        } else {
            requested_.emplace(file, since);
            queue_->request(file, need == Need::Now);
        }
    }
}

void TextureCache::requestArrived() {
    for (auto it = deferred_.begin(); it != deferred_.end();) {
        if (assets_.arriving(it->first)) {
            ++it;
            continue;
        }
        // Name and need are copied out because the erase destroys the entry they live in.
        const std::string file = it->first;
        const Need need = it->second;
        it = deferred_.erase(it);
        request({file}, need);
    }
}

// At least one finished picture is stored even when the deadline has already passed, so loading
// always moves on. After that the deadline rules, unless a needed picture is overdue: then the
// call goes on past it, and waits for the queue if it must, for at most kOverduePicturesPerFrame
// needed pictures.
void TextureCache::uploadReady(std::chrono::steady_clock::time_point deadline, const ReadTime& now) {
    requestArrived();
    int uploaded = 0;  // pictures stored this call
    int needed = 0;    // of those, ones needed now
    while (!requested_.empty()) {
        // Worked out anew on each pass, since store() takes files off requested_. Pictures only
        // wanted soon are not due and so cannot make the frame wait.
        const bool overdue = std::any_of(requested_.begin(), requested_.end(), [this](const auto& entry) {
            return entry.second != kNotDue && entry.second + kPatienceFrames <= frames_;
        });
        const bool owed = overdue && needed < kOverduePicturesPerFrame;
        if (uploaded > 0 && !owed && now() >= deadline) {
            return;
        }
        std::optional<decode::QueuedPicture> ready = queue_->poll();
        if (!ready) {
            if (!owed) {
                return;
            }
            // Blocks until a picture is finished; getting none even so ends the call, as there is
            // nothing to wait for here.
            ready = queue_->waitAny();
            if (!ready) {
                return;
            }
        }
        // Only pictures needed now count towards what an overdue frame owes.
        const auto asked = requested_.find(ready->file);
        // Has to be counted before store(), which erases the request that tells whether the
        // picture was needed now.
        needed += asked != requested_.end() && asked->second != kNotDue ? 1 : 0;
        ++uploaded;
        store(ready->file, std::move(ready->picture), Use::Later);
    }
}

// Files on show that have no entry yet add nothing, so the sum can grow while a scene's pictures
// come in.
std::size_t TextureCache::bytesOnShow() const {
    std::size_t sum = 0;
    for (const std::string& file : onShow_) {
        if (const auto found = textures_.find(file); found != textures_.end()) {
            sum += bytesOf(found->second.texture);
        }
    }
    return sum;
}

bool TextureCache::decodingElsewhere(const std::set<std::string>& files) const {
    return queue_->anyPending() &&
           std::any_of(files.begin(), files.end(), [this](const std::string& file) { return queue_->pending(file); });
}

// True only with a real texture, unlike loaded() below, which also accepts failed entries.
bool TextureCache::holds(const std::string& file) const {
    const auto found = textures_.find(file);
    return found != textures_.end() && found->second.texture.name;
}

// Failed pictures and empty names count as loaded, so waiting for a set to load does not go on for
// ever over a picture that cannot be decoded.
bool TextureCache::loaded(const std::set<std::string>& files) const {
    return std::all_of(files.begin(), files.end(),
                       [this](const std::string& file) { return file.empty() || textures_.count(file) != 0; });
}

}  // namespace engine::gl
