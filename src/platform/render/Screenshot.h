#pragma once
// Pictures of the screen as PNG files, for bug reports and for tests that look at pixels.

#include <cstdint>
#include <string>
#include <vector>

namespace apex {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // top row first
};

// Reads the bound framebuffer's colour (the whole `width` x `height` area).
Picture readFramebuffer(int width, int height);
bool writePng(const Picture& picture, const std::string& path, std::string& error);

}  // namespace apex
