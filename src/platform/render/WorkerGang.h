#pragma once
// A few threads that share out a list of jobs with the thread that hands it over, which
// waits for the last one: the rigged animals' vertices are placed this way while a software
// renderer keeps the drawing thread busy with everything else.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace apex {

class WorkerGang {
public:
    // `helpers` threads besides the caller's; 0 runs every job on the caller's thread.
    explicit WorkerGang(int helpers);
    ~WorkerGang();
    WorkerGang(const WorkerGang&) = delete;
    WorkerGang& operator=(const WorkerGang&) = delete;

    // Runs job(0) .. job(count - 1), each once, on the gang and the calling thread; returns
    // when all are done. Jobs must not touch what another job writes.
    void run(std::size_t count, const std::function<void(std::size_t)>& job);
    int helpers() const { return static_cast<int>(threads_.size()); }

private:
    void work();
    void takeJobs();

    std::vector<std::thread> threads_;
    std::mutex lock_;
    std::condition_variable wake_, done_;
    const std::function<void(std::size_t)>* job_ = nullptr;
    std::size_t count_ = 0, next_ = 0, finished_ = 0;
    std::size_t round_ = 0;
    bool stopping_ = false;
};

}  // namespace apex
