#include "platform/adsdk/BackgroundThread.h"

namespace apex::adsdk {

BackgroundThread::BackgroundThread() : thread_([this] { loop(); }) {}

BackgroundThread::~BackgroundThread() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void BackgroundThread::post(std::function<void()> work) {
    {
        const std::lock_guard lock(mutex_);
        if (stopping_) return;
        queue_.push_back(std::move(work));
    }
    wake_.notify_one();
    // The work runs on this thread, as the network's would, but the game waits for it: the
    // event then reaches the main thread on the same frame in every run, so a seeded run with
    // the same script gives the same result however busy the machine is.
    if (std::this_thread::get_id() != thread_.get_id()) drain();
}

void BackgroundThread::drain() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return (queue_.empty() && !running_) || stopping_; });
}

void BackgroundThread::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) break;
        auto work = std::move(queue_.front());
        queue_.pop_front();
        running_ = true;
        lock.unlock();
        work();
        work = nullptr;
        lock.lock();
        running_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

}  // namespace apex::adsdk
