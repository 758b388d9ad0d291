/*
 * Holds one screen size and orientation for the whole process and scales reference points to that
 * size. Until setSize is called, fromReference returns its point unchanged.
 */
#include "platform/input/Screen.h"

#include <algorithm>

namespace apex {
namespace {

int gWidth = Screen::kReferenceWidth;
int gHeight = Screen::kReferenceHeight;
ScreenOrientation gOrientation = ScreenOrientation::LandscapeLeft;

}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }

void Screen::setSize(const int width, const int height) {
    // A minimised window reports zero; the layout divides by the size.
    gWidth = std::max(1, width);
    gHeight = std::max(1, height);
}

ScreenOrientation Screen::orientation() { return gOrientation; }
void Screen::setOrientation(const ScreenOrientation orientation) { gOrientation = orientation; }

glm::vec2 Screen::fromReference(const glm::vec2 reference) {
    // The float cast comes before the division, so no fraction is lost: on a 1920x1080 screen
    // (640, 360) becomes (960, 540).
    return {reference.x * static_cast<float>(gWidth) / kReferenceWidth,
            reference.y * static_cast<float>(gHeight) / kReferenceHeight};
}

}  // namespace apex
