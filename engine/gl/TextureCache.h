#pragma once

#include <GLES2/gl2.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/decode/PictureDecoder.h"
#include "engine/decode/PictureQueue.h"
#include "engine/gl/TextureName.h"

namespace engine {
class AssetFiles;
}

namespace engine::gl {

// A picture on the GPU: its texture (deleted with it) and its size in pixels.
struct Texture {
    TextureName name;
    int width = 0;
    int height = 0;
    // Every texel's alpha is 255.
    bool opaque = false;

    GLuint id() const { return name.get(); }
};

// Reads the time on the steady clock, for work that keeps to a deadline of the frame it is done
// in: the host's loop gives it (steady_clock::now), a test a clock of its own. The renderer and
// its cache read the time through it alone.
using ReadTime = std::function<std::chrono::steady_clock::time_point()>;

// Texture bytes the cache may hold, those on show included (which stay whatever the budget).
// Room for the largest scene beside the one it leads to (the evidence's pictures and the level
// map's, about 22 MiB at the design size), so that the map comes back after a case without
// waiting; not for scenes left behind.
inline constexpr std::size_t kDefaultTextureBudget = 20u << 20;

// Textures of asset pictures by file name, with premultiplied alpha. Needs a current context
// for every call but the constructor and request(), and for its destruction once it holds a
// texture.
//
// Textures stay after their scene has gone, so that a scene shown again costs no decode, up to
// a budget of texture bytes (four a pixel). Past it, pictures neither on show nor announced go
// first, the least recently used of them first; then the announced ones, from the end of the
// list (the least likely to be shown). Pictures of the scenes on show, and any used in the
// present frame, are never evicted, so the cache holds more than its budget when those alone
// need more.
class TextureCache {
public:
    explicit TextureCache(const AssetFiles& assets, std::size_t budget = kDefaultTextureBudget);
    // The same with pictures decoded by `queue` (the platform's is decode::makePictureQueue).
    TextureCache(const AssetFiles& assets, std::unique_ptr<decode::PictureQueue> queue,
                 std::size_t budget = kDefaultTextureBudget);
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture's texture, decoded and uploaded on first use; null for a missing or broken
    // file, which is logged once (until it is released), and for a file still arriving, which is
    // tried again at every call.
    const Texture* get(const std::string& file);
    // Loads the files not loaded yet before it returns, decoding them on the picture queue and
    // this thread at once; uploads stay on this one.
    void prefetch(const std::set<std::string>& files);
    // How soon requested pictures are needed: by a scene that waits for them (Now), or ahead of
    // any need (Soon), which uploadReady() never waits for and a cache of no budget ignores.
    enum class Need { Now, Soon };
    // Has the files not loaded yet decoded in the background, for uploadReady() to upload. A file
    // still arriving (AssetFiles::arriving) is asked for once it has arrived.
    void request(const std::set<std::string>& files, Need need = Need::Now);
    // Uploads pictures decoded in the background until `deadline` has passed, as `now` reads
    // the time (at least one when any is ready, whatever the time). Pictures needed now are
    // decoded before those wanted soon. Once a request has waited kPatienceFrames, a frame
    // uploads at least kOverduePicturesPerFrame of the pictures needed now, waiting for their
    // decoding if need be and past the deadline: so a change N frames after its request finds
    // at least 2 * (N - kPatienceFrames) of its pictures ready however slow the machine is.
    void uploadReady(std::chrono::steady_clock::time_point deadline, const ReadTime& now);
    static constexpr int kOverduePicturesPerFrame = 2;
    // Frames the workers have before the game thread starts to wait for them: long enough that
    // a machine of ordinary speed never waits, short enough to bound a scene's wait.
    static constexpr std::uint64_t kPatienceFrames = 6;
    // The pictures of the scenes on show from now on; then evicts down to the budget.
    void setOnShow(std::set<std::string> files);
    // The pictures the game says it shows soon (Engine::showSoon), the likeliest first, in place
    // of the last such list: requested for soon, and kept before any other picture not on show.
    void announce(const std::vector<std::string>& files);
    // Starts a frame: textures used from now on count as in use until the next call.
    void startFrame() { ++frames_; }
    void setBudget(std::size_t bytes);
    std::size_t budget() const { return budget_; }

