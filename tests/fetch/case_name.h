// Readable names for table-driven test cases.
#ifndef ZELM_TEST_CASE_NAME_H
#define ZELM_TEST_CASE_NAME_H

#include <cctype>
#include <string>

#include <gtest/gtest.h>

// The case's description with every character but letters and digits made '_'.
struct CaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case> &info) const
    {
        std::string name = info.param.what;
        for (char &c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    }
};

#endif
