// zelm_dump run as a process in a folder holding (or lacking) the block file.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/common/block_text.h"
#include "tests/common/test_files.h"
#include "tests/support/child_process.h"
#include "tests/support/owned_fd.h"

namespace {

struct DumpRun {
    std::string out;
    int status;
    std::string err;  // read back when the run was asked to keep it
};

// Where the dump's output goes: read back, or onto a full disk with its
// standard error read back instead.
enum DumpOutput { READ_OUT, FULL_DISK };

// Runs zelm_dump in dir and reads what it writes to the stream output says.
DumpRun run_dump(const ScratchDir &dir, DumpOutput output = READ_OUT)
{
    DumpRun run = {"", -1, ""};
    OwnedFd read_end, write_end;
    if (!open_pipe(&read_end, &write_end)) return run;
    ChildSetup setup;
    setup.argv = {ZELM_DUMP_PATH};
    setup.dir = dir.path;
    if (output == FULL_DISK) {
        setup.out.path = "/dev/full";
        setup.err.fd = write_end.fd;
    } else {
        setup.out.fd = write_end.fd;
    }
    ChildProcess dump;
    if (!dump.start(setup)) return run;
    write_end.reset();
    run.out = read_to_end(read_end.fd);
    run.status = dump.wait().code;
    return run;
}

// What the dumper prints for a block file: the count, then each header line
// as code:name and the data lines unchanged.
std::string expected_dump(const std::string &file, int companies)
{
    std::string out = "max=" + std::to_string(companies) + "\n";
    for (const std::string &line : split_lines(file)) {
        if (line.size() >= 2 && isdigit((unsigned char)line[0]) && isdigit((unsigned char)line[1])) {
            size_t first = line.find(',');
            size_t second = line.find(',', first + 1);
            out += line.substr(0, first) + ":" + line.substr(first + 1, second - first - 1) + "\n";
        } else {
            out += line + "\n";
        }
    }
    return out;
}

TEST(Dump, MissingFilePrintsACountOfZero)
{
    ScratchDir dir;
    DumpRun run = run_dump(dir);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "max=0\n");
}

std::string bare_labels()
{
    std::string text;
    for (int r = 0; r < BLOCK_ROW_COUNT; r++) text += std::string(block_rows[r].label) + "\n";
    return text;
}

TEST(Dump, EmptyAndHeaderOnlyFiles)
{
    struct Case {
        const char *what;
        std::string file, out;
    };
    const Case cases[] = {
        {"empty file", "", "max=0\n"},
        {"header line only", "1301,A,2\n", "max=1\n1301:A\n" + bare_labels()},
        {"two headers", "1301,A,2\r\n9999,B,1\r\n", "max=2\n1301:A\n" + bare_labels() + "9999:B\n" + bare_labels()},
    };
    for (const Case &c : cases) {
        ScratchDir dir;
        write_file(dir.file(BLOCK_FILE_NAME), c.file);
        DumpRun run = run_dump(dir);
        EXPECT_EQ(run.status, 0) << c.what;
        EXPECT_EQ(run.out, c.out) << c.what;
    }
}

// zelm_dump | head: a reader that leaves early must not change the status.
TEST(Dump, ReaderLeavingEarlyKeepsStatusZero)
{
    ScratchDir dir;
    std::string file;
    CompanyBlock block = {};
    for (int k = 0; k < 500; k++) file += std::to_string(1300 + k) + ",N,3\n" + block_text(block, 3);
    write_file(dir.file(BLOCK_FILE_NAME), file);
    OwnedFd unread, out;
    ASSERT_TRUE(open_pipe(&unread, &out));
    unread.reset();  // nobody reads: the first write past the buffer meets a broken pipe
    ChildSetup setup;
    setup.argv = {ZELM_DUMP_PATH};
    setup.dir = dir.path;
    setup.out.fd = out.fd;
    ChildProcess dump;
    ASSERT_TRUE(dump.start(setup));
    out.reset();
    ChildEnd end = dump.wait();
    EXPECT_EQ(end.signal, 0) << "ended by signal " << end.signal;
    EXPECT_EQ(end.code, 0);
}

