// A highscore server for tests: cpp-httplib on a loopback port, started by the constructor and
// stopped by the destructor. Each path answers with a set reply (text, status, a reply that never
// comes, one cut short); every request is recorded with its fields in the order they came.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

using Fields = std::vector<std::pair<std::string, std::string>>;

// "a=1&b=x%20y" -> {{"a","1"},{"b","x y"}} ("+" reads as a blank).
Fields DecodeForm(const std::string& text);

class TestServer {
public:
    enum class Kind { Normal, Never, CutShort };
    struct Reply {
        std::string body;
        int status = 200;
        Kind kind = Kind::Normal;
    };
    struct Seen {
        std::string method, path, query, body;
        Fields fields;  // the form of a post, or the query of a get
    };

    TestServer();
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int port() const;
    std::string base() const;  // "http://127.0.0.1:PORT"
    void Set(const std::string& path, Reply reply);
    void Set(const std::string& path, const std::string& body) { Set(path, Reply{body}); }
    std::vector<Seen> requests() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Steps frames (with a short real pause between them, so the server thread runs) until `done`
// holds or `maxFrames` frames passed; true when it held.
bool PumpUntil(const std::function<bool()>& done, int maxFrames = 4000);

}  // namespace testsupport
