/*
 * Centres a form by subtracting halves, so one larger than the screen gets negative coordinates.
 */
#include "dialogs/screen.h"

namespace mob {

int HalfToEven(int n) {
    int half = n >> 1; // rounds down, also below zero
    // -1 halves to -1, odd, so becomes 0; -3 stays at -2.
    if ((n & 1) != 0 && (half & 1) != 0) ++half;
    return half;
}

void CentreOnScreen(IScreen& screen, TForm& form) {
    const TBounds b = form.Bounds();
    form.SetLeft(HalfToEven(screen.Width()) - HalfToEven(b.Width));
    form.SetTop(HalfToEven(screen.Height()) - HalfToEven(b.Height));
}

} // namespace mob
