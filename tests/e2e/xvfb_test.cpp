// The game in a real X window (Xvfb with Mesa's software renderer), the way a tester
// looks at a screen on a machine without a GPU: the picture must show a world and a UI.

#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdlib>

#include <glm/glm.hpp>

#include "Run.h"

using namespace apex::e2e;

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    glm::vec3 mean(const int x0, const int y0, const int x1, const int y1) const {
        glm::dvec3 sum(0.0);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = &px[(static_cast<std::size_t>(y) * w + x) * 3];
                sum += glm::dvec3(p[0], p[1], p[2]);
            }
        return glm::vec3(sum / double((x1 - x0) * (y1 - y0)));
    }
    // How many distinct coarse colours a region holds: a blank or flat screen has one or two.
    int colours(const int x0, const int y0, const int x1, const int y1) const {
        std::vector<bool> seen(4096, false);
        int n = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2) {
                const unsigned char* p = &px[(static_cast<std::size_t>(y) * w + x) * 3];
                const int key = (p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4);
                if (!seen[key]) seen[key] = true, ++n;
            }
        return n;
    }
};

bool haveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

}  // namespace

TEST(Xvfb, TheSandboxShowsAWorldUnderItsPanel) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (./apex test installs it)";
    Workspace w;
    const std::string shot = w.path("sandbox.png");
    const std::string cmd = "DBUS_SESSION_BUS_ADDRESS=disabled: SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "
                            "xvfb-run -a -s '-screen 0 1280x720x24' " + gameCommand() +
                            " --scene Sandbox --seconds 2 --screenshot " + shellQuote(shot) + " --data-dir " +
                            shellQuote(w.path("data")) + " >" + shellQuote(w.path("out.txt")) + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << w.read("out.txt");
    Picture p;
    int n = 0;
    unsigned char* data = stbi_load(shot.c_str(), &p.w, &p.h, &n, 3);
    ASSERT_NE(data, nullptr) << "no picture was written: " << w.read("out.txt");
    p.px.assign(data, data + static_cast<std::size_t>(p.w) * p.h * 3);
    stbi_image_free(data);
    ASSERT_EQ(p.w, 1280);
    ASSERT_EQ(p.h, 720);

    // The world below the horizon is lit ground and props: many colours, green above all.
    EXPECT_GT(p.colours(0, 300, 900, 720), 20);
    const glm::vec3 ground = p.mean(0, 400, 900, 720);
    EXPECT_GT(ground.g, ground.b);
    // The sandbox panel in the top-right corner is a dark translucent card, darker than the world.
    const glm::vec3 panel = p.mean(965, 25, 1255, 100);
    EXPECT_LT(panel.r + panel.g + panel.b, ground.r + ground.g + ground.b - 60.0f);
    // Its orange button stands out from the card.
    const glm::vec3 button = p.mean(1010, 115, 1210, 158);
    EXPECT_GT(button.r, button.b + 80.0f);
}
