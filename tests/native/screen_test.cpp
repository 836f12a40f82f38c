/*
 * Checks where a form lands when centred, using an in-memory form and a fake screen, so no real
 * window or display is involved.
 */
#include <gtest/gtest.h>

#include "dialogs/screen.h"
#include "support/fakes.h"
#include "support/fakescreen.h"
#include "support/memui.h"

namespace mob {
namespace {

using test::FakeHwnd;

TEST(CentreOnScreen, RoundsEachHalfToTheEvenNeighbour) {
    struct Case {
        int screenW, screenH, formW, formH, left, top;
    };
    // Left and top are half the screen minus half the form, each half rounded before subtracting.
    // The 767 by 169 heights show it: 384 - 84 = 300, whereas halving the difference, 598 / 2,
    // would give 299.
    const Case cases[] = {
        {1280, 800, 430, 418, 425, 191},  // even everywhere
        {1280, 800, 431, 419, 424, 190},  // 215.5 -> 216, 209.5 -> 210
        {1280, 800, 433, 421, 424, 190},  // 216.5 -> 216, 210.5 -> 210
        {1366, 768, 206, 170, 580, 299},  // the about box in its frame
        {1365, 767, 205, 169, 580, 300},  // 682.5 -> 682, 383.5 -> 384, 102.5 -> 102, 84.5 -> 84
        {800, 600, 1001, 701, -100, -50}, // wider than the screen: 500.5 -> 500, 350.5 -> 350
    };
    for (const Case& c : cases) {
        test::FakeScreen screen;
        screen.W = c.screenW;
        screen.H = c.screenH;
        TMemFocus focus;
        TMemForm form(focus, FakeHwnd(700));
        form.SetWidth(c.formW);
        form.SetHeight(c.formH);
        CentreOnScreen(screen, form);
        // Comparing the whole bounds also catches a change of width or height while moving.
        EXPECT_EQ(form.Bounds(), (TBounds{c.left, c.top, c.formW, c.formH}))
            << c.screenW << "x" << c.screenH << " " << c.formW << "x" << c.formH;
    }
}

} // namespace
} // namespace mob
