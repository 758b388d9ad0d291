// settings.toml as any bytes: the reader reports and skips, and never crashes or hangs.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "../app/SettingsFile.h"
#include "platform/core/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    apex::Settings::clear();
    apex::app::applyDefaultSettings("/content");
    apex::app::readSettingsText(std::string_view(reinterpret_cast<const char*>(data), size), "settings.toml");
    return 0;
}
