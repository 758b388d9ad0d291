#include "platform/store/BrokenSave.h"

#include <ctime>
#include <system_error>

namespace apex {
namespace fs = std::filesystem;

namespace {

// The files SQLite keeps beside a save; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::string todayText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

bool nameIsTaken(const fs::path& candidate) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(candidate, ec))) return true;
    for (const char* suffix : kCompanions)
        if (fs::exists(fs::symlink_status(candidate.string() + suffix, ec))) return true;
    return false;
}

}  // namespace

KeptAside keepBrokenSaveAside(const fs::path& file) {
    const std::string base = file.string() + ".broken-" + todayText();
    fs::path target = base;
    for (int n = 2; nameIsTaken(target); ++n) target = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) return {{}, ec.message()};
    for (const char* suffix : kCompanions) {
        const fs::path companion = file.string() + suffix;
        if (!fs::exists(fs::symlink_status(companion, ec))) continue;
        // A log left behind would be replayed into the new save, so failing here is failing.
        fs::rename(companion, target.string() + suffix, ec);
        if (ec) return {{}, companion.string() + ": " + ec.message()};
    }
    return {target, {}};
}

}  // namespace apex
