#pragma once

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace assetgen {

// Runs job(0) .. job(count - 1) on a few threads. Each job must write only its own files; the
// first exception thrown by any job is rethrown here once all threads have stopped. The output
// does not depend on the order the jobs happen to run in.
template <typename Job>
void forEachInParallel(int count, Job job) {
    const unsigned available = std::max(1u, std::thread::hardware_concurrency());
    const int workers = std::clamp(static_cast<int>(available), 1, std::min(count, 6));
    std::atomic<int> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto work = [&] {
        for (int index = next++; index < count; index = next++) {
            try {
                job(index);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(failureLock);
                if (!failure) {
                    failure = std::current_exception();
                }
            }
        }
    };
    std::vector<std::thread> threads;
    for (int worker = 1; worker < workers; ++worker) {
        threads.emplace_back(work);
    }
    work();
    for (std::thread& thread : threads) {
        thread.join();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace assetgen