// A full disk is no success: the dump stops with the cause on stderr and
// status 1, whether the failure shows while blocks are written or only at
// the last flush.
TEST(Dump, FullDiskEndsWithMessageAndStatusOne)
{
    struct Case {
        const char *what;
        std::string file;
    };
    std::string many;
    CompanyBlock block = {};
    for (int k = 0; k < 500; k++) many += std::to_string(1300 + k) + ",N,3\n" + block_text(block, 3);
    const Case cases[] = {
        {"no block file: only the count line, at the last flush", ""},
        {"sample file, smaller than the buffer", read_file(std::string(ZELM_SOURCE_DIR) + "/tools/sample/" + BLOCK_FILE_NAME)},
        {"500 companies, failing while blocks are written", many},
    };
    for (const Case &c : cases) {
        ScratchDir dir;
        if (!c.file.empty()) write_file(dir.file(BLOCK_FILE_NAME), c.file);
        DumpRun run = run_dump(dir, FULL_DISK);
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_EQ(run.out, "zelm_dump: standard output: No space left on device\n") << c.what;
    }
}

TEST(Dump, SampleFileIsPrintedBack)
{
    ScratchDir dir;
    std::string sample = read_file(std::string(ZELM_SOURCE_DIR) + "/tools/sample/" + BLOCK_FILE_NAME);
    ASSERT_FALSE(sample.empty());
    write_file(dir.file(BLOCK_FILE_NAME), sample);
    DumpRun run = run_dump(dir);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, expected_dump(sample, 3));
}

// A block file whose tail a crash left as NUL bytes, or a Windows tool ended
// with Ctrl+Z, or an editor with a line of spaces, prints as the file
// without it: the last company keeps every figure, and the status is 0.
TEST(Dump, ADamagedTailChangesNoCompany)
{
    std::string sample = read_file(std::string(ZELM_SOURCE_DIR) + "/tools/sample/" + BLOCK_FILE_NAME);
    ASSERT_FALSE(sample.empty());
    const std::string tails[] = {std::string(4096, '\0'), "\x1A", "    \n", "\t\r\n\x1A"};
    for (const std::string &tail : tails) {
        ScratchDir dir;
        write_file(dir.file(BLOCK_FILE_NAME), sample + tail);
        DumpRun run = run_dump(dir);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, expected_dump(sample, 3)) << "tail of " << tail.size() << " bytes";
    }
}

// Control bytes in a name or a note would act on the terminal (retitle it,
// clear it): the dump shows spaces in their place, and every character
// around them, also those with trail bytes next to 0x7F, unchanged.
TEST(Dump, ControlBytesInNamesAndNotesBecomeSpaces)
{
    struct Case {
        const char *what;
        std::string raw, shown;
    };
    const Case cases[] = {
        {"title and clear sequences", "A\x1B]0;T\x07\x1B[2JB", "A ]0;T  [2JB"},
        {"tab, DEL and the lowest bytes", std::string("\t\x01\x1F\x7F|"), "    |"},
        {"trail bytes 0x7E and 0x80 kept", "\x81\x7E\x81\x80\x1B\x8C\xA9", "\x81\x7E\x81\x80 \x8C\xA9"},
        {"plain text untouched", "\x8C\xA9\x96\x7B x", "\x8C\xA9\x96\x7B x"},
    };
    // The rows of a zero record with text as the note, where the edition has one.
    auto rows_with = [](const std::string &text) {
        CompanyBlock zero = {};
        std::vector<std::string> lines = split_lines(block_text(zero, 1));
        int note_row = row_of(FIELD_DIVIDEND_NOTE);
        if (note_row >= 0) lines[note_row] = std::string(block_rows[note_row].label) + "," + text;
        std::string rows;
        for (const std::string &line : lines) rows += line + "\n";
        return rows;
    };
    for (const Case &c : cases) {
        ScratchDir dir;
        write_file(dir.file(BLOCK_FILE_NAME), "1301," + c.raw + ",1\n" + rows_with(c.raw));
        DumpRun run = run_dump(dir);
        EXPECT_EQ(run.status, 0) << c.what;
        EXPECT_EQ(run.out, "max=1\n1301:" + c.shown + "\n" + rows_with(c.shown)) << c.what;
    }
}

