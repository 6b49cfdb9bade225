#pragma once

#include <cstddef>
#include <string_view>

namespace quorvane::dataserver
{

// Finds where one HTTP/1.1 request ends in the bytes received so far, so that a serving thread
// is given only complete requests, and refuses a request as soon as its bytes show it cannot be
// served: a first byte that starts no method (a TLS hello on the plain port, noise), headers
// beyond their bounds, a body over the limit whether announced by Content-Length or sent in
// chunks, a body announced both ways.
class RequestFrame
{
public:
    struct Limits {
        size_t maxHeaderBytes = 32 * 1024;
        size_t maxHeaderLines = 100;
        size_t maxBodyBytes = 16 * 1024 * 1024;
    };
    enum class State { NeedMore, Complete, Refused };

    explicit RequestFrame(Limits limits) : limits_(limits) {}

    // Looks at the bytes of the connection from the request's first byte on (each call with all
    // of them, the earlier ones unchanged). When Complete, size() is the request's length (the
    // bytes after it belong to the next request); when Refused, status() the HTTP status to
    // answer with.
    State feed(std::string_view bytes);
    size_t size() const { return end_; }
    int status() const { return status_; }
    // The refusal in a few words, for the log.
    const char* why() const { return why_; }

private:
    State refuse(int status, const char* why);
    State headers(std::string_view bytes);
    State chunks(std::string_view bytes);

    Limits limits_;
    size_t headerEnd_ = 0; // after the blank line, 0 until it arrived
    size_t scanned_ = 0;   // where the search for the blank line goes on
    bool chunked_ = false;
    size_t contentLength_ = 0;
    size_t chunkAt_ = 0;        // the next chunk's size line
    size_t chunkBodyBytes_ = 0; // the chunks' data so far
    bool inTrailer_ = false;
    size_t trailerLines_ = 0;
    size_t end_ = 0;
    int status_ = 0;
    const char* why_ = "";
};

} // namespace quorvane::dataserver
