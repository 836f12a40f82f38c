// The dialogs' layout tables hold together: the order of creation is the designed Tab order,
// every control has a holder listed before it, and each lies inside what holds it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "res/dialogs.h"

namespace mob {
namespace {

using res::DialogControlKind;
using res::DialogControlSpec;
using res::DialogSpec;

class DialogLayout : public ::testing::TestWithParam<const DialogSpec*> {};

TEST_P(DialogLayout, EveryHolderComesFirstAndIsAPageOrAGroupBox) {
    const DialogSpec& spec = *GetParam();
    std::set<std::string> seen;
    for (const DialogControlSpec& c : spec.Controls) {
        SCOPED_TRACE(c.Name);
        EXPECT_TRUE(seen.insert(c.Name).second) << "one name, one control";
        if (!c.Parent) {
            EXPECT_NE(c.Kind, DialogControlKind::Page);
            continue;
        }
        ASSERT_TRUE(seen.count(c.Parent)) << c.Parent << " is listed before it";
        const DialogControlKind holder = spec.Find(c.Parent)->Kind;
        if (c.Kind == DialogControlKind::Page)
            EXPECT_EQ(holder, DialogControlKind::PageControl);
        else
            EXPECT_TRUE(holder == DialogControlKind::Page || holder == DialogControlKind::GroupBox);
    }
}

TEST_P(DialogLayout, WithinEachHolderTheControlsComeInTabOrder) {
    const DialogSpec& spec = *GetParam();
    std::map<std::string, int> next; // by holder, the tab order due next
    for (const DialogControlSpec& c : spec.Controls) {
        if (c.TabOrder < 0) continue;
        SCOPED_TRACE(c.Name);
        const std::string holder = c.Parent ? c.Parent : "";
        int& due = next[holder];
        EXPECT_EQ(c.TabOrder, due);
        due = c.TabOrder + 1;
    }
}

TEST_P(DialogLayout, EachControlLiesInsideWhatHoldsIt) {
    const DialogSpec& spec = *GetParam();
    const DialogControlSpec* tabs = spec.Find("PageControl1");
    for (const DialogControlSpec& c : spec.Controls) {
        if (c.Kind == DialogControlKind::Page) continue;
        SCOPED_TRACE(c.Name);
        int width = spec.ClientWidth, height = spec.ClientHeight;
        if (const DialogControlSpec* holder = c.Parent ? spec.Find(c.Parent) : nullptr) {
            // A page is the tab control's area less its tabs and borders; 4 pixels a side and
            // a row of tabs about 24 high are taken off at most.
            width = holder->Kind == DialogControlKind::Page ? tabs->Width - 8 : holder->Width;
            height = holder->Kind == DialogControlKind::Page ? tabs->Height - 28 : holder->Height;
        }
        EXPECT_GE(c.Left, 0);
        EXPECT_GE(c.Top, 0);
        EXPECT_LE(c.Left + c.Width, width);
        EXPECT_LE(c.Top + c.Height, height);
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogLayout,
                         ::testing::Values(&res::PropertyFormSpec(), &res::AboutFormSpec()),
                         [](const auto& info) { return std::string(info.param->ClassName); });

} // namespace
} // namespace mob
