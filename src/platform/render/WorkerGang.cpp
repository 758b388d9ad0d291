/*
 * Spreads numbered jobs over helper threads and the calling thread. run publishes a round under
 * lock_ and wakes the helpers; then all of them draw indexes from next_ until none remain. The job
 * is held by pointer, which is valid because run waits for finished_ to reach count_. Calls to run
 * must not overlap, as they share these fields.
 */
#include "platform/render/WorkerGang.h"

namespace apex {

WorkerGang::WorkerGang(const int helpers) {
    for (int i = 0; i < helpers; ++i) threads_.emplace_back([this] { work(); });
}

WorkerGang::~WorkerGang() {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void WorkerGang::run(const std::size_t count, const std::function<void(std::size_t)>& job) {
    if (count == 0) return;
    if (threads_.empty() || count == 1) {
        for (std::size_t i = 0; i < count; ++i) job(i);
        return;
    }
    {
        const std::lock_guard<std::mutex> hold(lock_);
        job_ = &job;
        count_ = count;
        next_ = 0;
        finished_ = 0;
        ++round_;
    }
    wake_.notify_all();
    takeJobs();
    std::unique_lock<std::mutex> hold(lock_);
    done_.wait(hold, [&] { return finished_ == count_; });
    job_ = nullptr;
}

// Takes jobs one at a time until none are left.
void WorkerGang::takeJobs() {
    for (;;) {
        std::size_t i = 0;
        const std::function<void(std::size_t)>* job = nullptr;
        {
            const std::lock_guard<std::mutex> hold(lock_);
            if (!job_ || next_ >= count_) return;
            i = next_++;
            job = job_;
        }
        (*job)(i);
        bool last = false;
        {
            const std::lock_guard<std::mutex> hold(lock_);
            // Counts ended jobs, not handed-out ones: with three jobs, next_ may be 3 while
            // finished_ is 1, and run still waits.
            last = ++finished_ == count_;
        }
        if (last) done_.notify_all();
    }
}

void WorkerGang::work() {
    std::size_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> hold(lock_);
            // Comparing rounds lets a helper that was not yet waiting notice the wake-up it
            // missed.
            wake_.wait(hold, [&] { return stopping_ || round_ != seen; });
            if (stopping_) return;
            seen = round_;
        }
        takeJobs();
    }
}

}  // namespace apex
