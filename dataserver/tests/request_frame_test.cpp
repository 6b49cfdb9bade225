// Where a request ends, and which requests are refused before a serving thread sees them.
#include "dataserver/request_frame.h"

#include <gtest/gtest.h>
#include <string>

using quorvane::dataserver::RequestFrame;

namespace
{

RequestFrame::Limits limits()
{
    RequestFrame::Limits l;
    l.maxBodyBytes = 1000;
    l.maxHeaderBytes = 4096;
    l.maxHeaderLines = 20;
    return l;
}

struct Case {
    const char* name;
    std::string bytes;
    RequestFrame::State state;
    int statusOrSize; // the status of a refusal, the size of a complete request
};

std::string head(const std::string& headers)
{
    return "POST /q HTTP/1.1\r\nHost: x\r\n" + headers + "\r\n";
}

std::string manyHeaders(int n)
{
    std::string h;
    for (int i = 0; i < n; ++i)
        h += "X-" + std::to_string(i) + ": y\r\n";
    return h;
}

class Frames : public ::testing::TestWithParam<Case>
{
};

} // namespace

TEST_P(Frames, EndOrRefusal)
{
    const Case& c = GetParam();
    // Whole, and again byte by byte as a client that writes one byte at a time sends it.
    for (const bool oneByOne : {false, true}) {
        RequestFrame frame(limits());
        RequestFrame::State state = RequestFrame::State::NeedMore;
        for (size_t n = oneByOne ? 1 : c.bytes.size(); n <= c.bytes.size(); ++n) {
            state = frame.feed(std::string_view(c.bytes).substr(0, n));
            if (state != RequestFrame::State::NeedMore)
                break;
        }
        EXPECT_EQ(state, c.state) << (oneByOne ? "byte by byte" : "whole");
        if (state == RequestFrame::State::Complete) {
            EXPECT_EQ(int(frame.size()), c.statusOrSize);
        } else if (state == RequestFrame::State::Refused) {
            EXPECT_EQ(frame.status(), c.statusOrSize) << frame.why();
        }
    }
}

const std::string kLength = head("Content-Length: 5\r\n");
const std::string kChunked = head("Transfer-Encoding: chunked\r\n");

INSTANTIATE_TEST_SUITE_P(
    Requests, Frames,
    ::testing::Values(
        Case{"NoBody", head(""), RequestFrame::State::Complete, int(head("").size())},
        Case{"Length", kLength + "abcde", RequestFrame::State::Complete, int(kLength.size()) + 5},
        // The next request's bytes are not this one's.
        Case{"LengthThenNext", kLength + "abcdePOST", RequestFrame::State::Complete,
             int(kLength.size()) + 5},
        Case{"LengthShort", kLength + "abc", RequestFrame::State::NeedMore, 0},
        Case{"Chunked", kChunked + "3\r\nabc\r\n2;x=y\r\nde\r\n0\r\n\r\n",
             RequestFrame::State::Complete, int(kChunked.size()) + 24},
        Case{"ChunkedWithTrailer", kChunked + "1\r\na\r\n0\r\nT: v\r\n\r\n",
             RequestFrame::State::Complete, int(kChunked.size()) + 17},
        Case{"ChunkedUnfinished", kChunked + "3\r\nabc\r\n", RequestFrame::State::NeedMore, 0},
        Case{"ChunkedOverTheLimit", kChunked + "3e8\r\n" + std::string(1000, 'z') + "\r\n1\r\nz",
             RequestFrame::State::Refused, 413},
        Case{"OneHugeChunk", kChunked + "20000000\r\nzz", RequestFrame::State::Refused, 413},
        Case{"LengthOverTheLimit", head("Content-Length: 1001\r\n"), RequestFrame::State::Refused,
             413},
        Case{"LengthZeroAndChunks",
             head("Content-Length: 0\r\nTransfer-Encoding: chunked\r\n") + "3\r\nabc\r\n0\r\n\r\n",
             RequestFrame::State::Refused, 400},
        Case{"TwoLengths", head("Content-Length: 1\r\nContent-Length: 2\r\n") + "ab",
             RequestFrame::State::Refused, 400},
        Case{"LengthNotANumber", head("Content-Length: -1\r\n"), RequestFrame::State::Refused, 400},
        Case{"OtherCoding", head("Transfer-Encoding: gzip\r\n"), RequestFrame::State::Refused, 501},
        Case{"BadChunkSize", kChunked + "zz\r\n", RequestFrame::State::Refused, 400},
        Case{"TenThousandHeaders", head(manyHeaders(10000)), RequestFrame::State::Refused, 431},
        Case{"TooManyShortHeaders", head(manyHeaders(21)), RequestFrame::State::Refused, 431},
        Case{"EndlessHeaderLine", "POST /q HTTP/1.1\r\nX: " + std::string(5000, 'a'),
             RequestFrame::State::Refused, 431},
        Case{"TlsHelloOnThePlainPort", std::string("\x16\x03\x01\x02\x00\x01", 6),
             RequestFrame::State::Refused, 400},
        Case{"Noise", std::string("get / HTTP/1.1\r\n\r\n"), RequestFrame::State::Refused, 400}),
    [](const auto& info) { return std::string(info.param.name); });
