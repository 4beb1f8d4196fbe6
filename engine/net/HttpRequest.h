// HTTP exchanges that never block a frame: a form post with ordered URL-encoded fields or a GET
// with an encoded query runs on one shared libcurl multi handle, which the main loop polls once
// per frame (Http::Poll, installed as a frame hook). A timed sequence waits for `isDone()`.
//
// Every exchange has a connect time-out (5 s) and a whole-exchange time-out (15 s); a reply
// longer than 1 MiB ends as a connection error; certificates are verified; only http and https
// are spoken and redirects are not followed. Abort() ends an exchange at once; the request
// releases its transfer when it ends or is destroyed.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Ordered form fields, sent as key=value pairs joined with "&".
class WWWForm {
public:
    void AddField(const std::string& key, const std::string& value) { fields_.emplace_back(key, value); }
    void AddField(const std::string& key, int value) { AddField(key, std::to_string(value)); }
    const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
    // "a=1&b=x%20y", every byte outside A-Z a-z 0-9 - . _ ~ percent-encoded.
    std::string Encode() const;

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

std::string UrlEncode(const std::string& text);

class HttpRequest {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, Aborted };

    // Limits of every exchange; tests shorten the time-outs.
    static inline long connectTimeoutMs = 5000;
    static inline long totalTimeoutMs = 15000;
    static inline size_t maxReplyBytes = 1024 * 1024;

    // Starts the exchange at once; an address that cannot be sent ends it as a connection error.
    static std::shared_ptr<HttpRequest> Post(const std::string& url, const WWWForm& form);
    static std::shared_ptr<HttpRequest> Get(const std::string& url);
    // An exchange that has already ended as a connection error (no server address set).
    static std::shared_ptr<HttpRequest> Failed(const std::string& why);

    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool isDone() const { return result_ != Result::InProgress; }
    Result result() const { return result_; }
    // Transport failed or the server answered with an HTTP error status.
    bool failed() const { return result_ != Result::Success; }
    long responseCode() const { return status_; }
    const std::string& text() const { return body_; }
    const std::string& error() const { return error_; }
    const std::string& url() const { return url_; }
    const std::string& postBody() const { return postBody_; }

    void Abort();

private:
    friend struct Http;
    HttpRequest() = default;
    void Start(const std::string& url, const std::string* postBody);
    void Finish(int curlCode);
    void Release();
    static size_t OnData(char* data, size_t size, size_t n, void* self);

    void* easy_ = nullptr;
    Result result_ = Result::InProgress;
    long status_ = 0;
    std::string url_, postBody_, body_, error_;
    bool overflow_ = false;
};

struct Http {
    // Advances every running exchange without waiting; ended ones are released.
    static void Poll();
    static int running();
    // Aborts every running exchange (a test's or the process's end).
    static void AbortAll();
};

}  // namespace engine
