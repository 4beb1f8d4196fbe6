// Where the online services live: one base address, read from the settings file "server.txt"
// in the data folder ("server = https://host/path"; "#" starts a comment; other "key = value"
// lines are settings the callers read) and overridable with `--server URL`. Endpoints are fixed
// paths below the base. Addresses are https; plain http is accepted only for a loopback host
// (tests and local servers). With no accepted address there is no server: Endpoint gives "".
#pragma once
#include <map>
#include <string>

namespace engine::platform {

struct ServerSettings {
    static constexpr const char* kFileName = "server.txt";

    // Reads the settings file of the data folder again (an override set by SetServer stays).
    static void Load();
    // The `--server` override; false (and nothing changed) when the address is not accepted.
    static bool SetServer(const std::string& url, std::string* why = nullptr);
    // Forgets the file and the override (tests).
    static void Reset();

    // "" when no address is set.
    static const std::string& server();
    static std::string host();
    // base + "/" + path, or "" without a server.
    static std::string Endpoint(const std::string& path);
    // A further setting of the file, or `def`.
    static std::string Get(const std::string& key, const std::string& def);
    static int GetInt(const std::string& key, int def);

    // Whether `url` may be used as an address: https, or http to a loopback host; no user part,
    // no blanks or control characters. `host` receives the lower-cased host.
    static bool Accepted(const std::string& url, std::string* host, std::string* why);
    // An https address on the configured server's host (false without a server).
    static bool OnServerHostHttps(const std::string& url);
};

}  // namespace engine::platform
