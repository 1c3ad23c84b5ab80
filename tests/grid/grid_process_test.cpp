// zelm_grid started as a process where there is no display at all.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/common/test_files.h"

namespace {

// Qt would abort the process here; the viewer says why and ends normally.
TEST(GridProcess, NoDisplayEndsWithAMessageInsteadOfAnAbort)
{
    ScratchDir dir;
    std::string err = dir.file("err");
    std::string command = "cd '" + dir.path + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" +
                          ZELM_GRID_PATH + "' 2>'" + err + "'";
    int status = system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(read_file(err).find("no display"), std::string::npos) << read_file(err);
}

}  // namespace
