/*
 * Runs HTTP exchanges on one shared libcurl multi handle. Post and Get create a request, and Start
 * attaches its easy handle to the multi and lists the request as running. Poll moves the transfers
 * on and hands each ended one to Finish, which sets the result and calls Release. The running list
 * holds plain pointers, so Release, also reached from Abort and the destructor, takes the request
 * off it. Nothing here locks, so these calls belong on one thread.
 */
#include "engine/net/HttpRequest.h"

#include <curl/curl.h>

#include <algorithm>

namespace engine {

namespace {

struct Multi {
    // Null if libcurl can't create one; Start then ends requests at once and Poll does nothing.
    CURLM* handle = nullptr;
    std::vector<HttpRequest*> running;
    Multi() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        handle = curl_multi_init();
    }
    ~Multi() {
        // Requests still held elsewhere release their transfers on their own; the multi goes last.
        if (handle) curl_multi_cleanup(handle);
    }
};

// Built on first use. Start calls this before curl_easy_init, so the global initialisation comes
// first.
Multi& M() {
    static Multi m;
    return m;
}

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

std::string UrlEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // Read as unsigned, so a byte above 127 gives a valid index into hex. UTF-8 text is encoded
    // byte by byte, and a space (0x20) becomes %20.
    for (unsigned char c : text) {
        if (Unreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string WWWForm::Encode() const {
    std::string out;
    for (auto& [k, v] : fields_) {
        // A pair adds at least "=", so an empty out means this is the first field.
        if (!out.empty()) out += '&';
        out += UrlEncode(k) + "=" + UrlEncode(v);
    }
    return out;
}

std::shared_ptr<HttpRequest> HttpRequest::Post(const std::string& url, const WWWForm& form) {
    // Not make_shared, which can't reach the private constructor.
    std::shared_ptr<HttpRequest> r(new HttpRequest);
    std::string body = form.Encode();
    r->Start(url, &body);
    return r;
}

std::shared_ptr<HttpRequest> HttpRequest::Get(const std::string& url) {
    std::shared_ptr<HttpRequest> r(new HttpRequest);
    r->Start(url, nullptr);
    return r;
}

std::shared_ptr<HttpRequest> HttpRequest::Failed(const std::string& why) {
    std::shared_ptr<HttpRequest> r(new HttpRequest);
    r->result_ = Result::ConnectionError;
    r->error_ = why;
    return r;
}

HttpRequest::~HttpRequest() { Release(); }

void HttpRequest::Start(const std::string& url, const std::string* postBody) {
    url_ = url;
    Multi& m = M();
    CURL* e = m.handle ? curl_easy_init() : nullptr;
    if (!e) {
        result_ = Result::ConnectionError;
        error_ = "no transfer";
        return;
    }
    easy_ = e;
    curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);  // nothing stays open between exchanges
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, totalTimeoutMs);
    // Ends the transfer early when the server announces its size; OnData catches replies of
    // unannounced length.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxReplyBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpRequest::OnData);
    // libcurl keeps this raw pointer while the transfer exists, so the request must not move and
    // has to release the transfer before it dies.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_PRIVATE, this);
    if (postBody) {
        // libcurl doesn't copy POSTFIELDS, so the body must live in a member until the transfer
        // ends.
        postBody_ = *postBody;
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, postBody_.c_str());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody_.size()));
    }
    if (curl_multi_add_handle(m.handle, e) != CURLM_OK) {
        // Never attached, so it is freed here; a null easy_ makes Release skip it.
        curl_easy_cleanup(e);
        easy_ = nullptr;
        result_ = Result::ConnectionError;
        error_ = "the transfer could not start";
        return;
    }
    m.running.push_back(this);
    // Starts connecting now; never waits.
    int still = 0;
    // Even if the transfer ends in this call, its message waits for Poll, which sets the result.
    curl_multi_perform(m.handle, &still);
}

// Called once per chunk, so the limit is checked against what has already arrived.
size_t HttpRequest::OnData(char* data, size_t size, size_t n, void* self) {
    auto* r = static_cast<HttpRequest*>(self);
    const size_t len = size * n;
    if (r->body_.size() + len > maxReplyBytes) {
        r->overflow_ = true;
        return 0;  // ends the transfer as a write error
    }
    r->body_.append(data, len);
    return len;
}

void HttpRequest::Finish(int code) {
    if (!easy_) return;
    // Read before Release frees the handle.
    curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_RESPONSE_CODE, &status_);
    // Tested first, since an overflow stopped by OnData would otherwise be reported as a plain
    // write error.
    if (overflow_ || code == CURLE_FILESIZE_EXCEEDED) {
        result_ = Result::ConnectionError;
        error_ = "the reply is too long";
        body_.clear();
    } else if (code != CURLE_OK) {
        result_ = Result::ConnectionError;
        error_ = curl_easy_strerror(static_cast<CURLcode>(code));
        body_.clear();
    } else if (status_ >= 400) {
        result_ = Result::ProtocolError;
        // The body is kept here, unlike on transport errors, so callers can read the server's
        // message.
        error_ = "HTTP " + std::to_string(status_);
    } else {
        // Includes 3xx replies, because redirects aren't followed.
        result_ = Result::Success;
    }
    Release();
}

void HttpRequest::Release() {
    // Makes a second call harmless: Finish releases, and the destructor calls this again.
    if (!easy_) return;
    Multi& m = M();
    // Detached before it is cleaned up, the order libcurl requires.
    curl_multi_remove_handle(m.handle, static_cast<CURL*>(easy_));
    curl_easy_cleanup(static_cast<CURL*>(easy_));
    easy_ = nullptr;
    m.running.erase(std::remove(m.running.begin(), m.running.end(), this), m.running.end());
}

void HttpRequest::Abort() {
    // An ended request keeps its result and text.
    if (isDone()) return;
    Release();
    result_ = Result::Aborted;
    error_ = "aborted";
    body_.clear();
}

void Http::Poll() {
    Multi& m = M();
    if (!m.handle || m.running.empty()) return;
    int still = 0;
    curl_multi_perform(m.handle, &still);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m.handle, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        HttpRequest* r = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &r);
        // The message is read before the handle goes; Finish removes it.
        const int code = msg->data.result;
        if (r && std::find(m.running.begin(), m.running.end(), r) != m.running.end()) r->Finish(code);
    }
}

int Http::running() { return static_cast<int>(M().running.size()); }

void Http::AbortAll() {
    // A copy, because Abort erases from the running list.
    auto list = M().running;
    for (HttpRequest* r : list) r->Abort();
}

}  // namespace engine
