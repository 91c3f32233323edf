#include "engine/decode/ThreadedPictureQueue.h"

#if defined(__linux__)
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <utility>

namespace engine::decode {

constexpr int kWorkerNiceness = 10;

namespace {

// The cores this process may run on.
std::size_t usableCores() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        return static_cast<std::size_t>(std::max(1, CPU_COUNT(&set)));
    }
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

// Decoding ahead must not take the time of the frames it is done for: the workers run below
// the game thread and GL's own threads.
void lowerThisThreadsPriority() {
#if defined(__linux__)
    // On Linux the nice value belongs to the thread.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kWorkerNiceness);
#endif
}

}  // namespace

std::unique_ptr<PictureQueue> makePictureQueue(const AssetFiles& assets) {
    // A core is left to the game thread and GL where there are cores to spare; two workers at
    // least, which their lower priority keeps out of the frames' way, four at most.
    const std::size_t workers = std::clamp<std::size_t>(usableCores() - 1, 2u, 4u);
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

void ThreadedPictureQueue::request(const std::string& file, bool urgent) {
    {
        const std::lock_guard lock(mutex_);
        if (urgent) {
            // Behind the urgent ones already waiting, ahead of the rest; moved up from among the
            // rest when it waits there.
            const auto rest = waiting_.begin() + static_cast<std::ptrdiff_t>(urgentWaiting_);
            if (const auto there = std::find(rest, waiting_.end(), file); there != waiting_.end()) {
                waiting_.erase(there);
            }
            waiting_.insert(waiting_.begin() + static_cast<std::ptrdiff_t>(urgentWaiting_), file);
            ++urgentWaiting_;
        } else {
            waiting_.push_back(file);
        }
    }
    if (threads_.empty()) {
        threads_.reserve(workers_);
        for (std::size_t i = 0; i < workers_; ++i) {
            threads_.emplace_back([this] { work(); });
        }
    }
    changed_.notify_all();
}

void ThreadedPictureQueue::work() {
    lowerThisThreadsPriority();
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(
            lock, [this] { return stopping_ || (!waiting_.empty() && underWay_.size() + decoded_.size() < held_); });
        if (stopping_) {
            return;
        }
        std::string file = std::move(waiting_.front());
        waiting_.pop_front();
        urgentWaiting_ -= urgentWaiting_ > 0 ? 1u : 0u;
        underWay_.insert(file);
        lock.unlock();
        std::optional<DecodedPicture> picture = loadPicture(assets_, file);
        lock.lock();
        underWay_.erase(file);
        decoded_.push_back({std::move(file), std::move(picture)});
        changed_.notify_all();
    }
}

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
    if (decoded_.empty() && underWay_.empty() && waiting_.empty()) {
        return std::nullopt;
    }
    changed_.wait(lock, [this] { return !decoded_.empty(); });
    return takeFront();
}

std::optional<DecodedPicture> ThreadedPictureQueue::finish(const std::string& file) {
    std::unique_lock lock(mutex_);
    auto isFile = [&file](const QueuedPicture& done) { return done.file == file; };
    if (const auto waiting = std::find(waiting_.begin(), waiting_.end(), file); waiting != waiting_.end()) {
        if (waiting - waiting_.begin() < static_cast<std::ptrdiff_t>(urgentWaiting_)) {
            --urgentWaiting_;
        }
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

}  // namespace engine::decode
