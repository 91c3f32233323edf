#include <deque>
#include <string>

#include "engine/decode/PictureQueue.h"

namespace engine::decode {

namespace {

// For a build without threads: pictures are decoded on the calling (GL) thread, one a call of
// poll() or waitAny(), so the cache's upload budget bounds what a frame spends on them.
class InlinePictureQueue final : public PictureQueue {
public:
    explicit InlinePictureQueue(const AssetFiles& assets) : assets_(assets) {}

    void request(const std::string& file, bool urgent) override {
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
        if (waiting_.empty()) {
            return std::nullopt;
        }
        QueuedPicture next{waiting_.front(), std::nullopt};
        waiting_.pop_front();
        if (urgentWaiting_ > 0) {
            --urgentWaiting_;
        }
        next.picture = loadPicture(assets_, next.file);
        return next;
    }

    std::optional<QueuedPicture> waitAny() override { return poll(); }

    std::optional<DecodedPicture> finish(const std::string& file) override {
        for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
            if (*it == file) {
                if (static_cast<std::size_t>(it - waiting_.begin()) < urgentWaiting_) {
                    --urgentWaiting_;
                }
                waiting_.erase(it);
                break;
            }
        }
        return loadPicture(assets_, file);
    }

private:
    const AssetFiles& assets_;
    // Asked for and not decoded yet: the urgent ones first, each group in the order asked.
    std::deque<std::string> waiting_;
    // How many of waiting_, from its front, were asked for urgently.
    std::size_t urgentWaiting_ = 0;
};

}  // namespace

std::unique_ptr<PictureQueue> makePictureQueue(const AssetFiles& assets) {
    return std::make_unique<InlinePictureQueue>(assets);
}

}  // namespace engine::decode
