#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/AssetFiles.h"
#include "engine/Log.h"
#include "engine/Printable.h"
#include "engine/WebpHeader.h"
#include "engine/decode/PictureQueue.h"

// clang-format off
// Has the browser decode a WebP file's bytes (copied out of the heap at once) into straight-alpha
// RGBA, off the frame: when done, asks casebook_decoded_pixels for room in the heap, copies the
// pixels there and calls casebook_decoded; on failure calls casebook_decoded with no room asked.
// Gives nothing back.
EM_JS(void, casebook_browser_decode, (void* queue, int ticket, const char* bytes, int size), {
    const blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type : "image/webp"});
    createImageBitmap(blob, {premultiplyAlpha : "none", colorSpaceConversion : "none"})
        .then(function(bitmap) {
            const width = bitmap.width;
            const height = bitmap.height;
            const canvas = new OffscreenCanvas(width, height);
            const context = canvas.getContext("2d", {willReadFrequently : true});
            context.drawImage(bitmap, 0, 0);
            bitmap.close();
            const pixels = context.getImageData(0, 0, width, height).data;
            const at = Module._casebook_decoded_pixels(queue, ticket, width, height);
            if (at !== 0) HEAPU8.set(pixels, at);
            Module._casebook_decoded(queue, ticket, at !== 0 ? 1 : 0);
        })
        .catch(function(error) {
            console.warn("Pictures: the browser cannot decode a WebP picture (" + error.message + ")");
            Module._casebook_decoded(queue, ticket, 0);
        });
});
// clang-format on

