// A scene or prefab file as any bytes: reading it either names the file and line of its
// first mistake or accepts it, and never builds half of it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "content/ContentTypes.h"
#include "platform/core/Engine.h"
#include "platform/scenefile/PrefabLibrary.h"
#include "platform/scenefile/SceneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    static const bool registered = (apex::content::registerComponentTypes(), true);
    (void)registered;
    apex::Engine engine;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const apex::SceneFileRead read = apex::SceneFile::parse(text, "fuzz.toml", &apex::PrefabLibrary::game());
    if (read.file == nullptr && read.error.rfind("fuzz.toml:", 0) != 0) __builtin_trap();  // a refusal names the file
    return 0;
}
