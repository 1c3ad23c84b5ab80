// Whatever bytes a page holds, what the fetcher writes reads as whole
// characters of code page 932, checked with glibc's iconv: the conversion of
// every byte pair, random texts through the conversion and the cleaning, and
// whole walks over pages with hostile names and notes.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/common/cp932_check.h"
#include "tests/common/test_files.h"
#include "tests/fetch/fixture_page.h"
#include "tests/support/scripted_internet.h"

#include "common/blank_separators.h"
#include "common/sjis_char.h"
#include "fetch/euc_to_sjis.h"
#include "fetch/fetch_walk.h"

namespace {

const char GETA[] = "\x81\xAC";

std::string converted(const std::string &euc)
{
    std::vector<char> out(euc.size() + 1, 'Z');
    euc_to_sjis(euc.c_str(), out.data());
    return out.data();
}

TEST(EucToSjisOutput, EveryTwoByteSequenceIsWholeCharacters)
{
    for (int lead = 0x80; lead < 256; lead++) {
        for (int trail = 1; trail < 256; trail++) {
            std::string euc = {static_cast<char>(lead), static_cast<char>(trail)};
            std::string sjis = converted(euc);
            bool kana = lead == 0x8E && trail >= 0xA1 && trail <= 0xDF;
            // A JIS X 0212 character cut after its second byte is dropped.
            bool cut = lead == 0x8F && trail >= 0xA1 && trail <= 0xFE;
            ASSERT_EQ(sjis.size(), kana ? 1u : cut ? 0u : 2u) << hex_bytes(euc);
            ASSERT_TRUE(cp932_whole(sjis)) << hex_bytes(euc) << " gave " << hex_bytes(sjis);
            // Before ASCII the lead byte stood alone: that is no character.
            if (trail < 0xA1) {
                ASSERT_EQ(sjis, GETA) << hex_bytes(euc);
            }
        }
    }
}

// The geta mark stands only where code page 932 has no character: every
// cell it has comes back from its EUC-JP bytes unchanged.
TEST(EucToSjisOutput, KeepsEveryCharacterCodePage932Has)
{
    int kept = 0;
    for (int lead = 0x81; lead <= 0xEF; lead++) {
        if (!is_sjis_lead(static_cast<unsigned char>(lead))) continue;
        for (int trail = 0x40; trail <= 0xFC; trail++) {
            std::string sjis = {static_cast<char>(lead), static_cast<char>(trail)};
            if (trail == 0x7F || !cp932_whole(sjis)) continue;
            ASSERT_EQ(hex_bytes(converted(to_euc(sjis))), hex_bytes(sjis));
            kept++;
        }
    }
    EXPECT_GT(kept, 7000);
}

// Bytes that break a byte-wise reading come up far more often than chance gives.
const unsigned char EDGE_BYTES[] = {0x01, 0x09, 0x1B, ' ',  ',',  'i',  'j',  '<',  0x7F,
                                    0x80, 0x81, 0x8E, 0x8F, 0x9F, 0xA0, 0xA1, 0xAC, 0xDF,
                                    0xE0, 0xEF, 0xF0, 0xFC, 0xFD, 0xFE, 0xFF};

// Random page text without NUL or a line end: edge bytes, EUC-JP bytes and
// any byte at all, in equal shares.
std::string random_text(std::mt19937 &rng, size_t max_length)
{
    std::uniform_int_distribution<size_t> length_of(0, max_length);
    std::uniform_int_distribution<int> kind(0, 2), edge(0, sizeof EDGE_BYTES - 1),
        euc(0xA1, 0xFE), any(1, 255);
    std::string text;
    for (size_t n = length_of(rng); text.size() < n;) {
        int k = kind(rng);
        int byte = k == 0 ? EDGE_BYTES[edge(rng)] : k == 1 ? euc(rng) : any(rng);
        if (byte != '\n' && byte != '\r') text += static_cast<char>(byte);
    }
    return text;
}

bool is_euc_byte(unsigned char byte) { return byte >= 0xA1 && byte <= 0xFE; }

// Bytes the conversion writes: ASCII alone, a half-width katakana one, a JIS
// X 0212 character two of its three, other bytes two a pair; a character cut
// by the end is dropped.
size_t converted_length(const std::string &text)
{
    const unsigned char *in = reinterpret_cast<const unsigned char *>(text.c_str());
    size_t at = 0, length = 0;
    while (in[at]) {
        if (in[at] < 0x80) at++, length++;
        else if (!in[at + 1]) break;
        else if (in[at] == 0x8E && in[at + 1] >= 0xA1 && in[at + 1] <= 0xDF) at += 2, length++;
        else if (in[at] == 0x8F && is_euc_byte(in[at + 1]) && is_euc_byte(in[at + 2])) at += 3, length += 2;
        else if (in[at] == 0x8F && is_euc_byte(in[at + 1]) && !in[at + 2]) break;
        else at += 2, length += 2;
    }
    return length;
}

TEST(EucToSjisOutput, RandomTextsStayWholeThroughTheCleaning)
{
    std::mt19937 rng(20071231);
    for (int round = 0; round < 20000; round++) {
        std::string euc = random_text(rng, 80);
        std::string sjis = converted(euc);
        ASSERT_EQ(sjis.size(), converted_length(euc)) << hex_bytes(euc);
        ASSERT_TRUE(cp932_whole(sjis)) << hex_bytes(euc) << " gave " << hex_bytes(sjis);
        std::vector<char> cleaned(sjis.c_str(), sjis.c_str() + sjis.size() + 1);
        blank_separators(cleaned.data());
        std::string text = cleaned.data();
        ASSERT_EQ(text.size(), sjis.size());
        ASSERT_TRUE(cp932_whole(text)) << hex_bytes(sjis) << " cleaned to " << hex_bytes(text);
        for (unsigned char byte : text)
            ASSERT_TRUE(byte != ',' && byte >= 0x20 && byte != 0x7F) << hex_bytes(text);
    }
}

// Codes from FIRST_CODE on get pages with a hostile name and note; the rest
// are not found.
const int HOSTILE_PAGES = 300;
const int NOTE_ROW = 11;  // the independent edition's note; an amount in the other

std::string hostile_page(std::mt19937 &rng)
{
    const char *year = "\x94\x4E", *month = "\x8C\x8E", *day = "\x93\xFA";
    std::vector<std::string> values = {std::string("2007") + year + "3" + month + "31" + day,
                                       std::string("2007") + year + "5" + month + "11" + day,
                                       "12"};
    for (int row = 4; row <= 23; row++) values.push_back(std::to_string(row));
    values[NOTE_ROW - 1] = "NOTE_TEXT";
    std::string table = table_lines({1, {values}, {}});
    table.replace(table.find("NOTE_TEXT"), 9, random_text(rng, 60));
    // A space before the parenthesis keeps a lone lead byte from taking it.
    std::string name_line = "<FONT size=\"+1\"><B> " + random_text(rng, 120) + " " +
                            to_euc("\x81\x69") + "1301" + to_euc("\x81\x6A") + "</B></FONT>\n";
    return "<HTML>\n" + name_line + table;
}

bool serve(void *context, const char *url, ScriptedPage *page)
{
    const std::map<int, std::string> *pages = static_cast<const std::map<int, std::string> *>(context);
    size_t length = strlen(url);
    int code = length > 9 ? atoi(url + length - 9) : 0;
    auto found = pages->find(code);
    static const char NOT_FOUND[] = "<HTML><BODY>Not Found</BODY></HTML>\n";
    *page = found == pages->end() ? scripted_page(NOT_FOUND, sizeof NOT_FOUND - 1)
                                  : scripted_page(found->second.data(), found->second.size());
    return true;
}

// The block file and the progress lines both: iconv must read every line, and
// a header line keeps its three fields whatever the name held.
TEST(FetchOutput, HostileNamesAndNotesReachBothStreamsAsWholeCharacters)
{
    std::mt19937 rng(19991231);
    std::map<int, std::string> pages;
    for (int k = 0; k < HOSTILE_PAGES; k++) pages[FIRST_CODE + k] = hostile_page(rng);
    scripted_internet_reset();
    scripted_internet_set_server(serve, &pages);
    FILE *out = tmpfile();
    ASSERT_NE(out, nullptr);
    testing::internal::CaptureStderr();
    int status = run_fetch(out);
    std::string err = testing::internal::GetCapturedStderr();
    std::string written;
    rewind(out);
    char chunk[4096];
    for (size_t n; (n = fread(chunk, 1, sizeof chunk, out)) > 0;) written.append(chunk, n);
    fclose(out);
    ASSERT_EQ(status, 0);

    std::vector<std::string> progress = lines_of(err);
    EXPECT_GT(progress.size(), HOSTILE_PAGES / 2u) << "most hostile pages still give a company";
    int headers = 0;
    for (const std::vector<std::string> &stream : {lines_of(written), progress}) {
        for (const std::string &line : stream) {
            ASSERT_TRUE(cp932_whole(line)) << hex_bytes(line);
            for (unsigned char byte : line) ASSERT_TRUE(byte >= 0x20 && byte != 0x7F) << hex_bytes(line);
            // A header line, as the loader tells one: two digits first.
            if (line.size() < 2 || !isdigit(static_cast<unsigned char>(line[0])) ||
                !isdigit(static_cast<unsigned char>(line[1])))
                continue;
            headers++;
            int commas = 0;
            for (size_t at = 0; at < line.size(); at += sjis_char_length(&line[at]))
                commas += line[at] == ',';
            ASSERT_EQ(commas, 2) << hex_bytes(line);
        }
    }
    EXPECT_EQ(headers, 2 * static_cast<int>(progress.size()));
}

}  // namespace