// Every line that write_company_block produced comes out unchanged, also from
// a file with CR LF line ends.
TEST(Dump, WrittenBlocksComeBackLineForLine)
{
    CompanyBlock block = {};
    for (int p = 0; p < MAX_PERIODS; p++) {
        block[p].period_end.tm_year = block[p].announced.tm_year = 107 - p;
        block[p].period_end.tm_mon = 2;
        block[p].announced.tm_mon = 4;
        block[p].announced.tm_mday = 11;
        block[p].months = 12;
        block[p].sales = 98765432101.0 + p;
        block[p].net_profit = -123456;
        block[p].eps = -12.34;
        block[p].equity_ratio = 55.5;
        block[p].roa = 0.07;
        block[p].dividend = 15;
        block[p].dividend_note = p == 2 ? nullptr : const_cast<char *>("\x8B\x4C\x94\x4F");
    }
    std::string file = "1301,\x8C\xA9\x96\x7B,3\n" + block_text(block, 3) + "1332,B,1\n" + block_text(block, 1) +
                       "9999,C,2\n" + block_text(block, 2);
    for (bool crlf : {false, true}) {
        std::string bytes = file;
        if (crlf) {
            bytes.clear();
            for (char c : file) bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
        }
        ScratchDir dir;
        write_file(dir.file(BLOCK_FILE_NAME), bytes);
        DumpRun run = run_dump(dir);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, expected_dump(file, 3)) << (crlf ? "CR LF" : "LF");
    }
}

// The dump's output and its standard error both, of argv run in dir.
DumpRun run_keeping_err(const ScratchDir &dir, const std::vector<std::string> &argv)
{
    DumpRun run = {"", -1, ""};
    OwnedFd read_end, write_end;
    if (!open_pipe(&read_end, &write_end)) return run;
    ChildSetup setup;
    setup.argv = argv;
    setup.dir = dir.path;
    setup.out.fd = write_end.fd;
    setup.err.path = dir.file("err");
    ChildProcess dump;
    if (!dump.start(setup)) return run;
    write_end.reset();
    run.out = read_to_end(read_end.fd);
    run.status = dump.wait().code;
    run.err = read_file(dir.file("err"));
    return run;
}

// A file of more companies than the table holds: the first MAX_COMPANIES are
// printed, and the dump says how many it left out and fails.
TEST(Dump, CompaniesPastTheTableAreCountedAndFailTheDump)
{
    const int MORE = 12;
    std::string file, expected = "max=" + std::to_string(MAX_COMPANIES) + "\n";
    for (int k = 0; k < MAX_COMPANIES + MORE; k++) {
        std::string code = std::to_string(1300 + k);
        file += code + ",N,1\n";
        if (k < MAX_COMPANIES) expected += code + ":N\n" + bare_labels();
    }
    ScratchDir dir;
    write_file(dir.file(BLOCK_FILE_NAME), file);
    DumpRun run = run_keeping_err(dir, {ZELM_DUMP_PATH});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out == expected) << run.out.substr(0, 300);
    EXPECT_EQ(run.err, "zelm_dump: " + std::string(BLOCK_FILE_NAME) + ": only the first " +
                           std::to_string(MAX_COMPANIES) + " companies were loaded; " + std::to_string(MORE) +
                           " more were left out\n");
}

// The README's pipeline, zelm_dump | iconv -f CP932 -t UTF-8, reads every
// line of a hand-edited file whose names and notes hold cut or invalid
// characters: the dump prints them as the geta mark.
TEST(Dump, ReadmePipelineConvertsEveryLineOfACutFile)
{
    const char *const bad[] = {"AB\x82", "\x8C\xA9\x96 x", "\x80\xA0\xFD\xFF", "\x85\x40", "\x82\x1B" "z"};
    std::string file;
    int code = 1301;
    for (const char *text : bad) {
        CompanyBlock block = {};
        block[0].dividend_note = const_cast<char *>(text);
        file += std::to_string(code++) + "," + text + ",1\n" + block_text(block, 1);
    }
    ScratchDir dir;
    write_file(dir.file(BLOCK_FILE_NAME), file);
    std::string command = std::string("set -o pipefail; '") + ZELM_DUMP_PATH + "' | iconv -f CP932 -t UTF-8";
    DumpRun utf8 = run_keeping_err(dir, {"bash", "-c", command});
    DumpRun sjis = run_keeping_err(dir, {ZELM_DUMP_PATH});
    EXPECT_EQ(utf8.status, 0) << utf8.err;
    EXPECT_EQ(utf8.err, "");
    ASSERT_EQ(sjis.status, 0);
    EXPECT_EQ(lines_of(utf8.out).size(), lines_of(sjis.out).size());
    EXPECT_EQ(lines_of(sjis.out).size(), 1 + 5 * (1 + BLOCK_ROW_COUNT));
    EXPECT_NE(utf8.out.find("1301:AB\xE3\x80\x93\n"), std::string::npos) << "AB, then the geta mark";
}

