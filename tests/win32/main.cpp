// The Win32 integration tests' entry. Started with --peer-window the program is instead a
// second process with one ordinary window that it activates, for the tests that need a window
// of another program.
#include <gtest/gtest.h>

#include <cstring>

#include "win32/testwin.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], mob::test::win::PeerWindowArg) == 0)
        return mob::test::win::RunPeerWindow();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
