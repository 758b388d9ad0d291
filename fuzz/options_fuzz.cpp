// A command line as any bytes (arguments split at NUL bytes).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "../app/Options.h"

// The input a, NUL, b gives the arguments apex, a and b.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    std::vector<std::string> args{"apex"};
    std::string cur;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(cur);
            cur.clear();
        } else {
            cur += static_cast<char>(data[i]);
        }
    }
    // The last piece has no NUL after it, so it is added here; empty input therefore still passes
    // one empty argument.
    args.push_back(cur);
    std::vector<char*> argv;
    // These pointers reach into args, which must not change from here on.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string error;
    if (const auto options = apex::app::parseOptions(static_cast<int>(args.size()), argv.data(), error))
        apex::app::frameLimit(*options, false);
    return 0;
}
