/*
 * Keeps the latest log lines in one deque, with every access under the same mutex. Writing stamps
 * a line with the frame and time last set, appends it and then drops lines from the front until
 * the capacity holds. Readers get copies, so later writes don't disturb them.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace apex {
namespace {

struct Ring {
    std::mutex mutex;
    std::deque<LogEntry> lines;
    long long frame = 0;
    double time = 0.0;
    std::size_t capacity = Log::kDefaultCapacity;
    // Counts dropped lines too, so it can exceed lines.size(); only clear resets it.
    std::size_t total = 0;
    bool mirror = false;
};

// Built on first use, so objects constructed before main can already log.
Ring& ring() {
    static Ring r;
    return r;
}

}  // namespace

void Log::write(std::string_view line) {
    Ring& r = ring();
    const std::lock_guard lock(r.mutex);
    // A string_view need not end in a zero byte, so the precision bounds the print.
    if (r.mirror) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    r.lines.push_back({r.frame, r.time, std::string(line)});
    ++r.total;
    while (r.lines.size() > r.capacity) r.lines.pop_front();
}

std::vector<std::string> Log::lines() {
    Ring& r = ring();
    const std::lock_guard lock(r.mutex);
    std::vector<std::string> out;
    out.reserve(r.lines.size());
    for (const auto& e : r.lines) out.push_back(e.text);
    return out;
}

std::vector<LogEntry> Log::entries() {
    Ring& r = ring();
    const std::lock_guard lock(r.mutex);
    return {r.lines.begin(), r.lines.end()};
}

void Log::setStamp(const long long frame, const double time) {
    Ring& r = ring();
    const std::lock_guard lock(r.mutex);
    r.frame = frame;
    r.time = time;
}

std::size_t Log::totalWritten() {
    Ring& r = ring();
    const std::lock_guard lock(r.mutex);
    return r.total;
}

void Log::clear() {
    Ring& r = ring();
    const std::lock_guard lock(r.mutex);
    r.lines.clear();
    r.total = 0;
}

void Log::setCapacity(const std::size_t lines) {
    Ring& r = ring();
    const std::lock_guard lock(r.mutex);
    // Zero becomes one, so the newest line always survives the trimming in write.
    r.capacity = lines == 0 ? 1 : lines;
    while (r.lines.size() > r.capacity) r.lines.pop_front();
}

void Log::setMirrorToStderr(const bool on) {
    Ring& r = ring();
    const std::lock_guard lock(r.mutex);
    r.mirror = on;
}

bool Log::contains(const std::string_view text) {
    Ring& r = ring();
    const std::lock_guard lock(r.mutex);
    for (const auto& l : r.lines)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace apex
