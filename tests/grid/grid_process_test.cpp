// zelm_grid started as a process: where no display can be had, and on a virtual X server.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/block_writer.h"
#include "common/company_table.h"
#include "common/edition.h"
#include "grid/measures.h"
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

struct NoWindowCase {
    const char *name;
    std::string environment;  // what env sets and unsets before the viewer starts
    const char *said;         // part of the message on standard error
};

// Qt would abort the process in each of these, or the start would end with
// the 0 of a closed window: the viewer says why and ends with status 1.
TEST(GridProcess, NoWindowEndsWithAMessageAndStatusOne)
{
    const NoWindowCase cases[] = {
        {"nothing set", "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM", "are unset)\n"},
        {"X chosen, none set", "-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb", "are unset)\n"},
        {"set but unreachable", "-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=" + unused_x_display(),
         "cannot be reached)\n"},
        {"a platform Qt does not have", "-u WAYLAND_DISPLAY QT_QPA_PLATFORM=nosuch", "(Qt: "},
    };
    for (const NoWindowCase &c : cases) {
        ScratchDir dir;
        std::string err = dir.file("err");
        std::string command = "cd '" + dir.path + "' && env " + c.environment + " '" + ZELM_GRID_PATH +
                              "' 2>'" + err + "'";
        int status = system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.name << ": ended by a signal";
        EXPECT_EQ(WEXITSTATUS(status), 1) << c.name;
        std::string said = read_file(err);
        EXPECT_NE(said.find("zelm_grid: no display to open the window on ("), std::string::npos)
            << c.name << ": " << said;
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
bool start_xvfb_once(ChildProcess *xvfb, std::string *display)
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

// Whether an X client can open the display now.
bool display_answers(const std::string &display)
{
    return system(("env DISPLAY=" + display + " xdotool getdisplaygeometry >/dev/null 2>&1").c_str()) == 0;
}

// An Xvfb whose display answers clients. On a shared machine a server that
// named its display can still lose it a moment later to another one started
// at the same time: such a server is stopped and another started. A server
// that ends at once (seen under a full parallel run, five times in a row
// once) gets a longer moment before each next one.
bool start_xvfb(ChildProcess *xvfb, std::string *display)
{
    for (int attempt = 0; attempt < 10; attempt++) {
        if (attempt) usleep(static_cast<useconds_t>(200 + 100 * attempt) * 1000);
        if (!start_xvfb_once(xvfb, display)) continue;
        for (int wait = 0; wait < 50; wait++) {
            if (display_answers(*display)) return true;
            if (waitpid(xvfb->pid, nullptr, WNOHANG) == xvfb->pid) {
                xvfb->pid = -1;  // reaped: the pid may belong to another process now
                break;
            }
            usleep(100 * 1000);
        }
        xvfb->stop();
    }
    return false;
}

// A company of the block file the program is started on: its latest
// periods' net profits, newest first.
struct TestCompany {
    int code;
    const char *name;  // Shift_JIS
    int periods;
    double net[MAX_PERIODS];
    double sales[MAX_PERIODS] = {};      // 0: the code × 1000
    double operating[MAX_PERIODS] = {};
};

const std::vector<TestCompany> THREE_COMPANIES = {
    {9984, "\x89\xCB\x8B\xF3\x92\xCA\x90\x4D", 1, {0, 0, 0}},
    {1301, "\x8C\xA9\x96\x7B\x90\x85\x8E\x59", 1, {0, 0, 0}},
    {1332, "ABC", 1, {0, 0, 0}},
};

void write_companies(const std::string &path, const std::vector<TestCompany> &companies)
{
    FILE *file = fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    for (const TestCompany &c : companies) {
        CompanyBlock block = {};
        for (int p = 0; p < c.periods; p++) {
            block[p].period_end.tm_year = 107 - p;
            block[p].period_end.tm_mon = 2;
            block[p].period_end.tm_mday = 31;
            block[p].sales = c.sales[p] != 0 ? c.sales[p] : c.code * 1000.0;
            block[p].operating_profit = c.operating[p];
            block[p].net_profit = c.net[p];
            if (c.sales[p] != 0) block[p].months = 12;  // a growth compares periods of the same length
        }
        fprintf(file, "%i,%s,%i\n", c.code, c.name, c.periods);
        write_company_block(file, block, c.periods);
    }
    fclose(file);
}

// Runs the program on its own Xvfb over the companies (the three above unless given), waits for its
// window, focuses it, runs one xdotool for each step (WINDOW: the window's id)
// and gives back what reached the clipboard; window is empty when no window
// appeared (err says why).
struct UnderX {
    std::string window, copied, err;
};

UnderX drive_under_x(const std::vector<std::string> &steps,
                     const std::vector<TestCompany> &companies = THREE_COMPANIES,
                     const std::string &config_home = std::string())
{
    UnderX result;
    ScratchDir dir;
    write_companies(dir.file(BLOCK_FILE_NAME), companies);
    std::string display;
    ChildProcess xvfb, grid;  // stopped by their pids when the run ends
    if (!start_xvfb(&xvfb, &display)) {
        result.err = "Xvfb did not start";
        return result;
    }
    std::string x = "env DISPLAY=" + display + " ";

    std::string runtime = dir.file("runtime");
    mkdir(runtime.c_str(), 0700);
    ChildSetup setup;
    setup.argv = {"env", "-u", "QT_QPA_PLATFORM", "-u", "WAYLAND_DISPLAY", "DISPLAY=" + display,
                  "XDG_RUNTIME_DIR=" + runtime, ZELM_GRID_PATH};
    // Where the saved screens are kept, when the test names it.
    if (!config_home.empty()) setup.argv.insert(setup.argv.end() - 1, "XDG_CONFIG_HOME=" + config_home);
    setup.dir = dir.path;
    setup.err.path = dir.file("err");
    EXPECT_TRUE(grid.start(setup));

    std::string window = output_of(x + "timeout 20 xdotool search --sync --onlyvisible --class zelm_grid");
    result.window = window.substr(0, window.find('\n'));
    if (!result.window.empty()) {
        system((x + "xdotool windowfocus --sync " + result.window).c_str());
        for (std::string step : steps) {
            for (size_t at; (at = step.find("WINDOW")) != std::string::npos;) step.replace(at, 6, result.window);
            system((x + "xdotool " + step).c_str());
        }
        // The keys are sent, not yet handled: a copy still queued would leave
        // the clipboard with what an earlier copy of the steps put there.
        usleep(500 * 1000);
        for (int attempt = 0; attempt < 50 && result.copied.empty(); attempt++) {
            result.copied = output_of(x + "timeout 5 xclip -selection clipboard -o");
            if (result.copied.empty()) usleep(100 * 1000);
        }
    }
    grid.stop();
    xvfb.stop();
    result.err = read_file(dir.file("err"));
    return result;
}

TEST(GridProcess, ATitleClickSelectAllAndCopyReachTheClipboardUnderX)
{
    for (const char *tool : X_TOOLS)
        if (!on_path(tool)) GTEST_SKIP() << tool << " is not installed (tools/setup installs it)";
    // The code title: the first 64 pixels of the title row.
    UnderX run = drive_under_x({"mousemove --window WINDOW 20 8 click 1 sleep 0.3 key ctrl+a ctrl+c"});
    std::string copied = run.copied;
    ASSERT_FALSE(run.window.empty()) << "the window did not appear: " << run.err;

    // Titles, then every row in the order the click gave, names in UTF-8.
    std::vector<std::string> lines = lines_of(copied);
    ASSERT_EQ(lines.size(), 4u) << copied;
    EXPECT_EQ(lines[0].substr(0, 12), "code\t\xE5\x90\x8D\xE7\xA7\xB0\t");  // code, 名称
    EXPECT_EQ(lines[1].substr(0, 18), "1301\t\xE8\xA6\x8B\xE6\x9C\xAC\xE6\xB0\xB4\xE7\x94\xA3\t");  // 見本水産
    EXPECT_EQ(lines[2].substr(0, 9), "1332\tABC\t");
    EXPECT_EQ(lines[3].substr(0, 5), "9984\t");
}

// Ctrl+Shift+L puts the focus in the code's field (no row is current yet);
// the condition applies as typed, Enter gives the list the focus back.
TEST(GridProcess, AConditionTypedIntoTheFilterRowLimitsSelectAllAndCopyUnderX)
{
    for (const char *tool : X_TOOLS)
        if (!on_path(tool)) GTEST_SKIP() << tool << " is not installed (tools/setup installs it)";
    UnderX run = drive_under_x({"key ctrl+shift+l", "type '>1320'", "key Return ctrl+a ctrl+c"});
    ASSERT_FALSE(run.window.empty()) << "the window did not appear: " << run.err;
    std::vector<std::string> lines = lines_of(run.copied);
    ASSERT_EQ(lines.size(), 3u) << run.copied;
    EXPECT_EQ(lines[0].substr(0, 12), "code\t\xE5\x90\x8D\xE7\xA7\xB0\t");
    EXPECT_EQ(lines[1].substr(0, 5), "9984\t");  // in the list's order, 1301 hidden
    EXPECT_EQ(lines[2].substr(0, 9), "1332\tABC\t");
}

// The codes at the start of each copied row, titles left out.
std::string copied_codes(const std::string &copied)
{
    std::vector<std::string> lines = lines_of(copied);
    std::string codes;
    for (size_t k = 1; k < lines.size(); k++) codes += (k > 1 ? " " : "") + lines[k].substr(0, lines[k].find('\t'));
    return codes;
}

struct FocusCase {
    const char *what;
    std::vector<std::string> steps;
    const char *codes;  // of the rows that reached the clipboard last, in the list's order
};

// Hiding the filter row with the focus in the list, and showing it again,
// must leave the keyboard where the user expects it: in the field the row
// opens on, and after hiding it again, in the list.
TEST(GridProcess, AfterHidingAndShowingTheFilterRowTypingAndCopyStillReachTheirPlaceUnderX)
{
    for (const char *tool : X_TOOLS)
        if (!on_path(tool)) GTEST_SKIP() << tool << " is not installed (tools/setup installs it)";
    const std::vector<std::string> screened = {"key ctrl+shift+l", "type '>1320'", "key Return ctrl+a ctrl+c",
                                               "key ctrl+shift+l", "key ctrl+shift+l", "type '>9000'",
                                               "key Return ctrl+a ctrl+c"};
    std::vector<std::string> hidden_again = screened;
    hidden_again.push_back("key ctrl+shift+l");
    hidden_again.push_back("key ctrl+a ctrl+c");
    const FocusCase cases[] = {
        {"a new condition typed after hide and show applies", screened, "9984"},
        {"copy after hiding the row again gives every row", hidden_again, "9984 1301 1332"},
    };
    for (const FocusCase &c : cases) {
        UnderX run = drive_under_x(c.steps);
        ASSERT_FALSE(run.window.empty()) << c.what << ": the window did not appear: " << run.err;
        EXPECT_EQ(copied_codes(run.copied), c.codes) << c.what << "\n" << run.copied;
    }
}

// The column of the latest period's 当期利益.
int latest_net_profit_column()
{
    for (int k = 0; k < BLOCK_ROW_COUNT; k++)
        if (block_rows[k].field == FIELD_NET_PROFIT) return 2 + k;
    return -1;
}

// Companies of one, two and three periods, with and without a loss in each.
const std::vector<TestCompany> PERIOD_COMPANIES = {
    {3001, "A", 3, {10, 5, 1}},  {3002, "B", 3, {10, -1, 1}}, {3003, "C", 2, {3, 4, 0}},
    {3004, "D", 2, {3, -4, 0}},  {3005, "E", 1, {0, 0, 0}},   {3006, "F", 1, {-2, 0, 0}},
    {3007, "G", 3, {-1, 2, 3}},  {3008, "H", 0, {0, 0, 0}},   {3009, "I", 3, {0, 0, -7}},
};

// The codes of the companies with no loss in any period they have, in the file's order.
std::string codes_without_a_loss()
{
    std::string codes;
    for (const TestCompany &c : PERIOD_COMPANIES) {
        bool meets = true;
        for (int p = 0; p < c.periods; p++) meets = meets && c.net[p] >= 0;
        if (meets) codes += (codes.empty() ? "" : " ") + std::to_string(c.code);
    }
    return codes;
}

// The screen "no loss in any period, or no such period" typed once and put
// into every period with Ctrl+Enter; Ctrl+Shift+L peeks at every company and
// brings the screen back.
TEST(GridProcess, AConditionPutIntoEveryPeriodAndAPeekAtEveryCompanyUnderX)
{
    for (const char *tool : X_TOOLS)
        if (!on_path(tool)) GTEST_SKIP() << tool << " is not installed (tools/setup installs it)";
    std::string every_code;
    for (const TestCompany &c : PERIOD_COMPANIES) every_code += (every_code.empty() ? "" : " ") + std::to_string(c.code);
    const std::vector<std::string> screened = {
        "key ctrl+shift+l", "key --delay 20 --repeat " + std::to_string(latest_net_profit_column()) + " Tab",
        "type '>=0|='", "key ctrl+Return", "key Return ctrl+a ctrl+c"};
    std::vector<std::string> peek = screened;
    peek.push_back("key ctrl+shift+l");
    peek.push_back("key ctrl+a ctrl+c");
    std::vector<std::string> back = peek;
    back.push_back("key ctrl+shift+l");
    back.push_back("key Escape ctrl+a ctrl+c");
    std::vector<std::string> cleared = back;
    cleared.push_back("key ctrl+shift+Delete ctrl+a ctrl+c");
    const struct {
        const char *what;
        std::vector<std::string> steps;
        std::string codes;  // of the rows copied last, in the file's order
    } cases[] = {
        {"the screen in every period", screened, codes_without_a_loss()},
        {"a peek shows every company", peek, every_code},
        {"and the screen comes back", back, codes_without_a_loss()},
        {"Ctrl+Shift+Delete clears it", cleared, every_code},
    };
    ASSERT_NE(codes_without_a_loss(), every_code);
    for (const auto &c : cases) {
        UnderX run = drive_under_x(c.steps, PERIOD_COMPANIES);
        ASSERT_FALSE(run.window.empty()) << c.what << ": the window did not appear: " << run.err;
        EXPECT_EQ(copied_codes(run.copied), c.codes) << c.what << "\n" << run.copied;
    }
}

// The latest period's column of a row of the edition's table.
int latest_column(RecordField field)
{
    for (int k = 0; k < BLOCK_ROW_COUNT; k++)
        if (block_rows[k].field == field) return 2 + k;
    return -1;
}

// Key sequences as a user presses them, each with and without a screen on
// before them (当期利益 of the latest period >= 0, typed into the filter row,
// Enter back to the list). Each ends in typing and a copy, so the copy says
// both where the focus was and whether the commands went on working: the
// codes copied are those the screen and the typed condition leave.
TEST(GridProcess, KeySequencesKeepTypingAndCopyWhereTheyBelongUnderX)
{
    for (const char *tool : X_TOOLS)
        if (!on_path(tool)) GTEST_SKIP() << tool << " is not installed (tools/setup installs it)";
    const std::vector<std::string> screen = {
        "key ctrl+shift+l", "key --delay 20 --repeat " + std::to_string(latest_net_profit_column()) + " Tab",
        "type '>=0'", "key Return"};
    // The code's field, where the row opens when no other column is current: typing lands there.
    const std::vector<std::string> below_3004 = {"type '<3004'", "key Return", "key ctrl+a ctrl+c"};
    const std::string all = "3001 3002 3003 3004 3005 3006 3007 3008 3009";
    // Seven Tabs from the code's field pass 名称, 決算年月日 and a 決算発表日 of no width, to 決算月数.
    const std::string announced_edge =
        std::to_string((latest_column(FIELD_ANNOUNCED) + 1) * 64 + 1);
    const std::vector<std::string> zero_width = {
        "mousemove --window WINDOW " + announced_edge + " 10", "mousedown 1",
        "mousemove --window WINDOW " + std::to_string((latest_column(FIELD_ANNOUNCED) + 1) * 64 - 80) + " 10",
        "mouseup 1"};
    const struct {
        const char *what;
        std::vector<std::string> steps;
    } cases[] = {
        {"select-all", {"key ctrl+a"}},
        {"copy", {"key ctrl+c"}},
        {"find", {"key ctrl+f", "type 3002", "key Return"}},
        {"the picture and a move", {"key Return", "key Down"}},
        {"select-all and clearing", {"key ctrl+a", "key ctrl+shift+Delete"}},
    };
    for (const auto &c : cases) {
        for (bool screened : {true, false}) {
            // With the screen on, the row is shown: Ctrl+Shift+L pauses, and again brings it
            // back with the focus in the code's field; without, one Ctrl+Shift+L shows it so.
            std::vector<std::string> steps = screened ? screen : std::vector<std::string>{};
            steps.insert(steps.end(), c.steps.begin(), c.steps.end());
            steps.push_back(screened ? "key ctrl+shift+l ctrl+shift+l" : "key ctrl+shift+l");
            steps.insert(steps.end(), below_3004.begin(), below_3004.end());
            // Clearing took the screen away; the typed condition alone is left.
            const char *expected = "3001 3002 3003";
            UnderX run = drive_under_x(steps, PERIOD_COMPANIES);
            ASSERT_FALSE(run.window.empty()) << c.what << ": the window did not appear: " << run.err;
            EXPECT_EQ(copied_codes(run.copied), expected) << c.what << (screened ? ", screened" : "") << "\n" << run.copied;
        }
    }
    // The sequence that lost every key after it, on a full table whose last
    // company the screen hides: select-all, the peek and back. The peek's
    // re-filter kept the select-all as a stale range, and the way back
    // carried it cell by cell: the program hung.
    std::vector<TestCompany> full;
    for (int k = 0; k < MAX_COMPANIES; k++) full.push_back({1300 + k, "N", 1, {k % 3 == 2 ? -1.0 : 1.0, 0, 0}});
    std::string kept;
    for (int k = 0; k < 100; k++)
        if (k % 3 != 2) kept += (kept.empty() ? "" : " ") + std::to_string(1300 + k);
    std::vector<std::string> hung = screen;
    hung.insert(hung.end(), {"key ctrl+a", "key ctrl+shift+l", "key ctrl+shift+l", "type '<1400'", "key Return",
                             "key ctrl+a ctrl+c"});
    UnderX lost = drive_under_x(hung, full);
    ASSERT_FALSE(lost.window.empty()) << "the window did not appear: " << lost.err;
    EXPECT_EQ(copied_codes(lost.copied), kept) << lost.copied.substr(0, 300);

    // The peek after select-all shows every company; the screen's companies once it is back.
    std::vector<std::string> peek = screen;
    peek.insert(peek.end(), {"key ctrl+a", "key ctrl+shift+l", "key ctrl+a ctrl+c"});
    UnderX peeked = drive_under_x(peek, PERIOD_COMPANIES);
    EXPECT_EQ(copied_codes(peeked.copied), all) << peeked.copied;
    peek.insert(peek.end(), {"key ctrl+shift+l", "key Return", "key ctrl+a ctrl+c"});
    peeked = drive_under_x(peek, PERIOD_COMPANIES);
    EXPECT_EQ(copied_codes(peeked.copied), "3001 3002 3003 3004 3005 3009") << peeked.copied;
    // A column dragged to width 0: Tab passes its field, so what is typed for the next one lands there.
    std::vector<std::string> steps = zero_width;
    steps.insert(steps.end(), {"key ctrl+shift+l", "key --delay 20 --repeat 2 Tab", "type 2007/3", "key Tab",
                               "type 0", "key Return", "key ctrl+a ctrl+c"});
    UnderX run = drive_under_x(steps, PERIOD_COMPANIES);
    ASSERT_FALSE(run.window.empty()) << "the window did not appear: " << run.err;
    EXPECT_EQ(copied_codes(run.copied), "3001 3002 3003 3004 3005 3006 3007 3009") << run.copied;
}

// A number field of /proc/PID/FILE ("VmHWM:", "rchar:"), or -1.
long long proc_field(pid_t pid, const char *file, const std::string &key)
{
    FILE *in = fopen(("/proc/" + std::to_string(pid) + "/" + file).c_str(), "r");
    if (!in) return -1;
    char line[256];
    long long value = -1;
    while (fgets(line, sizeof line, in))
        if (strncmp(line, key.c_str(), key.size()) == 0) value = atoll(line + key.size());
    fclose(in);
    return value;
}

// The build of the viewer without sanitizers on the offscreen platform in dir, under an
// address-space limit of limit_kb (0: none).
bool start_unsanitized_viewer(ChildProcess *grid, const ScratchDir &dir, long long limit_kb)
{
    ChildSetup setup;
    std::string limit = limit_kb ? "ulimit -v " + std::to_string(limit_kb) + " && " : "";
    setup.argv = {"sh", "-c", limit + "exec \"$0\"", ZELM_GRID_UNSANITIZED_PATH};
    setup.env = environment_with({"QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + dir.path});
    setup.dir = dir.path;
    setup.out.path = "/dev/null";
    setup.err.path = dir.file("err");
    return grid->start(setup);
}

// True while the child runs; reaps it when it has ended.
bool still_running(ChildProcess *child)
{
    int status = 0;
    if (waitpid(child->pid, &status, WNOHANG) != child->pid) return true;
    child->pid = -1;
    return false;
}

// A block file line of 2 GB (NUL bytes, as a crash can leave them: a sparse
// file), inside the first company's sales row: the viewer reads past it and
// shows its window in the memory it takes for the sample file, under an
// address-space limit that leaves no room for the line.
TEST(GridProcess, ALineOfTwoGigabytesTakesNoMoreMemoryThanTheSampleFile)
{
    ScratchDir sample_dir, long_dir;
    write_file(sample_dir.file(BLOCK_FILE_NAME),
               read_file(std::string(ZELM_SOURCE_DIR) + "/tools/sample/" + BLOCK_FILE_NAME));
    ChildProcess sample;
    ASSERT_TRUE(start_unsanitized_viewer(&sample, sample_dir, 0));
    usleep(2000 * 1000);  // the window is up long before
    ASSERT_TRUE(still_running(&sample)) << read_file(sample_dir.file("err"));
    long long sample_peak_kb = proc_field(sample.pid, "status", "VmPeak:");
    long long sample_hwm_kb = proc_field(sample.pid, "status", "VmHWM:");
    sample.stop();
    ASSERT_GT(sample_peak_kb, 0);

    const long long LONG_LINE = 2LL << 30;
    std::string head = "1301,A,3\n" + std::string(block_rows[0].label) + ",2007/3";
    std::string tail = ",2006/3\n1332,B,1\n";
    int fd = open(long_dir.file(BLOCK_FILE_NAME).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
    ASSERT_EQ(lseek(fd, LONG_LINE, SEEK_CUR), static_cast<off_t>(head.size() + LONG_LINE));
    ASSERT_EQ(write(fd, tail.data(), tail.size()), static_cast<ssize_t>(tail.size()));
    close(fd);

    const long long ROOM_KB = 64 * 1024;  // far below the line, far above what the viewer needs more
    ChildProcess viewer;
    ASSERT_TRUE(start_unsanitized_viewer(&viewer, long_dir, sample_peak_kb + ROOM_KB));
    long long read_bytes = 0;
    for (int wait = 0; wait < 600 && still_running(&viewer); wait++) {
        read_bytes = proc_field(viewer.pid, "io", "rchar:");
        if (read_bytes > LONG_LINE) break;
        usleep(100 * 1000);
    }
    EXPECT_GT(read_bytes, LONG_LINE) << read_file(long_dir.file("err"));
    usleep(1000 * 1000);
    ASSERT_TRUE(still_running(&viewer)) << "ended: " << read_file(long_dir.file("err"));
    long long hwm_kb = proc_field(viewer.pid, "status", "VmHWM:");
    viewer.stop();
    EXPECT_LT(hwm_kb, sample_hwm_kb + 16 * 1024) << "sample file " << sample_hwm_kb << " kB";
}

// Companies of three, two and one periods whose sales and operating profits
// a screen on the measures tells apart.
const std::vector<TestCompany> MEASURED_COMPANIES = {
    {4001, "A", 3, {1, 1, 1}, {300, 200, 100}, {45, 20, 10}},  // up twice, margin 15
    {4002, "B", 3, {1, 1, 1}, {300, 200, 100}, {30, 20, 10}},  // up twice, margin 10: not above
    {4003, "C", 3, {1, 1, 1}, {300, 400, 100}, {60, 20, 10}},  // down, then up
    {4004, "D", 3, {1, 1, 1}, {500, 400, 300}, {51, 20, 10}},  // up twice, margin 10.2
    {4005, "E", 2, {1, 1, 0}, {300, 200, 0}, {60, 20, 0}},     // no period before the one before
    {4006, "F", 1, {1, 0, 0}, {300, 0, 0}, {60, 0, 0}},        // one period
    {4007, "G", 3, {1, 1, 1}, {210, 200, 190}, {-5, 20, 10}},  // up twice, a loss
    {4008, "H", 3, {1, 1, 1}, {900, 800, 700}, {99, 20, 10}},  // up twice, margin 11
};

// The same screen worked out from the figures written, as a spreadsheet's helper formulas would.
std::string codes_up_twice_with_a_margin_above_10()
{
    std::string codes;
    for (const TestCompany &c : MEASURED_COMPANIES) {
        bool meets = c.periods == 3 && c.sales[0] / c.sales[1] - 1 > 0 && c.sales[1] / c.sales[2] - 1 > 0 &&
                     c.operating[0] / c.sales[0] * 100 > 10;
        if (meets) codes += (codes.empty() ? "" : " ") + std::to_string(c.code);
    }
    return codes;
}

// "Sales up two periods running and operating margin above 10%", written as a
// user writes it: the measures shown, the fields reached with Tab, the
// conditions typed, the rows copied.
TEST(GridProcess, AScreenOnTheMeasuresTypedAsAUserWritesItUnderX)
{
    for (const char *tool : X_TOOLS)
        if (!on_path(tool)) GTEST_SKIP() << tool << " is not installed (tools/setup installs it)";
    // Tab goes through the fields as the titles stand: a band's measures after its figures.
    const int margin = 2 + BLOCK_ROW_COUNT;  // 最新期 営業利益率, from the code's field
    const int growth = margin + 3;           // 最新期 増収率
    const int growth_before = growth + BLOCK_ROW_COUNT + MEASURE_COUNT;  // 前期 増収率
    const std::vector<std::string> steps = {
        "key ctrl+shift+i", "key ctrl+shift+l",
        "key --delay 20 --repeat " + std::to_string(margin) + " Tab", "type '>10%'",
        "key --delay 20 --repeat " + std::to_string(growth - margin) + " Tab", "type '>0'",
        "key --delay 20 --repeat " + std::to_string(growth_before - growth) + " Tab", "type '>0'",
        "key Return ctrl+a ctrl+c"};
    UnderX run = drive_under_x(steps, MEASURED_COMPANIES);
    ASSERT_FALSE(run.window.empty()) << "the window did not appear: " << run.err;
    ASSERT_EQ(codes_up_twice_with_a_margin_above_10(), "4001 4004 4008");
    EXPECT_EQ(copied_codes(run.copied), codes_up_twice_with_a_margin_above_10()) << run.copied;
}

// A screen saved with Ctrl+S and a typed name comes back after a restart:
// Ctrl+O lists it first, selected, and Enter applies it.
TEST(GridProcess, ASavedScreenIsAppliedAfterARestartUnderX)
{
    for (const char *tool : X_TOOLS)
        if (!on_path(tool)) GTEST_SKIP() << tool << " is not installed (tools/setup installs it)";
    ScratchDir config;
    const std::vector<std::string> save = {
        "key ctrl+shift+l", "key --delay 20 --repeat " + std::to_string(latest_net_profit_column()) + " Tab",
        "type '>=0'", "key Return", "key ctrl+s", "sleep 1", "type keep", "key Return", "sleep 0.5",
        "key ctrl+a ctrl+c"};
    UnderX saved = drive_under_x(save, PERIOD_COMPANIES, config.path);
    ASSERT_FALSE(saved.window.empty()) << "the window did not appear: " << saved.err;
    std::string file = read_file(config.file("zelm/screens-" + std::string(EDITION_NAME) + ".txt"));
    EXPECT_NE(file.find("keep\t"), std::string::npos) << file;

    // With no window manager the closed dialog hands the focus to no one: it is given back by hand.
    const std::vector<std::string> open = {"key ctrl+o", "sleep 1", "key Return", "sleep 0.5",
                                           "windowfocus --sync WINDOW", "key Return", "key ctrl+a ctrl+c"};
    UnderX reopened = drive_under_x(open, PERIOD_COMPANIES, config.path);
    ASSERT_FALSE(reopened.window.empty()) << "the window did not appear: " << reopened.err;
    EXPECT_EQ(copied_codes(reopened.copied), "3001 3002 3003 3004 3005 3009") << reopened.copied;
}

}  // namespace
