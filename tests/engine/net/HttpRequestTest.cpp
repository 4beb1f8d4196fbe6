/*
 * Runs HttpRequest against a local TestServer and checks what is sent, how each kind of failure is
 * reported and that transfers are given back. A request makes progress only while frames are
 * pumped, so each test keeps a TestWorld alive and calls Wait before it reads a result.
 * Http::running() counts the open transfers, and the failure and abort tests use it to show that
 * none is left behind.
 */
#include "engine/net/HttpRequest.h"

#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"
#include "support/TestServer.h"

namespace {

using engine::HttpRequest;
using testsupport::TestServer;

// The timeouts are static and shared by all requests. Setting them in a guard puts the longer ones
// back even when an ASSERT leaves the test early.
struct ShortTimeouts {
    ShortTimeouts() {
        HttpRequest::connectTimeoutMs = 1000;
        HttpRequest::totalTimeoutMs = 400;
    }
    ~ShortTimeouts() {
        HttpRequest::connectTimeoutMs = 5000;
        HttpRequest::totalTimeoutMs = 15000;
    }
};

// Assert on the return value, so that a test stops before it reads the result of an unfinished
// request.
bool Wait(const std::shared_ptr<HttpRequest>& r) {
    return testsupport::PumpUntil([&] { return r->isDone(); });
}

TEST(HttpRequest, PostSendsFieldsInOrderEncoded) {
    engine::TestWorld world;
    TestServer server;
    server.Set("/add.php", "players:added");
    engine::WWWForm form;
    form.AddField("name", "Анна & Bob");
    form.AddField("game", "levels");
    form.AddField("empty", "");
    auto r = HttpRequest::Post(server.base() + "/add.php", form);
    ASSERT_TRUE(Wait(r));
    EXPECT_EQ(r->result(), HttpRequest::Result::Success);
    EXPECT_EQ(r->text(), "players:added");
    ASSERT_EQ(server.requests().size(), 1u);
    const auto seen = server.requests()[0];
    EXPECT_EQ(seen.method, "POST");
    // Each UTF-8 byte is escaped on its own. The ampersand becomes %26, as a bare one would split
    // the field, and an empty value still sends its name.
    EXPECT_EQ(seen.body, "name=%D0%90%D0%BD%D0%BD%D0%B0%20%26%20Bob&game=levels&empty=");
    EXPECT_EQ(seen.fields, (testsupport::Fields{{"name", "Анна & Bob"}, {"game", "levels"}, {"empty", ""}}));
}

TEST(HttpRequest, GetKeepsItsQuery) {
    engine::TestWorld world;
    TestServer server;
    server.Set("/info.php", "playerInfo:hello");
    auto r = HttpRequest::Get(server.base() + "/info.php?id=7&version=0.1.0");
    ASSERT_TRUE(Wait(r));
    EXPECT_EQ(r->text(), "playerInfo:hello");
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[0].query, "id=7&version=0.1.0");
}

TEST(HttpRequest, FailuresEndAsErrors) {
    ShortTimeouts shortTimes;
    engine::TestWorld world;
    TestServer server;
    server.Set("/never", TestServer::Reply{"", 200, TestServer::Kind::Never});
    // The bytes that arrive before the cut are dropped: a failed transfer shows empty text, never
    // half a reply.
    server.Set("/cut", TestServer::Reply{std::string(4000, 'x'), 200, TestServer::Kind::CutShort});
    server.Set("/huge", std::string(10 * 1024 * 1024, 'y'));
    // One mebibyte is the largest body accepted, so the ten above must fail.
    server.Set("/limit", std::string(1024 * 1024, 'z'));
    // The server did answer, so this is a ProtocolError and the 18 characters of its body stay
    // readable.
    server.Set("/error", TestServer::Reply{"<title>500</title>", 500});
    struct Case {
        const char* path;
        HttpRequest::Result result;
        size_t textSize;
    } cases[] = {
        {"/never", HttpRequest::Result::ConnectionError, 0},
        {"/cut", HttpRequest::Result::ConnectionError, 0},
        {"/huge", HttpRequest::Result::ConnectionError, 0},
        {"/limit", HttpRequest::Result::Success, 1024 * 1024},  // exactly the cap still reads
        {"/error", HttpRequest::Result::ProtocolError, 18},
    };
    for (const auto& c : cases) {
        auto r = HttpRequest::Post(server.base() + c.path, engine::WWWForm{});
        ASSERT_TRUE(Wait(r)) << c.path;
        EXPECT_EQ(r->result(), c.result) << c.path << ": " << r->error();
        EXPECT_EQ(r->text().size(), c.textSize) << c.path;
    }
    // Failed requests must give back their transfers just as successful ones do.
    EXPECT_EQ(engine::Http::running(), 0);
}

TEST(HttpRequest, RefusedPortAndBadAddressFailAtOnceOrSoon) {
    engine::TestWorld world;
    int port = 0;
    {
        TestServer gone;  // a port that nobody listens on any more
        // Read the port before the scope ends, since the server's destructor is what frees it.
        port = gone.port();
    }
    auto refused = HttpRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/x");
    ASSERT_TRUE(Wait(refused));
    EXPECT_EQ(refused->result(), HttpRequest::Result::ConnectionError);
    auto ftp = HttpRequest::Get("ftp://127.0.0.1/x");
    ASSERT_TRUE(Wait(ftp));
    EXPECT_EQ(ftp->result(), HttpRequest::Result::ConnectionError);
    // Built already finished, so callers can treat it like any other request without pumping
    // frames.
    auto none = HttpRequest::Failed("no server");
    EXPECT_TRUE(none->isDone());
    EXPECT_TRUE(none->failed());
}

TEST(HttpRequest, AbortEndsAtOnceAndReleases) {
    engine::TestWorld world;
    TestServer server;
    server.Set("/never", TestServer::Reply{"", 200, TestServer::Kind::Never});
    auto r = HttpRequest::Get(server.base() + "/never");
    world.Step(3);
    EXPECT_FALSE(r->isDone());
    EXPECT_EQ(engine::Http::running(), 1);
    r->Abort();
    // No frame runs between Abort and this check: the result is set inside the call.
    EXPECT_EQ(r->result(), HttpRequest::Result::Aborted);
    EXPECT_EQ(engine::Http::running(), 0);
    // A request dropped while running releases its transfer too.
    auto other = HttpRequest::Get(server.base() + "/never");
    // Destroying the request has to end the transfer, as nobody is left to call Abort.
    other.reset();
    EXPECT_EQ(engine::Http::running(), 0);
}

}  // namespace
