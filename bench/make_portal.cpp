// make_portal DIR [COMPANIES [PAGE_BYTES]]: writes a static portal for the
// fetch benchmark: the profile pages of COMPANIES codes spread evenly over the
// codes 1300 to 9999 (the other codes have no page), and DIR/expected.csv,
// the block file zelm_fetch must print for them.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/portal_page.h"
#include "bench/sample_companies.h"
#include "common/block_writer.h"
#include "common/company_table.h"
#include "common/edition.h"

const int FIRST_PORTAL_CODE = 1300;
const int PORTAL_CODE_COUNT = 8700;  // 1300 to 9999

// Makes every folder of path in turn; those that exist are fine.
static bool make_folders(const std::string &path)
{
    for (size_t at = 1; at <= path.size(); at++) {
        if (at < path.size() && path[at] != '/') continue;
        std::string folder = path.substr(0, at);
        if (mkdir(folder.c_str(), 0755) != 0) {
            struct stat info;
            if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
        }
    }
    return true;
}

static bool write_bytes(const std::string &path, const std::string &bytes)
{
    FILE *out = fopen(path.c_str(), "wb");
    if (!out) return false;
    size_t written = fwrite(bytes.data(), 1, bytes.size(), out);
    return fclose(out) == 0 && written == bytes.size();
}

// Code i of the walk has a page when it passes a multiple of the spacing.
static bool has_page(int i, int companies)
{
    long long before = static_cast<long long>(i) * companies / PORTAL_CODE_COUNT;
    long long after = static_cast<long long>(i + 1) * companies / PORTAL_CODE_COUNT;
    return after > before;
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: make_portal DIR [COMPANIES [PAGE_BYTES]]\n");
        return 2;
    }
    std::string dir = argv[1];
    int companies = argc > 2 ? atoi(argv[2]) : 3800;
    long page_bytes = argc > 3 ? atol(argv[3]) : static_cast<long>(PORTAL_PAGE_BYTES);
    if (companies < 0 || companies > PORTAL_CODE_COUNT || page_bytes < 0) {
        fprintf(stderr, "make_portal: COMPANIES is 0 to %i, PAGE_BYTES 0 or more\n",
                PORTAL_CODE_COUNT);
        return 2;
    }
    std::string pages = dir + PROFILE_PATH;
    if (!make_folders(pages)) {
        perror(pages.c_str());
        return 1;
    }
    FILE *expected = fopen((dir + "/expected.csv").c_str(), "wb");
    if (!expected) {
        perror("expected.csv");
        return 1;
    }
    std::string page;
    for (int i = 0; i < PORTAL_CODE_COUNT; i++) {
        if (!has_page(i, companies)) continue;
        int code = FIRST_PORTAL_CODE + i;
        if (!make_portal_page(code, static_cast<size_t>(page_bytes), &page)) {
            fprintf(stderr, "make_portal: cannot convert the page of %i to EUC-JP\n", code);
            return 1;
        }
        char file[32];
        snprintf(file, sizeof file, "%i.html", code);
        if (!write_bytes(pages + file, page)) {
            perror(file);
            return 1;
        }
        char name[NAME_SIZE];
        CompanyBlock block;
        make_sample_company(code - FIRST_PORTAL_CODE, &code, name, sizeof name, block);
        fprintf(expected, "%i,%s,%i\n", code, name, MAX_PERIODS);
        write_company_block(expected, block, MAX_PERIODS);
        clear_company_block(block);
    }
    return fclose(expected) == 0 ? 0 : 1;
}
