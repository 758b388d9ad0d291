#pragma once
// The debug log: a bounded ring of lines that tests, the report and bug hunts read.
// An hour of play cannot grow it without limit; the oldest lines fall off first.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace apex {

struct LogEntry {
    long long frame = 0;  // the engine's frame count when it was written
    double time = 0.0;    // and its game time
    std::string text;
};

class Log {
public:
    static constexpr std::size_t kDefaultCapacity = 4096;

    // Appends one line. Thread-safe: adverts and workers may log from their own threads.
    static void write(std::string_view line);
    // The kept lines, oldest first.
    static std::vector<std::string> lines();
    // The same with the frame and game time each was written at.
    static std::vector<LogEntry> entries();
    // What new lines are stamped with; the engine sets it as each frame begins.
    static void setStamp(long long frame, double time);
    static std::size_t totalWritten();
    static void clear();
    static void setCapacity(std::size_t lines);
    // When on, every line is also printed to stderr (window builds and `--verbose`).
    static void setMirrorToStderr(bool on);
    // True when some kept line contains the text.
    static bool contains(std::string_view text);
};

inline void logDebug(std::string_view line) { Log::write(line); }

}  // namespace apex