    std::size_t size() const { return textures_.size(); }
    bool holds(const std::string& file) const;
    // Whether every file has been loaded, or found missing or broken.
    bool loaded(const std::set<std::string>& files) const;
    // Whether any of the files is being decoded where this thread cannot wait for it
    // (decode::PictureQueue::pending): it is loaded by a later uploadReady(), not on demand.
    bool decodingElsewhere(const std::set<std::string>& files) const;
    bool anyDecodingElsewhere() const { return queue_->anyPending(); }
    // Pictures decoded and uploaded since the cache was made.
    std::size_t loads() const { return loads_; }
    // How many times the file's picture was decoded and uploaded.
    std::size_t timesLoaded(const std::string& file) const {
        const auto found = loadCounts_.find(file);
        return found != loadCounts_.end() ? found->second : 0u;
    }
    // Of those, the ones loaded when they were needed (get, prefetch), not ahead of need.
    std::size_t loadsOnDemand() const { return loadsOnDemand_; }
    // Pictures requested whose textures are not made yet.
    std::size_t outstanding() const { return requested_.size(); }
    // Whether the file was requested and its texture is not made yet.
    bool awaits(const std::string& file) const { return requested_.contains(file); }
    // Bytes of texture memory held (four a pixel).
    std::size_t bytes() const { return bytes_; }
    // Of those, the bytes of the pictures of the scenes on show.
    std::size_t bytesOnShow() const;
    // Textures deleted to stay within the budget, since the cache was made.
    std::size_t evictions() const { return evictions_; }

private:
    // Whether a picture stored is drawn in this frame (kept through it whatever the budget) or
    // only later.
    enum class Use { ThisFrame, Later };
    // Uploads a decoded picture as the file's texture, or notes and logs a file that gave none;
    // the texture, or null.
    const Texture* store(const std::string& file, std::optional<decode::DecodedPicture> picture, Use use);
    // Deletes textures neither on show nor used this frame, in the order the class comment
    // gives, while the cache is over its budget.
    void trim();
    struct Entry;
    // Whether `a` goes before `b` when the cache must make room.
    bool evictsBefore(const std::pair<const std::string, Entry>& a, const std::pair<const std::string, Entry>& b) const;

    struct Entry {
        Texture texture;
        // When it was last asked for or stored, on the uses_ count: the least recently used go
        // first.
        std::uint64_t lastUsed = 0;
        // The frame (frames_) it was last drawn in, kNoFrame for none; such an entry stays
        // through the frame.
        std::uint64_t usedInFrame = kNoFrame;
    };

    // Asks the queue for requested files that have arrived since.
    void requestArrived();

    const AssetFiles& assets_;
    std::unique_ptr<decode::PictureQueue> queue_;
    std::size_t budget_;
    // Files requested while still arriving, and how soon they are needed.
    std::map<std::string, Need> deferred_;
    // Files asked of the queue and not yet stored, with the frame (frames_) of the request, or
    // kNotDue for pictures wanted only soon.
    static constexpr std::uint64_t kNotDue = ~std::uint64_t{0};
    static constexpr std::uint64_t kNoFrame = ~std::uint64_t{0};
    std::map<std::string, std::uint64_t> requested_;
    std::uint64_t frames_ = 0;
    // A missing file keeps an entry without a texture, so that it is not read again every frame.
    std::map<std::string, Entry, std::less<>> textures_;
    std::set<std::string> onShow_;
    // The pictures last announced, each with its place in the list (0 the likeliest).
    std::map<std::string, std::size_t, std::less<>> announced_;
    // Counts get() and store() calls.
    std::uint64_t uses_ = 0;
    // The sum of width * height * 4 over textures_.
    std::size_t bytes_ = 0;
    std::size_t loads_ = 0;
    std::map<std::string, std::size_t, std::less<>> loadCounts_;
    std::size_t loadsOnDemand_ = 0;
    std::size_t evictions_ = 0;
};

// Uploads RGBA rows (top row first) as a texture that samples linearly and clamps at its edges,
// which GLES2 requires of pictures whose sides are not powers of two.
TextureName uploadTexture(int width, int height, const void* rgba);

}  // namespace engine::gl
