/*
 * Drives the about box against an in-memory dialog and a fake screen: opening makes the form
 * visible and then runs the show handler, which places it, while clicks and key presses are
 * checked by whether the form stays visible.
 */
#include <gtest/gtest.h>

#include "dialogs/aboutform.h"
#include "dialogs/screen.h"
#include "keys/keycodes.h"
#include "support/fakescreen.h"
#include "support/memproperty.h"

namespace mob {
namespace {

class AboutFormTest : public ::testing::Test {
  protected:
    // The box as the list window's menu opens it.
    void Open() {
        Dlg.Form.SetVisible(true);
        About.FormShow();
    }
    // The handler takes the key by reference and sets it to 0 when it has used it, so the returned
    // value tells a consumed key from one left alone.
    std::uint16_t Press(std::uint16_t key) {
        About.FormKeyDown(key, 0);
        return key;
    }

    test::FakeScreen Screen;
    test::MemAboutDialog Dlg;
    // Declared last because it is built from the two fakes above.
    TAboutForm About{Dlg, Screen};
};

TEST_F(AboutFormTest, ShowCentresTheBoxOnTheScreen) {
    Screen.W = 1366;
    Screen.H = 768;
    // Exact halves go to the even neighbour; an odd width and height cover both directions.
    Dlg.Form.SetWidth(205);  // 102.5 -> 102
    Dlg.Form.SetHeight(171); // 85.5 -> 86
    Open();
    EXPECT_EQ(Dlg.Form.Bounds(), (TBounds{683 - 102, 384 - 86, 205, 171}));

    Dlg.Form.SetVisible(false);
    Dlg.Form.SetLeft(0);
    Screen.W = 1280;
    Screen.H = 800;
    Open();
    EXPECT_EQ(Dlg.Form.Bounds(), (TBounds{640 - 102, 400 - 86, 205, 171}))
        << "centred again on every show";
}

TEST_F(AboutFormTest, OkEnterAndEscCloseTheBox) {
    Open();
    Dlg.Button("btnOK").Click();
    EXPECT_FALSE(Dlg.Form.Visible());

    for (std::uint16_t key : {vk::Return, vk::Escape}) {
        Open();
        EXPECT_EQ(Press(key), 0) << key;
        EXPECT_FALSE(Dlg.Form.Visible()) << key;
    }

    Open();
    EXPECT_EQ(Press(vk::Space), vk::Space) << "the button's own key is left to it";
    EXPECT_EQ(Press('A'), 'A');
    EXPECT_TRUE(Dlg.Form.Visible());
}

} // namespace
} // namespace mob