// The file holds a line of 2 GB (NUL bytes, as a crash can leave them: a
// sparse file) inside the sales row of the first company, and a second
// company after it. The plain build of the dump runs under an address-space
// limit far below the line's length: every line is read, the long one's
// cells as a row uses them, and the company after it arrives.
const long long LONG_LINE = 2LL << 30;
const int ADDRESS_LIMIT_MB = 64;

std::string under_address_limit()
{
    return "ulimit -v " + std::to_string(ADDRESS_LIMIT_MB * 1024) + " && exec \"$0\"";
}

TEST(DumpMemory, ALineOfTwoGigabytesIsReadWithinAFixedAddressSpace)
{
    ScratchDir dir;
    std::string head = "1301,A,3\n";
    for (int r = 0; r < row_of(FIELD_SALES); r++) head += std::string(block_rows[r].label) + ",1,2,3\n";
    head += std::string(block_rows[row_of(FIELD_SALES)].label) + ",7";
    std::string tail = ",8,9\n";
    for (int r = row_of(FIELD_SALES) + 1; r < BLOCK_ROW_COUNT; r++) tail += std::string(block_rows[r].label) + ",1,2,3\n";
    tail += "1332,B,1\n" + std::string(block_rows[0].label) + ",2007/3\n";
    {
        int fd = open(dir.file(BLOCK_FILE_NAME).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
        ASSERT_EQ(lseek(fd, LONG_LINE, SEEK_CUR), static_cast<off_t>(head.size() + LONG_LINE));
        ASSERT_EQ(write(fd, tail.data(), tail.size()), static_cast<ssize_t>(tail.size()));
        close(fd);
    }
    DumpRun run = run_keeping_err(dir, {"sh", "-c", under_address_limit(), ZELM_DUMP_PLAIN_PATH});
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines = lines_of(run.out);
    ASSERT_EQ(lines.size(), 1u + 2 * (1 + BLOCK_ROW_COUNT)) << run.out.substr(0, 200);
    EXPECT_EQ(lines[0], "max=2");
    EXPECT_EQ(lines[1 + 1 + row_of(FIELD_SALES)], std::string(block_rows[row_of(FIELD_SALES)].label) + ",7,8,9");
    EXPECT_EQ(lines[1 + 1 + BLOCK_ROW_COUNT], "1332:B");
}

// The block file is /dev/zero: one line that never ends. The dump reads on
// within its address space until it is stopped; it does not end early with
// a failed allocation taken for the end of the file.
TEST(DumpMemory, AnEndlessLineIsReadOnWithinAFixedAddressSpace)
{
    ScratchDir dir;
    ASSERT_EQ(symlink("/dev/zero", dir.file(BLOCK_FILE_NAME).c_str()), 0);
    ChildSetup setup;
    setup.argv = {"sh", "-c", under_address_limit(), ZELM_DUMP_PLAIN_PATH};
    setup.dir = dir.path;
    setup.out.path = dir.file("out");
    setup.err.path = dir.file("err");
    ChildProcess dump;
    ASSERT_TRUE(dump.start(setup));
    // Long enough to read far past the limit: gigabytes a second.
    usleep(1500 * 1000);
    std::ifstream io("/proc/" + std::to_string(dump.pid) + "/io");
    std::string key;
    long long read_bytes = 0;
    while (io >> key >> read_bytes && key != "rchar:") {}
    int status = 0;
    pid_t ended = waitpid(dump.pid, &status, WNOHANG);
    if (ended == dump.pid) dump.pid = -1;  // reaped: the pid may belong to another process now
    EXPECT_EQ(ended, 0) << "the dump ended: " << read_file(dir.file("out"));
    EXPECT_GT(read_bytes, 4LL * ADDRESS_LIMIT_MB << 20) << "it read past its whole address space";
    dump.stop();
    EXPECT_EQ(read_file(dir.file("out")), "");
}

}  // namespace
