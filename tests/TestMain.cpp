// The main of every test program: the window tests draw off screen, whether
// the program was started by CTest or by hand, with or without a display.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // Before anything makes the application; death tests' children inherit it.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
