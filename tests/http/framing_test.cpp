// Framing: a body is read only under a length and codings the layer is sure of, else refused at the open.
#include "tests/http/canned_server.h"

#include <gtest/gtest.h>

namespace {

const size_t FRAMED_SIZE = 3000;  // canned_server.py's

enum Outcome {
    READS,        // the body reads as the pattern
    UNFRAMED,     // the open gives null: where the body ends is not sure
    UNDECODABLE,  // the open gives null: a coding not read here
};

struct FramingCase {
    const char *name;  // of the canned reply: /framing/NAME
    Outcome outcome;
};

void PrintTo(const FramingCase &c, std::ostream *out)
{
    *out << c.name;
}

class Framing : public ::testing::TestWithParam<FramingCase> {};

TEST_P(Framing, BodyReadsWholeOrThePageIsRefused)
{
    const FramingCase &c = GetParam();
    OwnedHandle internet = open_internet();
    ASSERT_NE(internet.handle, nullptr);
    std::string url = canned_url(std::string("/framing/") + c.name);
    bool ok = false;
    if (c.outcome == READS) {
        std::string body = read_page(internet.handle, url, &ok);
        EXPECT_TRUE(ok);
        EXPECT_TRUE(body == pattern_bytes(FRAMED_SIZE)) << body.size() << " bytes";
    } else {
        EXPECT_EQ(open_url(internet.handle, url).handle, nullptr);
    }

    // The next page reads; after a refusal of the framing, on a connection of
    // its own, since nothing after the refused head can be told apart.
    EXPECT_EQ(read_page(internet.handle, canned_url("/size/1000"), &ok), pattern_bytes(1000));
    EXPECT_TRUE(ok);
    internet.close();
    std::vector<RequestRecord> requests = canned_requests();
    ASSERT_GE(requests.size(), 2u);
    if (c.outcome == UNFRAMED) {
        EXPECT_NE(requests.front().connection, requests.back().connection);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, Framing,
    ::testing::Values(FramingCase{"lengths-true-first", UNFRAMED},
                      FramingCase{"lengths-true-last", UNFRAMED},
                      FramingCase{"length-list-true-first", UNFRAMED},
                      FramingCase{"length-list-true-last", UNFRAMED},
                      FramingCase{"length-list-and-field", UNFRAMED},
                      FramingCase{"length-not-a-number", UNFRAMED},
                      FramingCase{"length-signed", UNFRAMED},
                      FramingCase{"length-twice", READS},
                      FramingCase{"length-list-same", READS},
                      FramingCase{"length-list-same-and-field", READS},
                      FramingCase{"length-beside-chunked", READS},
                      FramingCase{"lengths-differ-beside-chunked", READS}));

INSTANTIATE_TEST_SUITE_P(
    Folds, Framing,
    ::testing::Values(FramingCase{"fold-content-encoding", READS},
                      FramingCase{"fold-content-encoding-tab", READS},
                      FramingCase{"fold-content-encoding-list", READS},
                      FramingCase{"fold-content-encoding-second", UNDECODABLE},
                      FramingCase{"fold-content-length", UNFRAMED},
                      FramingCase{"fold-content-length-list", UNFRAMED},
                      FramingCase{"fold-transfer-encoding", UNFRAMED},
                      FramingCase{"fold-transfer-encoding-list", UNFRAMED},
                      FramingCase{"fold-location", UNFRAMED},
                      FramingCase{"fold-other-field", READS}));

INSTANTIATE_TEST_SUITE_P(
    TransferCodings, Framing,
    ::testing::Values(FramingCase{"transfer-gzip", READS},
                      FramingCase{"transfer-x-gzip", READS},
                      FramingCase{"transfer-deflate", READS},
                      FramingCase{"transfer-gzip-two-fields", READS},
                      FramingCase{"transfer-gzip-until-close", READS},
                      FramingCase{"transfer-gzip-beside-length", UNFRAMED},
                      FramingCase{"transfer-br", UNDECODABLE},
                      FramingCase{"transfer-compress", UNDECODABLE},
                      FramingCase{"transfer-chunked-not-last", UNFRAMED},
                      FramingCase{"transfer-chunked-twice", UNFRAMED},
                      FramingCase{"transfer-and-content-coding", UNDECODABLE}));

}  // namespace
