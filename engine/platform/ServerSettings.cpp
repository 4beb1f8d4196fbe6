/*
 * Keeps one process-wide record of the server address and the other settings, filled from the
 * settings file on first use. Load and SetServer store the file's address and the override
 * separately, then Choose derives `server` and `host` from them, the override first. Accepted is
 * the single gate for addresses, and the getters make sure the file has been read before they
 * answer.
 */
#include "engine/platform/ServerSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"

namespace engine::platform {

namespace {

struct State {
    bool loaded = false;
    std::string fileServer, override_, server, host;
    std::map<std::string, std::string> values;
};

State& S() {
    static State s;
    return s;
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Expects a lower-cased host without its port, IPv6 still in brackets. The numeric form needs
// digits and exactly three dots, so a name that merely starts with "127." fails at its first
// letter.
bool Loopback(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    // 127.0.0.0/8 in dotted form.
    if (host.rfind("127.", 0) != 0) return false;
    int dots = 0;
    for (char c : host) {
        if (c == '.') ++dots;
        else if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return dots == 3;
}

// Both results are cleared first, so they agree and stay empty without an address. Trailing
// slashes go because Endpoint adds its own: a base ending in "/v1//" then ends in "/v1".
void Choose() {
    State& s = S();
    s.server.clear();
    s.host.clear();
    const std::string& pick = !s.override_.empty() ? s.override_ : s.fileServer;
    std::string host;
    if (!pick.empty() && ServerSettings::Accepted(pick, &host, nullptr)) {
        s.server = pick;
        while (!s.server.empty() && s.server.back() == '/') s.server.pop_back();
        s.host = host;
    }
}

void EnsureLoaded() {
    if (!S().loaded) ServerSettings::Load();
}

}  // namespace

// Splits the address by hand and stops at the first failed check. `why` is written only on failure
// and `hostOut` only on success; either may be null. The host comes without its port.
bool ServerSettings::Accepted(const std::string& url, std::string* hostOut, std::string* why) {
    auto fail = [&](const char* w) {
        if (why) *why = w;
        return false;
    };
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return fail("the address holds a blank or a control character");
    const size_t colon = url.find("://");
    if (colon == std::string::npos) return fail("the address has no scheme");
    const std::string scheme = Lower(url.substr(0, colon));
    const size_t hostStart = colon + 3;
    size_t hostEnd = url.find_first_of("/?#", hostStart);
    if (hostEnd == std::string::npos) hostEnd = url.size();
    if (url.find_first_of("?#", hostStart) != std::string::npos) return fail("the address has a query or fragment");
    std::string authority = url.substr(hostStart, hostEnd - hostStart);
    if (authority.find('@') != std::string::npos) return fail("the address has a user part");
    std::string host = authority;
    // A bracketed IPv6 host contains colons itself, so the port is looked for after the closing
    // bracket, and the brackets stay in the host.
    if (!host.empty() && host[0] == '[') {
        const size_t close = host.find(']');
        if (close == std::string::npos) return fail("the address has a broken host");
        const std::string rest = host.substr(close + 1);
        host = host.substr(0, close + 1);
        if (!rest.empty() && (rest[0] != ':' || rest.size() == 1)) return fail("the address has a broken port");
    } else if (size_t p = host.find(':'); p != std::string::npos) {
        const std::string port = host.substr(p + 1);
        if (port.empty() || port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }))
            return fail("the address has a broken port");
        host = host.substr(0, p);
    }
    host = Lower(host);
    if (host.empty()) return fail("the address has no host");
    if (scheme == "https") {
        // fine
    } else if (scheme == "http") {
        if (!Loopback(host)) return fail("plain http is accepted only for a loopback host");
    } else {
        return fail("the address is neither https nor http");
    }
    if (hostOut) *hostOut = host;
    return true;
}

bool ServerSettings::OnServerHostHttps(const std::string& url) {
    std::string h;
    if (host().empty() || !Accepted(url, &h, nullptr)) return false;
    // Accepted also lets http through for a loopback host, so the eight characters of the scheme
    // are tested here. Ports are not compared.
    return Lower(url.substr(0, 8)) == "https://" && h == host();
}

void ServerSettings::Load() {
    State& s = S();
    // Set before reading, so EnsureLoaded does not try a missing file again.
    s.loaded = true;
    s.fileServer.clear();
    s.values.clear();
    std::string text;
    const std::string path = Application::persistentDataPath() + "/" + kFileName;
    if (ReadFile(path, text)) {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            // Cuts at the first "#" wherever it stands, even inside a value. The first "=" then
            // splits the line, so a value may hold further ones.
            const size_t hash = line.find('#');
            if (hash != std::string::npos) line.erase(hash);
            const size_t eq = line.find('=');
            if (eq == std::string::npos) continue;
            const std::string key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
            if (key.empty()) continue;
            if (key == "server") {
                std::string why;
                // The last accepted server line wins; a refused one is reported and leaves an
                // earlier one in place.
                if (Accepted(value, nullptr, &why)) s.fileServer = value;
                else std::fprintf(stderr, "%s: server address not used: %s\n", path.c_str(), why.c_str());
            } else {
                s.values[key] = value;
            }
        }
    }
    Choose();
}

bool ServerSettings::SetServer(const std::string& url, std::string* why) {
    if (!Accepted(url, nullptr, why)) return false;
    EnsureLoaded();
    S().override_ = url;
    Choose();
    return true;
}

void ServerSettings::Reset() {
    State& s = S();
    s = State{};
    // Marked as loaded so that getters after a Reset give empty results and defaults instead of
    // reading the file; it takes a call to Load to read it again.
    s.loaded = true;
}

const std::string& ServerSettings::server() {
    EnsureLoaded();
    return S().server;
}

std::string ServerSettings::host() {
    EnsureLoaded();
    return S().host;
}

std::string ServerSettings::Endpoint(const std::string& path) {
    const std::string& base = server();
    if (base.empty()) return "";
    return base + "/" + path;
}

// A key written with nothing after its "=" is found and gives the empty value, not `def`.
std::string ServerSettings::Get(const std::string& key, const std::string& def) {
    EnsureLoaded();
    auto it = S().values.find(key);
    return it == S().values.end() ? def : it->second;
}

int ServerSettings::GetInt(const std::string& key, int def) {
    int v = 0;
    return ParseInt(Get(key, ""), v) ? v : def;
}

}  // namespace engine::platform
