#include "dialogs/screen.h"

#include <stdexcept>

namespace mob {

namespace {
IScreen* g_screen = nullptr;
}

void SetScreen(IScreen* screen) {
    g_screen = screen;
}

IScreen& Screen() {
    if (!g_screen) throw std::logic_error("no screen is set");
    return *g_screen;
}

int HalfToEven(int n) {
    int half = n >> 1; // rounds down, also below zero
    if ((n & 1) != 0 && (half & 1) != 0) ++half;
    return half;
}

void CentreOnScreen(TForm& form) {
    IScreen& screen = Screen();
    const TBounds b = form.Bounds();
    form.SetLeft(HalfToEven(screen.Width()) - HalfToEven(b.Width));
    form.SetTop(HalfToEven(screen.Height()) - HalfToEven(b.Height));
}

} // namespace mob
