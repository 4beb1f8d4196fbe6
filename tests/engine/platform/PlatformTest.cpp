/*
 * Checks MD5 digests in hex form and the rules for which server address the online settings
 * accept. The address rules are tried first on their own through Accepted, then through the stored
 * settings, where Load reads a file in the persistent data folder and SetServer replaces the
 * address. The stored settings are static, so the file test calls Reset before each Load and once
 * more at the end.
 */
#include <gtest/gtest.h>

#include "engine/io/Application.h"
#include "engine/platform/Md5.h"
#include "engine/platform/ServerSettings.h"

namespace {

using engine::platform::ServerSettings;

// The digests are lower-case hex, and empty input has a digest of its own. The last input is
// outside ASCII, so its bytes must be hashed as unsigned values.
TEST(Md5, HexDigests) {
    EXPECT_EQ(engine::platform::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(engine::platform::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(engine::platform::Md5Hex("Привет"), "8a669e9418750c81ab90ae159a8ec410");
}

// Over https a host may be remote; over plain http it must be loopback. The host is compared
// whole, so 127.0.0.1.example.org does not pass for 127.0.0.1. A user name, a query, a space, a
// malformed port or an empty host is refused under either scheme.
TEST(ServerSettings, AcceptsHttpsAndLoopbackHttpOnly) {
    struct Case {
        const char* url;
        bool ok;
        const char* host;
    } cases[] = {
        {"https://scores.example.org", true, "scores.example.org"},
        {"https://Scores.Example.org:8443/zs/", true, "scores.example.org"},
        {"http://127.0.0.1:8080", true, "127.0.0.1"},
        {"http://localhost/x", true, "localhost"},
        {"http://[::1]:90", true, "[::1]"},
        {"http://scores.example.org", false, ""},
        {"http://127.0.0.1.example.org", false, ""},
        {"ftp://127.0.0.1", false, ""},
        {"https://user@example.org", false, ""},
        {"https://example.org/a?b=1", false, ""},
        {"https://exa mple.org", false, ""},
        {"https://example.org:99999x", false, ""},
        {"https://", false, ""},
        {"example.org", false, ""},
    };
    for (const auto& c : cases) {
        std::string host, why;
        EXPECT_EQ(ServerSettings::Accepted(c.url, &host, &why), c.ok) << c.url;
        // The host comes back in lower case without port or path: Scores.Example.org:8443/zs/
        // gives scores.example.org. A refused address must come with a reason instead, and its
        // host is not compared.
        if (c.ok) EXPECT_EQ(host, c.host) << c.url;
        else EXPECT_FALSE(why.empty()) << c.url;
    }
}

TEST(ServerSettings, FileThenOverride) {
    const std::string path = engine::Application::persistentDataPath() + "/" + ServerSettings::kFileName;
    ASSERT_TRUE(engine::WriteFileAtomic(path, "# online\nserver = https://scores.example.org/zs/\nhashCheck = 77\n"));
    ServerSettings::Reset();
    ServerSettings::Load();
    // The closing slash of the file's address is dropped, so Endpoint can join a name with exactly
    // one slash.
    EXPECT_EQ(ServerSettings::server(), "https://scores.example.org/zs");
    EXPECT_EQ(ServerSettings::Endpoint("list.php"), "https://scores.example.org/zs/list.php");
    EXPECT_EQ(ServerSettings::GetInt("hashCheck", 1), 77);
    EXPECT_EQ(ServerSettings::GetInt("other", 1), 1);
    EXPECT_TRUE(ServerSettings::OnServerHostHttps("https://scores.example.org/app.apk"));
    EXPECT_FALSE(ServerSettings::OnServerHostHttps("https://other.example.org/app.apk"));
    // A refused address leaves the earlier one in force, as the host check on the next line shows.
    EXPECT_FALSE(ServerSettings::SetServer("http://scores.example.org"));
    EXPECT_EQ(ServerSettings::host(), "scores.example.org");
    EXPECT_TRUE(ServerSettings::SetServer("http://127.0.0.1:4000"));
    EXPECT_EQ(ServerSettings::Endpoint("add.php"), "http://127.0.0.1:4000/add.php");
    ASSERT_TRUE(engine::WriteFileAtomic(path, "server = http://scores.example.org\n"));
    ServerSettings::Reset();
    ServerSettings::Load();
    EXPECT_EQ(ServerSettings::server(), "") << "a plain-http remote address is not used";
    // Without a server the endpoint is empty too, not a bare "/add.php".
    EXPECT_EQ(ServerSettings::Endpoint("add.php"), "");
    std::remove(path.c_str());
    ServerSettings::Reset();
}

}  // namespace
