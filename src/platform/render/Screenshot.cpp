/*
 * Copies the framebuffer into a top-down RGB picture and writes such a picture as a PNG, reporting
 * failure through a message.
 */
#include "platform/render/Screenshot.h"

#include <cerrno>
#include <cstring>

#include <epoxy/gl.h>
#include <stb_image_write.h>

namespace apex {

Picture readFramebuffer(const int width, const int height) {
    Picture p;
    p.width = width;
    p.height = height;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    // Rows arrive without padding, as the offsets below assume.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL rows start at the bottom; pictures start at the top.
    p.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        // Rows are flipped here: at height 3, picture row 0 comes from GL row 2. Alpha is dropped
        // on the way.
        const std::uint8_t* src = &rgba[static_cast<std::size_t>(height - 1 - y) * width * 4];
        std::uint8_t* dst = &p.rgb[static_cast<std::size_t>(y) * width * 3];
        for (int x = 0; x < width; ++x) {
            dst[x * 3 + 0] = src[x * 4 + 0];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    return p;
}

bool writePng(const Picture& picture, const std::string& path, std::string& error) {
    if (picture.width <= 0 || picture.height <= 0) {
        error = "there is no picture to save (the window has no size)";
        return false;
    }
    // Cleared so that an old error is not reported as the cause; if it is still zero after a
    // failure, the message leaves the reason out.
    errno = 0;
    if (!stbi_write_png(path.c_str(), picture.width, picture.height, 3, picture.rgb.data(), picture.width * 3)) {
        error = "could not write the screenshot to " + path +
                (errno ? std::string(" (") + std::strerror(errno) + ")" : std::string()) +
                "; check that the folder exists and can be written";
        return false;
    }
    return true;
}

}  // namespace apex
