#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/decode/PictureQueue.h"

namespace engine::decode {

// Decodes on worker threads, started at the first request and joined when the queue goes (a
// decode under way is finished first; those not started are dropped). A worker starts a new
// picture only while fewer than `held` are under way or decoded and not taken, which bounds
// the memory of pictures held beside their textures.
class ThreadedPictureQueue final : public PictureQueue {
public:
    ThreadedPictureQueue(const AssetFiles& assets, std::size_t workers, std::size_t held);
    ~ThreadedPictureQueue() override;
    ThreadedPictureQueue(const ThreadedPictureQueue&) = delete;
    ThreadedPictureQueue& operator=(const ThreadedPictureQueue&) = delete;

    void request(const std::string& file, bool urgent) override;
    std::optional<QueuedPicture> poll() override;
    std::optional<QueuedPicture> waitAny() override;
    std::optional<DecodedPicture> finish(const std::string& file) override;

private:
    void work();
    // The first decoded picture, taken out; the lock is held.
    QueuedPicture takeFront();

    const AssetFiles& assets_;
    const std::size_t workers_;
    const std::size_t held_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // Guarded by mutex_: asked for and not started, in the order asked; under way on a worker;
    // decoded and not yet taken, in the order finished.
    std::deque<std::string> waiting_;
    // How many of waiting_, from its front, were asked for urgently.
    std::size_t urgentWaiting_ = 0;
    std::set<std::string> underWay_;
    std::deque<QueuedPicture> decoded_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine::decode
