/*
 * Finds where one HTTP request ends in a buffer that is still filling, and refuses it as early as
 * its bytes allow. Each feed() takes the whole buffer from the request's first byte, not just what
 * is new, since the positions kept between calls are offsets into it. headers() runs until the
 * blank line is found and tells a counted body from a chunked one; chunks() then walks the latter.
 * Once refused or complete, the answer stays the same.
 */
#include "dataserver/request_frame.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace quorvane::dataserver
{

namespace
{

constexpr std::string_view kCrLf = "\r\n";
// A chunk's size line: the size in hexadecimal and perhaps an extension.
constexpr size_t kMaxChunkLine = 256;

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

RequestFrame::State RequestFrame::refuse(int status, const char* why)
{
    status_ = status;
    why_ = why;
    return State::Refused;
}

RequestFrame::State RequestFrame::feed(std::string_view bytes)
{
    if (status_ != 0)
        return State::Refused;
    // end_ is at least 4 once set, so 0 can stand for not finished; bytes past the end are not
    // looked at.
    if (end_ != 0)
        return State::Complete;
    if (headerEnd_ == 0) {
        const State s = headers(bytes);
        if (s != State::Complete)
            return s;
    }
    if (chunked_)
        return chunks(bytes);
    if (bytes.size() - headerEnd_ < contentLength_)
        return State::NeedMore;
    end_ = headerEnd_ + contentLength_;
    return State::Complete;
}

// Complete here means the headers are complete.
RequestFrame::State RequestFrame::headers(std::string_view bytes)
{
    // The method, in capitals, then a space.
    for (size_t i = 0; i < bytes.size() && i < 16; ++i) {
        // Runs on each feed until the headers are whole, so a first byte that is no capital letter
        // is refused without waiting for a line end. Up to 15 letters pass, a sixteenth does not.
        const char c = bytes[i];
        if (c == ' ' && i > 0)
            break;
        if (c < 'A' || c > 'Z')
            return refuse(400, "not an HTTP request");
        if (i == 15)
            return refuse(400, "not an HTTP request");
    }
    // The blank line may be split between feeds: with 100 bytes scanned, the last three being
    // \r\n\r, the search resumes at 97 and finds it when the \n arrives.
    const size_t from = scanned_ >= 3 ? scanned_ - 3 : 0;
    const size_t blank = bytes.find("\r\n\r\n", from);
    if (blank == std::string_view::npos) {
        scanned_ = bytes.size();
        if (bytes.size() > limits_.maxHeaderBytes)
            return refuse(431, "headers too large");
        return State::NeedMore;
    }
    headerEnd_ = blank + 4;
    if (headerEnd_ > limits_.maxHeaderBytes)
        return refuse(431, "headers too large");

    bool lengthGiven = false;
    size_t lines = 0;
    // The blank line was found, so each search for a line end here succeeds; with no headers, at
    // starts at blank + 2 and the loop is skipped.
    size_t at = bytes.find(kCrLf) + 2; // after the request line
    while (at < blank + 2) {
        const size_t eol = bytes.find(kCrLf, at);
        const std::string_view line = bytes.substr(at, eol - at);
        at = eol + 2;
        if (++lines > limits_.maxHeaderLines)
            return refuse(431, "too many headers");
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0)
            return refuse(400, "a header without a name");
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = trimmed(line.substr(colon + 1));
        if (sameName(name, "Content-Length")) {
            // Eighteen digits fit an unsigned long long, so stoull cannot throw; the digit test
            // also shuts out the signs it would accept.
            if (value.empty() || value.size() > 18 ||
                !std::all_of(value.begin(), value.end(),
                             [](char c) { return c >= '0' && c <= '9'; }))
                return refuse(400, "an unreadable Content-Length");
            const size_t n = std::stoull(std::string(value));
            // The flag tells a given 0 from no length: 0 then 5 is refused, while 5 twice passes.
            if (lengthGiven && n != contentLength_)
                return refuse(400, "two Content-Length values");
            lengthGiven = true;
            contentLength_ = n;
        } else if (sameName(name, "Transfer-Encoding")) {
            if (!sameName(value, "chunked"))
                return refuse(501, "a transfer coding other than chunked");
            chunked_ = true;
        }
    }
    // Read one way by this server and another by whatever sits in front of it, such a request
    // could carry a second one inside its body.
    if (chunked_ && lengthGiven)
        return refuse(400, "a body announced both by length and in chunks");
    if (contentLength_ > limits_.maxBodyBytes)
        return refuse(413, "body over the limit");
    chunkAt_ = headerEnd_;
    return State::Complete;
}

RequestFrame::State RequestFrame::chunks(std::string_view bytes)
{
    for (;;) {
        // chunkAt_ moves only past a whole chunk or line, so after NeedMore the same size line is
        // read again and nothing is counted twice.
        const size_t eol = bytes.find(kCrLf, chunkAt_);
        if (eol == std::string_view::npos) {
            if (bytes.size() - chunkAt_ > kMaxChunkLine)
                return refuse(400, "an unreadable chunk");
            return State::NeedMore;
        }
        if (eol - chunkAt_ > kMaxChunkLine)
            return refuse(400, "an unreadable chunk");
        if (inTrailer_) {
            if (eol == chunkAt_) {
                end_ = eol + 2;
                return State::Complete;
            }
            if (++trailerLines_ > limits_.maxHeaderLines)
                return refuse(431, "too many trailers");
            chunkAt_ = eol + 2;
            continue;
        }
        std::string_view line = bytes.substr(chunkAt_, eol - chunkAt_);
        // An extension is dropped: 1a;name=x becomes 1a, which the loop below turns into 1 * 16 +
        // 10 = 26.
        line = trimmed(line.substr(0, line.find(';')));
        // Eight hexadecimal digits stay below 2^32, so with a 64-bit size_t the sums below do not
        // wrap.
        if (line.empty() || line.size() > 8)
            return refuse(line.empty() ? 400 : 413, "an unreadable or oversized chunk");
        size_t size = 0;
        for (const char c : line) {
            const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                              : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                              : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                          : -1;
            if (digit < 0)
                return refuse(400, "an unreadable chunk");
            size = size * 16 + size_t(digit);
        }
        if (size == 0) {
            inTrailer_ = true;
            chunkAt_ = eol + 2;
            continue;
        }
        // The announced size is enough to refuse, before its data has arrived.
        if (chunkBodyBytes_ + size > limits_.maxBodyBytes)
            return refuse(413, "body over the limit");
        // The framing of many small chunks could otherwise hold far more than the body.
        if (bytes.size() - headerEnd_ > 2 * limits_.maxBodyBytes + 4096)
            return refuse(413, "body over the limit");
        const size_t data = eol + 2;
        if (bytes.size() < data + size + 2)
            return State::NeedMore;
        if (bytes.substr(data + size, 2) != kCrLf)
            return refuse(400, "an unreadable chunk");
        chunkBodyBytes_ += size;
        chunkAt_ = data + size + 2;
    }
}

} // namespace quorvane::dataserver
