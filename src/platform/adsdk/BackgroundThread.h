#pragma once
// A thread of an advert SDK that runs posted work in order, the way some networks
// report their events from their own user-interface thread rather than the game's.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace apex::adsdk {

class BackgroundThread {
public:
    BackgroundThread();
    ~BackgroundThread();  // drops work not yet started and joins
    BackgroundThread(const BackgroundThread&) = delete;
    BackgroundThread& operator=(const BackgroundThread&) = delete;

    // Runs the work on the background thread and returns once it ran (posting from the
    // background thread itself only queues it).
    void post(std::function<void()> work);
    // Blocks until everything posted so far has run (tests, and a clean shutdown).
    void drain();
    std::thread::id id() const { return thread_.get_id(); }

private:
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace apex::adsdk
