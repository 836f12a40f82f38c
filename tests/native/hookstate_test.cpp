/*
 * Checks that the remembered hook state follows the library's own answers: a failed install leaves
 * it out, a refused uninstall leaves it in, and a request that is already met does not reach the
 * library.
 */
#include <gtest/gtest.h>

#include "place/hookstate.h"
#include "support/fakes.h"

namespace mob {
namespace {

using test::FakeHookLib;
using test::FakeHwnd;

TEST(HookState, RemembersWhatTheLibraryDidNotWhatWasAsked) {
    FakeHookLib lib;
    ASSERT_FALSE(HookInstalled(lib));
    EXPECT_TRUE(UninstallHookIfInstalled(lib)) << "nothing in: nothing to take out";
    EXPECT_EQ(lib.Uninstalls, 0);

    lib.InstallResult = false;
    EXPECT_FALSE(InstallHookFor(lib, FakeHwnd(1)));
    EXPECT_FALSE(HookInstalled(lib));
    EXPECT_EQ(lib.Uninstalls, 0);
    UninstallHookIfInstalled(lib);
    EXPECT_EQ(lib.Uninstalls, 0) << "a failed install leaves nothing to undo";

    lib.InstallResult = true;
    EXPECT_TRUE(InstallHookFor(lib, FakeHwnd(1)));
    EXPECT_TRUE(InstallHookFor(lib, FakeHwnd(1)));
    EXPECT_EQ(lib.Installed.size(), 2u) << "the failed try and one install, not a second";
    EXPECT_TRUE(HookInstalled(lib));

    lib.UnInstallResult = false;
    EXPECT_FALSE(UninstallHookIfInstalled(lib));
    EXPECT_TRUE(HookInstalled(lib)) << "refused: still in, so a later call tries again";
    lib.UnInstallResult = true;
    EXPECT_TRUE(UninstallHookIfInstalled(lib));
    // The refused try and the one that worked both count; the two earlier calls, with nothing
    // installed, added none.
    EXPECT_EQ(lib.Uninstalls, 2);
    EXPECT_FALSE(HookInstalled(lib));
}

} // namespace
} // namespace mob
