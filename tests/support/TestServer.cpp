/*
 * Runs an HTTP server on its own thread, so a test can talk to it over a real socket while the
 * test's thread steps the engine. Each GET or POST goes through one handler, which records the
 * request, looks up the reply set for its path and then sends, holds back or truncates it. The
 * recorded requests and the replies are shared between threads under one mutex. A test sets its
 * replies before the game asks for them, pumps frames until the answer has arrived, then inspects
 * what was recorded.
 */
#include "support/TestServer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/Engine.h"

namespace testsupport {

namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Decode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            // A malformed escape is kept as it stands: "%4" or "%zz" comes out unchanged, while
            // "%20" gives 2 * 16 + 0 = 32, a blank.
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && Hex(s[i + 1]) >= 0 && Hex(s[i + 2]) >= 0) {
            out += static_cast<char>(Hex(s[i + 1]) * 16 + Hex(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

Fields DecodeForm(const std::string& text) {
    Fields out;
    size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        size_t amp = text.find('&', start);
        if (amp == std::string::npos) amp = text.size();
        // Splitting comes before decoding, so an escaped "%26" or "%3D" stays inside its value.
        // Only the first "=" divides: "a=b=c" gives {"a","b=c"}.
        const std::string pair = text.substr(start, amp - start);
        const size_t eq = pair.find('=');
        if (eq == std::string::npos) out.emplace_back(Decode(pair), "");
        else out.emplace_back(Decode(pair.substr(0, eq)), Decode(pair.substr(eq + 1)));
        start = amp + 1;
        if (amp == text.size()) break;
    }
    return out;
}

struct TestServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::atomic<bool> stopping{false};
    mutable std::mutex mutex;
    std::map<std::string, Reply> replies;
    std::vector<Seen> seen;

    void Handle(const httplib::Request& req, httplib::Response& res) {
        Reply reply{"", 404};
        {
            // The lock ends before any waiting or sending, so a held-back reply doesn't block
            // Set() or requests().
            std::lock_guard<std::mutex> lock(mutex);
            Seen s{req.method, req.path, "", req.body, {}};
            if (req.method == "GET") {
                const size_t q = req.target.find('?');
                if (q != std::string::npos) s.query = req.target.substr(q + 1);
                s.fields = DecodeForm(s.query);
            } else {
                s.fields = DecodeForm(req.body);
            }
            seen.push_back(std::move(s));
            auto it = replies.find(req.path);
            if (it != replies.end()) reply = it->second;
        }
        if (reply.kind == Kind::Never) {
            // Holds the reply back until the server stops (bounded, so a stuck test still ends).
            for (int i = 0; i < 1000 && !stopping; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            res.status = 200;
            return;
        }
        res.status = reply.status;
        if (reply.kind == Kind::CutShort) {
            // Promises the whole text, sends half of it and closes.
            const std::string body = reply.body;
            // The provider runs after Handle has returned, so it owns a copy of the text. With 10
            // bytes, the first call sends 5; the next has offset 5 and returns false, which ends
            // the connection early.
            res.set_content_provider(body.size(), "text/plain", [body](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset >= body.size() / 2) return false;
                sink.write(body.data(), body.size() / 2);
                return true;
            });
            return;
        }
        res.set_content(reply.body, "text/html; charset=utf-8");
    }
};

TestServer::TestServer() : impl_(std::make_unique<Impl>()) {
    Impl* i = impl_.get();
    auto h = [i](const httplib::Request& req, httplib::Response& res) { i->Handle(req, res); };
    i->server.Get(".*", h);
    i->server.Post(".*", h);
    i->server.set_keep_alive_max_count(1);
    // Binding here, before the thread starts, makes the port known once the constructor returns.
    i->port = i->server.bind_to_any_port("127.0.0.1");
    i->thread = std::thread([i] { i->server.listen_after_bind(); });
    for (int k = 0; k < 500 && !i->server.is_running(); ++k) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

TestServer::~TestServer() {
    // Set before stop() so a held-back reply leaves its loop; the join must finish before impl_ is
    // freed, since the handlers use a raw pointer to it.
    impl_->stopping = true;
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

int TestServer::port() const { return impl_->port; }
std::string TestServer::base() const { return "http://127.0.0.1:" + std::to_string(impl_->port); }

void TestServer::Set(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->replies[path] = std::move(reply);
}

std::vector<TestServer::Seen> TestServer::requests() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->seen;
}

bool PumpUntil(const std::function<bool()>& done, int maxFrames) {
    for (int f = 0; f < maxFrames; ++f) {
        if (done()) return true;
        engine::Engine::Get().Frame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Checks once more, so a condition met by the last frame still counts.
    return done();
}

}  // namespace testsupport
