/*
 * Decodes pictures on worker threads and hands back the results. A file name moves from waiting_
 * to underWay_ while a worker decodes it, then into decoded_ with its result; mutex_ guards all
 * three, but decoding runs unlocked. One condition variable, changed_, serves both sides: workers
 * wait on it for a file and room, callers for a result.
 */
#include "engine/gl/ThreadedPictureQueue.h"

#include <algorithm>
#include <utility>

namespace engine::gl {

std::unique_ptr<PictureQueue> makePictureQueue(const AssetFiles& assets) {
    // hardware_concurrency() may give 0 when the count is unknown. One core makes 1 worker and 2
    // pictures held, eight cores make 4 and 8.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t workers = std::min<std::size_t>(cores, 4u);
    return std::make_unique<ThreadedPictureQueue>(assets, workers, 2 * workers);
}

ThreadedPictureQueue::ThreadedPictureQueue(const AssetFiles& assets, std::size_t workers, std::size_t held)
    : assets_(assets), workers_(std::max<std::size_t>(workers, 1u)), held_(std::max(held, workers_)) {}

ThreadedPictureQueue::~ThreadedPictureQueue() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

void ThreadedPictureQueue::request(const std::string& file) {
    {
        const std::lock_guard lock(mutex_);
        waiting_.push_back(file);
    }
    // Threads start with the first request. threads_ is not guarded by mutex_, so requests must
    // not run at the same time.
    if (threads_.empty()) {
        threads_.reserve(workers_);
        for (std::size_t i = 0; i < workers_; ++i) {
            threads_.emplace_back([this] { work(); });
        }
    }
    changed_.notify_all();
}

void ThreadedPictureQueue::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Files under way count towards held_, since each becomes a decoded picture: with held_ at
        // 8, 3 under way and 5 decoded, no worker starts another until one is taken.
        changed_.wait(
            lock, [this] { return stopping_ || (!waiting_.empty() && underWay_.size() + decoded_.size() < held_); });
        if (stopping_) {
            return;
        }
        std::string file = std::move(waiting_.front());
        waiting_.pop_front();
        underWay_.insert(file);
        lock.unlock();
        std::optional<DecodedPicture> picture = loadPicture(assets_, file);
        lock.lock();
        underWay_.erase(file);
        // An empty result is queued too, so that a caller waiting for this file still gets an
        // answer.
        decoded_.push_back({std::move(file), std::move(picture)});
        changed_.notify_all();
    }
}

// The caller holds mutex_ and has checked that decoded_ is not empty.
QueuedPicture ThreadedPictureQueue::takeFront() {
    QueuedPicture front = std::move(decoded_.front());
    decoded_.pop_front();
    // A place for a worker to start another.
    changed_.notify_all();
    return front;
}

std::optional<QueuedPicture> ThreadedPictureQueue::poll() {
    const std::lock_guard lock(mutex_);
    if (decoded_.empty()) {
        return std::nullopt;
    }
    return takeFront();
}

std::optional<QueuedPicture> ThreadedPictureQueue::waitAny() {
    std::unique_lock lock(mutex_);
    // With all three lists empty no picture would ever come, and the wait below would not end.
    if (decoded_.empty() && underWay_.empty() && waiting_.empty()) {
        return std::nullopt;
    }
    changed_.wait(lock, [this] { return !decoded_.empty(); });
    return takeFront();
}

std::optional<DecodedPicture> ThreadedPictureQueue::finish(const std::string& file) {
    std::unique_lock lock(mutex_);
    auto isFile = [&file](const QueuedPicture& done) { return done.file == file; };
    // A file no worker has started is taken off the list and decoded on the calling thread, rather
    // than waiting behind the others.
    if (const auto waiting = std::find(waiting_.begin(), waiting_.end(), file); waiting != waiting_.end()) {
        waiting_.erase(waiting);
        lock.unlock();
        return loadPicture(assets_, file);
    }
    changed_.wait(lock, [&] { return underWay_.count(file) == 0; });
    if (const auto done = std::find_if(decoded_.begin(), decoded_.end(), isFile); done != decoded_.end()) {
        std::optional<DecodedPicture> picture = std::move(done->picture);
        decoded_.erase(done);
        changed_.notify_all();
        return picture;
    }
    lock.unlock();
    return loadPicture(assets_, file);
}

}  // namespace engine::gl
