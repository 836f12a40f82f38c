// The end-to-end tests' entry. Started with --record-open the program is instead the help
// tests' stand-in browser, which the shell starts to open a page.
#include <gtest/gtest.h>

#include <cstring>

#include "e2e/help_support.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], mob::e2e::RecordOpenArg) == 0)
        return mob::e2e::RunOpenRecorder();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
