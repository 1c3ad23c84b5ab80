// zelm_dump run as a process in a folder holding (or lacking) the block file.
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
};

// Where the dump's output goes: read back, or onto a full disk with its
// standard error read back instead.
enum DumpOutput { READ_OUT, FULL_DISK };

// Runs zelm_dump in dir and reads what it writes to the stream output says.
DumpRun run_dump(const ScratchDir &dir, DumpOutput output = READ_OUT)
{
    DumpRun run = {"", -1};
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

}  // namespace
