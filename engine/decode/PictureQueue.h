#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/decode/PictureDecoder.h"

namespace engine {
class AssetFiles;
}

namespace engine::decode {

// A picture decoded from the asset pack, premultiplied; no picture for a file missing or broken.
struct QueuedPicture {
    std::string file;
    std::optional<DecodedPicture> picture;
};

// Where asset pictures are decoded ahead of their upload: the seam between the texture cache,
// which stays on the GL thread, and however the platform gets the work done. The desktop decodes
// on worker threads; a build without threads can decode one picture a call of poll() instead,
// so that the cache's per-frame upload budget bounds the work done in a frame. All calls come
// from the GL thread.
class PictureQueue {
public:
    virtual ~PictureQueue() = default;

    // Asks for the file's picture. A file is asked for once until its picture has been taken,
    // but for asking urgently again for one asked for not urgently. Urgent files are decoded
    // before any not urgent that have not started yet.
    virtual void request(const std::string& file, bool urgent) = 0;
    // A picture asked for and decoded, without waiting for one; nothing when none is ready.
    virtual std::optional<QueuedPicture> poll() = 0;
    // A picture asked for, waiting for one when none is ready; nothing when none is outstanding.
    virtual std::optional<QueuedPicture> waitAny() = 0;
    // The file's picture now, whether asked for or not: taken if ready, waited for if under
    // way, decoded on this thread if not started. But for a picture decoded where this thread
    // cannot wait for it (pending()): then nothing, and poll() gives it once it is done.
    virtual std::optional<DecodedPicture> finish(const std::string& file) = 0;
    // Whether the file's picture is being decoded where this thread cannot wait for it (in the
    // browser, by the browser's own decoder, whose answer comes between frames): not missing,
    // only not yet here.
    virtual bool pending(const std::string& file) const {
        (void)file;
        return false;
    }
    // Whether any picture is pending().
    virtual bool anyPending() const { return false; }
};

// The platform's queue, reading from `assets`, which must outlive it.
std::unique_ptr<PictureQueue> makePictureQueue(const AssetFiles& assets);

}  // namespace engine::decode
