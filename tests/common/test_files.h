// Scratch files and folders for tests that read and write real files.
#ifndef ZELM_TEST_FILES_H
#define ZELM_TEST_FILES_H

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// A fresh folder under the system's temporary directory, removed with its files.
struct ScratchDir {
    std::string path;
    ScratchDir()
    {
        char pattern[] = "/tmp/zelm-test-XXXXXX";
        const char *made = mkdtemp(pattern);
        path = made ? made : "";
    }
    ~ScratchDir()
    {
        if (!path.empty()) (void)system(("rm -rf '" + path + "'").c_str());
    }
    std::string file(const std::string &name) const { return path + "/" + name; }
};

inline void write_file(const std::string &path, const std::string &bytes)
{
    FILE *f = fopen(path.c_str(), "wb");
    if (!f) return;
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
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

#endif
