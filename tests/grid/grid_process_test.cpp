// zelm_grid started as a process: where no display can be had, and on a virtual X server.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/block_writer.h"
#include "common/edition.h"
#include "tests/common/test_files.h"
#include "tests/support/child_process.h"
#include "tests/support/owned_fd.h"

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


// The real program on a virtual X server, driven as a user drives it: the
// window found, a title clicked, select-all and copy pressed, the clipboard
// read back by another X client.
const char *const X_TOOLS[] = {"Xvfb", "xdotool", "xclip"};

bool on_path(const char *tool)
{
    return system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// Output of a shell command, or "" when it fails.
std::string output_of(const std::string &command)
{
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe) return "";
    std::string out;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
    return pclose(pipe) == 0 ? out : "";
}

// Xvfb on a display it picks itself and writes to its standard output; false
// when it gave none.
bool start_xvfb(ChildProcess *xvfb, std::string *display)
{
    OwnedFd read_end, write_end;
    if (!open_pipe(&read_end, &write_end)) return false;
    ChildSetup setup;
    setup.argv = {"Xvfb", "-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"};
    setup.out.fd = write_end.fd;
    setup.err.path = "/dev/null";
    if (!xvfb->start(setup)) return false;
    write_end.reset();
    char number[32] = "";
    ssize_t got = read(read_end.fd, number, sizeof number - 1);
    if (got <= 0) {
        xvfb->stop();
        return false;
    }
    number[got] = '\0';
    *display = ":" + std::to_string(atoi(number));
    return true;
}

void write_companies(const std::string &path)
{
    FILE *file = fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    const struct {
        int code;
        const char *name;
    } companies[] = {{9984, "\x89\xCB\x8B\xF3\x92\xCA\x90\x4D"}, {1301, "\x8C\xA9\x96\x7B\x90\x85\x8E\x59"}, {1332, "ABC"}};
    for (const auto &c : companies) {
        CompanyBlock block = {};
        block[0].period_end.tm_year = 107;
        block[0].period_end.tm_mon = 2;
        block[0].sales = c.code * 1000.0;
        fprintf(file, "%i,%s,%i\n", c.code, c.name, 1);
        write_company_block(file, block, 1);
    }
    fclose(file);
}

TEST(GridProcess, ATitleClickSelectAllAndCopyReachTheClipboardUnderX)
{
    for (const char *tool : X_TOOLS)
        if (!on_path(tool)) GTEST_SKIP() << tool << " is not installed (tools/setup installs it)";
    ScratchDir dir;
    write_companies(dir.file(BLOCK_FILE_NAME));
    std::string display;
    ChildProcess xvfb, grid;  // stopped by their pids when the test ends
    ASSERT_TRUE(start_xvfb(&xvfb, &display)) << "Xvfb did not start";
    std::string x = "env DISPLAY=" + display + " ";

    std::string runtime = dir.file("runtime");
    mkdir(runtime.c_str(), 0700);
    ChildSetup setup;
    setup.argv = {"env", "-u", "QT_QPA_PLATFORM", "-u", "WAYLAND_DISPLAY", "DISPLAY=" + display,
                  "XDG_RUNTIME_DIR=" + runtime, ZELM_GRID_PATH};
    setup.dir = dir.path;
    setup.err.path = dir.file("err");
    EXPECT_TRUE(grid.start(setup));

    std::string window = output_of(x + "timeout 20 xdotool search --sync --onlyvisible --class zelm_grid");
    window = window.substr(0, window.find('\n'));
    std::string copied;
    if (!window.empty()) {
        // The code title: the first 64 pixels of the title row.
        system((x + "xdotool windowfocus --sync " + window + " mousemove --window " + window +
                " 20 8 click 1 sleep 0.3 key ctrl+a ctrl+c")
                   .c_str());
        for (int attempt = 0; attempt < 50 && copied.empty(); attempt++) {
            copied = output_of(x + "timeout 5 xclip -selection clipboard -o");
            if (copied.empty()) usleep(100 * 1000);
        }
    }
    grid.stop();
    xvfb.stop();
    ASSERT_FALSE(window.empty()) << "the window did not appear: " << read_file(dir.file("err"));

    // Titles, then every row in the order the click gave, names in UTF-8.
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = copied.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(copied.substr(at, end - at));
    ASSERT_EQ(lines.size(), 4u) << copied;
    EXPECT_EQ(lines[0].substr(0, 12), "code\t\xE5\x90\x8D\xE7\xA7\xB0\t");  // code, 名称
    EXPECT_EQ(lines[1].substr(0, 18), "1301\t\xE8\xA6\x8B\xE6\x9C\xAC\xE6\xB0\xB4\xE7\x94\xA3\t");  // 見本水産
    EXPECT_EQ(lines[2].substr(0, 9), "1332\tABC\t");
    EXPECT_EQ(lines[3].substr(0, 5), "9984\t");
}

}  // namespace
