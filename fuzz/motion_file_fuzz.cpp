// The animals' motion file as any bytes: reading it either names the file and line of its
// first mistake or accepts it, and a refused file leaves no half-read rules behind.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/render/AnimalMotion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const apex::AnimalMotionRead read = apex::parseAnimalMotion(text, "fuzz.toml");
    if (!read.ok() && read.error.rfind("fuzz.toml:", 0) != 0) __builtin_trap();  // a refusal names the file
    if (!read.ok() && (!read.motion.stateClips.empty() || !read.motion.poseStates.empty())) __builtin_trap();
    if (read.ok()) (void)read.motion.clipForState(text.substr(0, 64));
    return 0;
}