namespace engine::decode {

namespace {

bool isWebp(const std::string& bytes) {
    return engine::isWebp(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// A WebP the browser may be given: its header sound and within the sizes the game draws, as for
// any picture, before the browser spends anything on it. The rest are refused here, as the
// texture cache reports them (whyNoPicture).
bool browserMayDecode(const std::string& bytes) {
    const std::optional<DeclaredSize> declared = declaredPictureSize(bytes);
    const auto largest = static_cast<std::uint32_t>(kLargestPictureSide);
    return pictureHeaderProblem(bytes) == nullptr && declared && declared->width <= largest &&
           declared->height <= largest;
}

// For a build without threads: PNG pictures are decoded on the calling (GL) thread, one a call
// of poll() or waitAny(), so the cache's upload budget bounds what a frame spends on them. WebP
// pictures, which the build has no decoder of its own for, go to the browser's, a few at a time:
// they come back between frames, premultiplied there, and poll() hands them over as they come.
// finish() cannot wait for one, so it gives nothing and reports it pending().
class InlinePictureQueue final : public PictureQueue {
public:
    explicit InlinePictureQueue(const AssetFiles& assets) : assets_(assets) { live().insert(this); }
    ~InlinePictureQueue() override { live().erase(this); }
    InlinePictureQueue(const InlinePictureQueue&) = delete;
    InlinePictureQueue& operator=(const InlinePictureQueue&) = delete;

    void request(const std::string& file, bool urgent) override {
        if (pending(file) || isDone(file)) {
            return;
        }
        for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
            if (*it != file) {
                continue;
            }
            const bool wasUrgent = static_cast<std::size_t>(it - waiting_.begin()) < urgentWaiting_;
            if (!urgent || wasUrgent) {
                return;
            }
            waiting_.erase(it);
            waiting_.insert(waiting_.begin() + static_cast<std::ptrdiff_t>(urgentWaiting_), file);
            ++urgentWaiting_;
            return;
        }
        if (urgent) {
            waiting_.insert(waiting_.begin() + static_cast<std::ptrdiff_t>(urgentWaiting_), file);
            ++urgentWaiting_;
        } else {
            waiting_.push_back(file);
        }
    }

    std::optional<QueuedPicture> poll() override {
        if (!done_.empty()) {
            QueuedPicture next = std::move(done_.front());
            done_.pop_front();
            return next;
        }
        while (!waiting_.empty()) {
            const std::string file = waiting_.front();
            // Its opening bytes tell whether it is the browser's to decode, before it is read whole.
            const std::optional<std::string> opening = assets_.readPrefix(file, kWebpHeaderBytes);
            if (opening && isWebp(*opening) && underWay_.size() >= kBrowserDecodes) {
                return std::nullopt;  // the next in line waits its turn, and those after it
            }
            takeWaiting(file);
            std::optional<DecodedPicture> picture = decodeHere(file);
            if (!pending(file)) {
                return QueuedPicture{file, std::move(picture)};
            }
        }
        return std::nullopt;
    }

    std::optional<QueuedPicture> waitAny() override { return poll(); }

    std::optional<DecodedPicture> finish(const std::string& file) override {
        for (auto it = done_.begin(); it != done_.end(); ++it) {
            if (it->file == file) {
                std::optional<DecodedPicture> picture = std::move(it->picture);
                done_.erase(it);
                return picture;
            }
        }
        if (pending(file)) {
            return std::nullopt;
        }
        takeWaiting(file);
        return decodeHere(file);  // a WebP needed now goes to the browser whatever is under way
    }

    bool pending(const std::string& file) const override {
        for (const auto& [ticket, underWay] : underWay_) {
            if (underWay.file == file) {
                return true;
            }
        }
        return false;
    }
    bool anyPending() const override { return !underWay_.empty(); }

    // The browser's answers (casebook_decoded_pixels, casebook_decoded), routed here by the
    // queue's address, which is checked against the queues alive: one may have gone meanwhile.
    static InlinePictureQueue* find(void* queue) {
        const auto found = live().find(static_cast<InlinePictureQueue*>(queue));
        return found != live().end() ? *found : nullptr;
    }
    std::uint8_t* pixelsFor(int ticket, int width, int height) {
        const auto found = underWay_.find(ticket);
        if (found == underWay_.end() || width <= 0 || height <= 0 || width > kLargestPictureSide ||
            height > kLargestPictureSide) {
            return nullptr;
        }
        DecodedPicture& picture = found->second.picture;
        picture.width = width;
        picture.height = height;
        picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
        return picture.pixels.data();
    }
    void decoded(int ticket, bool ok) {
        const auto found = underWay_.find(ticket);
        if (found == underWay_.end()) {
            return;
        }
        QueuedPicture done{std::move(found->second.file), std::nullopt};
        if (ok) {
            DecodedPicture& picture = found->second.picture;
            picture.opaque = premultiplyPixels(picture.pixels.data(), picture.pixels.size());
            done.picture = std::move(picture);
        } else {
            log("Pictures: the browser gave no pixels for \"%s\"", printable(done.file).c_str());
        }
        underWay_.erase(found);
        done_.push_back(std::move(done));
    }

private:
    // WebP pictures in the browser's hands at once, but for those finish() asks for: each holds
    // its bitmap and our copy of its pixels until taken, so few at a time bound the memory.
    static constexpr std::size_t kBrowserDecodes = 2;

    struct UnderWay {
        std::string file;
        DecodedPicture picture;
    };

    static std::set<InlinePictureQueue*>& live() {
        static std::set<InlinePictureQueue*> queues;
        return queues;
    }

    bool isDone(const std::string& file) const {
        for (const QueuedPicture& picture : done_) {
            if (picture.file == file) {
                return true;
            }
        }
        return false;
    }

    void takeWaiting(const std::string& file) {
        for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
            if (*it == file) {
                if (static_cast<std::size_t>(it - waiting_.begin()) < urgentWaiting_) {
                    --urgentWaiting_;
                }
                waiting_.erase(it);
                return;
            }
        }
    }

    // Reads the file once: a WebP the browser may decode is handed to it (pending() from then
    // on) and gives nothing now; anything else is decoded here, or found missing or refused.
    std::optional<DecodedPicture> decodeHere(const std::string& file) {
        const std::optional<std::string> bytes = assets_.read(file);
        if (!bytes) {
            return std::nullopt;
        }
        if (isWebp(*bytes) && browserMayDecode(*bytes)) {
            startBrowserDecode(file, *bytes);
            return std::nullopt;
        }
        return decodeAssetPicture(*bytes).picture;
    }

    void startBrowserDecode(const std::string& file, const std::string& bytes) {
        const int ticket = ++tickets_;
        underWay_.emplace(ticket, UnderWay{file, {}});
        casebook_browser_decode(this, ticket, bytes.data(), static_cast<int>(bytes.size()));
    }

    const AssetFiles& assets_;
    // Asked for and not decoded yet: the urgent ones first, each group in the order asked.
    std::deque<std::string> waiting_;
    // How many of waiting_, from its front, were asked for urgently.
    std::size_t urgentWaiting_ = 0;
    // In the browser's hands, by ticket.
    std::map<int, UnderWay> underWay_;
    int tickets_ = 0;
    // Back from the browser, not taken yet, in the order they came.
    std::deque<QueuedPicture> done_;
};

}  // namespace

std::unique_ptr<PictureQueue> makePictureQueue(const AssetFiles& assets) {
    return std::make_unique<InlinePictureQueue>(assets);
}

}  // namespace engine::decode

extern "C" {

// Room in the heap for a picture the browser decoded for `queue`: width * height * 4 bytes, or
// null for a queue gone, a ticket unknown or a size the game does not draw.
EMSCRIPTEN_KEEPALIVE std::uint8_t* casebook_decoded_pixels(void* queue, int ticket, int width, int height) {
    engine::decode::InlinePictureQueue* found = engine::decode::InlinePictureQueue::find(queue);
    return found != nullptr ? found->pixelsFor(ticket, width, height) : nullptr;
}

// The browser is done with a picture: its pixels are in the room asked for when `ok`.
EMSCRIPTEN_KEEPALIVE void casebook_decoded(void* queue, int ticket, int ok) {
    if (engine::decode::InlinePictureQueue* found = engine::decode::InlinePictureQueue::find(queue)) {
        found->decoded(ticket, ok != 0);
    }
}

}  // extern "C"
