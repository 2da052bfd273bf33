/*
 * Holds one process-wide size, 750 by 1334 until SetSize replaces both numbers with those given.
 */
#include "engine/Screen.h"

namespace engine {
namespace {
int screenWidth = 750;
int screenHeight = 1334;
}  // namespace

int Screen::width() {
    return screenWidth;
}
int Screen::height() {
    return screenHeight;
}

void Screen::SetSize(int width, int height) {
    screenWidth = width;
    screenHeight = height;
}

}  // namespace engine
