// Scratch files and folders for tests that read and write real files.
#ifndef ZELM_TEST_FILES_H
#define ZELM_TEST_FILES_H

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// A fresh folder under the system's temporary directory, removed with its files.
struct ScratchDir {
    std::string path;
    ScratchDir()
    {
        char pattern[] = "/tmp/zelm-test-XXXXXX";
        const char *made = mkdtemp(pattern);
        if (!made) ADD_FAILURE() << "cannot make a scratch folder";
        path = made ? made : "";
    }
    ~ScratchDir()
    {
        if (!path.empty()) (void)system(("rm -rf '" + path + "'").c_str());
    }
    std::string file(const std::string &name) const { return path + "/" + name; }
};

// A file that cannot be written fails the test: it would pass for a missing one.
inline void write_file(const std::string &path, const std::string &bytes)
{
    FILE *f = fopen(path.c_str(), "wb");
    if (!f) {
        ADD_FAILURE() << "cannot create " << path;
        return;
    }
    size_t written = fwrite(bytes.data(), 1, bytes.size(), f);
    if (fclose(f) != 0 || written != bytes.size()) ADD_FAILURE() << "cannot write " << path;
}

inline std::string read_file(const std::string &path)
{
    std::string bytes;
    FILE *f = fopen(path.c_str(), "rb");
    if (!f) return bytes;
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, n);
    fclose(f);
    return bytes;
}

// The lines of a file's text, without their line ends; a last line without
// one counts too.
inline std::vector<std::string> lines_of(const std::string &text)
{
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

#endif
