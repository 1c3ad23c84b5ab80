// zelm_grid started as a process where no display can be had.
#include <sys/stat.h>
#include <sys/wait.h>

#include <string>

#include <gtest/gtest.h>

#include "tests/common/test_files.h"

namespace {

// An X display number nothing listens on: its socket is not there.
std::string unused_x_display()
{
    for (int number = 99;; number++) {
        struct stat info;
        std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        if (stat(socket.c_str(), &info) != 0) return ":" + std::to_string(number);
    }
}

struct NoDisplayCase {
    const char *name;
    std::string environment;  // what env sets and unsets before the viewer starts
    const char *said;         // part of the message on standard error
};

// Qt would abort the process in each of these; the viewer says why and ends normally.
TEST(GridProcess, NoDisplayEndsWithAMessageInsteadOfAnAbort)
{
    const NoDisplayCase cases[] = {
        {"nothing set", "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM", "are unset"},
        {"X chosen, none set", "-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb", "are unset"},
        {"set but unreachable", "-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=" + unused_x_display(),
         "cannot be reached"},
    };
    for (const NoDisplayCase &c : cases) {
        ScratchDir dir;
        std::string err = dir.file("err");
        std::string command = "cd '" + dir.path + "' && env " + c.environment + " '" + ZELM_GRID_PATH +
                              "' 2>'" + err + "'";
        int status = system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.name << ": ended by a signal";
        EXPECT_EQ(WEXITSTATUS(status), 0) << c.name;
        std::string said = read_file(err);
        EXPECT_NE(said.find("no display to open the window on"), std::string::npos) << c.name << ": " << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << c.name << ": " << said;
    }
}

}  // namespace
