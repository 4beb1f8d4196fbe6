/*
 * Settles where the program keeps its data, where its shipped content lies and which language it
 * uses, and supplies the file helpers the stores build on. Data and content folders are worked out
 * from environment variables on first request and cached in file-level strings, where an empty
 * string means not yet decided. The getters return references to those strings, so a later setter
 * call changes what a held reference shows. Nothing here takes a lock.
 */
#include "engine/io/Application.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/UrlOpener.h"

namespace engine {

namespace {
std::string g_dataPath;
std::string g_langCode;
bool g_langSet = false;
std::string g_contentPath;

// Turns an unset variable into "", so callers treat unset and empty alike.
std::string Env(const char* n) {
    const char* v = std::getenv(n);
    return v ? v : "";
}
}  // namespace

// create_directories also returns false when the folder already exists, so the answer comes from
// looking at the result instead.
bool MakeDirs(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return std::filesystem::is_directory(dir, ec);
}

const std::string& Application::persistentDataPath() {
    if (g_dataPath.empty()) {
        std::string d = Env("ZSHOOTER_DATA_DIR");
        if (d.empty()) {
            std::string x = Env("XDG_DATA_HOME");
            if (!x.empty()) d = x + "/zshooter";
            else {
                std::string h = Env("HOME");
                // Without HOME the path becomes relative: "./.local/share/zshooter".
                d = (h.empty() ? std::string(".") : h) + "/.local/share/zshooter";
            }
        }
        g_dataPath = d;
    }
    // Runs on every call, not just the first, so a folder deleted meanwhile or newly set is
    // created again. A failure is not reported here; it shows up when a file is written.
    MakeDirs(g_dataPath);
    return g_dataPath;
}

// An empty dir makes the next persistentDataPath call consult the environment again.
void Application::SetDataPath(const std::string& dir) { g_dataPath = dir; }

std::string Application::version() { return ZS_VERSION; }
std::string Application::productName() { return ZS_PRODUCT_NAME; }

bool Application::OpenURL(const std::string& url) {
    if (!platform::IsWebAddress(url)) return false;
    // Recorded before the opener runs, so the list also holds addresses whose opening failed.
    openedUrls.push_back(url);
    return platform::UrlOpener().Open(url);
}

void Application::SetLanguageCode(const std::string& code) {
    g_langCode = code;
    g_langSet = !code.empty();
}

const std::string& Application::systemLanguageCode() {
    // Without a set code the environment is read again on each call and g_langCode overwritten.
    if (!g_langSet) {
        std::string v;
        for (const char* n : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            v = Env(n);
            if (!v.empty()) break;
        }
        // "ru_RU.UTF-8" -> "ru"
        size_t cut = v.find_first_of("_.@");
        // With no separator cut is npos and the whole value is kept. "C.UTF-8" is cut to "C" and
        // then becomes "en".
        g_langCode = v.substr(0, cut);
        if (g_langCode == "C" || g_langCode == "POSIX" || g_langCode.empty()) g_langCode = "en";
    }
    return g_langCode;
}

SystemLanguage Application::systemLanguage() {
    const std::string& c = systemLanguageCode();
    if (c == "ru") return SystemLanguage::Russian;
    if (c == "uk") return SystemLanguage::Ukrainian;
    if (c == "be") return SystemLanguage::Belarusian;
    if (c == "en") return SystemLanguage::English;
    return SystemLanguage::Other;
}

const std::string& Application::contentPath() {
    if (g_contentPath.empty()) {
        std::string e = Env("ZSHOOTER_CONTENT_DIR");
        g_contentPath = !e.empty() ? e : std::string(ZS_SOURCE_DIR) + "/content";
    }
    return g_contentPath;
}

void Application::SetContentPath(const std::string& dir) { g_contentPath = dir; }

bool WriteFileAtomic(const std::string& path, const std::string& data, std::string* error) {
    std::string tmp = path + ".tmp" + std::to_string(::getpid());
    // The error number arrives by value because close and unlink may overwrite errno before
    // strerror uses it.
    auto fail = [&](int e, int fd) {
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        if (error) *error = std::strerror(e);
        return false;
    };
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(errno, -1);
    size_t done = 0;
    while (done < data.size()) {
        // write may accept only part: if 4 of 10 bytes go through, the next round sends 6 from
        // offset 4.
        ssize_t w = ::write(fd, data.data() + done, data.size() - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            return fail(errno, fd);
        }
        done += static_cast<size_t>(w);
    }
    // A failed flush still closes the descriptor.
    if (::fsync(fd) != 0) return fail(errno, fd);
    // Passes -1 because the descriptor must not be closed a second time.
    if (::close(fd) != 0) return fail(errno, -1);
    // Comes after fsync and close, so path switches to the new content only once that has been
    // flushed.
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail(errno, -1);
    return true;
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream ss;
    ss << f.rdbuf();
    // Checks f, not ss: inserting an empty file sets ss's fail bit, yet an empty file is a
    // successful read. out is untouched on failure.
    if (f.bad()) return false;
    out = ss.str();
    return true;
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace engine
