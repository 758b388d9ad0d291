// A test script as any bytes: reading it either refuses a line or accepts the script.

#include <cstddef>
#include <cstdint>
#include <string>

#include "../app/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    apex::app::ScriptRunner runner;
    std::string error;
    runner.loadText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt", error);
    return 0;
}
