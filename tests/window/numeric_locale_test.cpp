// Starting Qt must not change how numbers are read and written: the sort reads
// cell texts with atof, and the cells are written in the C library's format.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/window/window_api.h"
#include "tests/common/test_files.h"

namespace {

LRESULT plain_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

// Qt takes the user's locale from the environment; one with a decimal comma
// is built into a scratch folder so the test needs no system-wide locale.
TEST(NumericLocale, DecimalPointStaysAfterTheWindowLayerStarts)
{
    ScratchDir dir;
    std::string command = "localedef -i de_DE -f UTF-8 '" + dir.file("de_DE.UTF-8") + "' >/dev/null 2>&1";
    if (system(command.c_str()) != 0) GTEST_SKIP() << "localedef cannot build de_DE here";
    setenv("LOCPATH", dir.path.c_str(), 1);
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    ASSERT_NE(setlocale(LC_ALL, ""), nullptr) << "the built locale does not load";
    setlocale(LC_ALL, "C");  // as a program starts; Qt then takes the environment's

    WNDCLASSA window_class = {};
    window_class.lpfnWndProc = plain_proc;
    window_class.lpszClassName = "numbers";
    ASSERT_NE(RegisterClassA(&window_class), 0);

    EXPECT_DOUBLE_EQ(atof("45.3"), 45.3);
    char text[64];
    snprintf(text, sizeof text, "%.2f", 1e20);
    EXPECT_STREQ(text, "100000000000000000000.00");
}

}  // namespace
