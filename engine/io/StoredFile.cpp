#include "engine/io/StoredFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

std::string ErrnoText(int e) { return std::strerror(e); }

StoredFileRead Status(StoredFileStatus s, std::string reason) { return {s, std::move(reason)}; }

}  // namespace

StoredFileRead ReadStoredFile(const std::string& path, size_t maxBytes, std::string& out) {
    out.clear();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        const int e = errno;
        struct stat link {};
        // A dangling link stores nothing; anything else that is there but cannot be looked at
        // (a folder without permission, a loop of links) must not be replaced blindly.
        if (e == ENOENT && ::lstat(path.c_str(), &link) != 0) return Status(StoredFileStatus::Missing, "");
        if (e == ENOENT && S_ISLNK(link.st_mode)) return Status(StoredFileStatus::Missing, "");
        return Status(StoredFileStatus::Unreadable, ErrnoText(e));
    }
    if (!S_ISREG(st.st_mode)) return Status(StoredFileStatus::Unreadable, "not a regular file");
    if (static_cast<unsigned long long>(st.st_size) > maxBytes)
        return Status(StoredFileStatus::TooLarge, "larger than " + std::to_string(maxBytes) + " bytes");

    // Not blocking, in case the regular file was swapped for a FIFO since the look above.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return Status(StoredFileStatus::Unreadable, ErrnoText(errno));
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Status(StoredFileStatus::Unreadable, "not a regular file");
    }
    // Room for one byte past the size: a file that grew while being read is noticed.
    out.resize(static_cast<size_t>(st.st_size) + 1);
    size_t done = 0;
    for (;;) {
        if (done == out.size()) {
            if (done > maxBytes) {
                ::close(fd);
                out.clear();
                return Status(StoredFileStatus::TooLarge, "larger than " + std::to_string(maxBytes) + " bytes");
            }
            out.resize(std::min(out.size() * 2, maxBytes + 1));
        }
        const ssize_t got = ::read(fd, out.data() + done, out.size() - done);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            out.clear();
            return Status(StoredFileStatus::Unreadable, ErrnoText(e));
        }
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    ::close(fd);
    out.resize(done);  // a file that shrank while being read
    return Status(StoredFileStatus::Ok, "");
}

bool KeepAside(const std::string& path, std::string* error) {
    namespace fs = std::filesystem;
    const std::string bad = KeptAsidePath(path);
    const std::string tmp = bad + ".tmp" + std::to_string(::getpid());
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    ::unlink(tmp.c_str());
    // A second name for the same bytes costs nothing; where the file system has no links, a copy.
    bool made = ::link(path.c_str(), tmp.c_str()) == 0;
    if (!made) {
        std::error_code ec;
        made = fs::copy_file(path, tmp, fs::copy_options::overwrite_existing, ec);
        if (!made && error) *error = ec.message();
    }
    if (made && ::rename(tmp.c_str(), bad.c_str()) == 0) return true;
    if (made && error) *error = ErrnoText(errno);
    ::unlink(tmp.c_str());
    return false;
}

void RemoveStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path p(path);
    const std::string prefix = p.filename().string() + ".tmp";
    std::error_code ec;
    fs::directory_iterator it(p.parent_path().empty() ? fs::path(".") : p.parent_path(), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.size() > prefix.size() + 9 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        long pid = 0;
        bool digits = true;
        for (size_t i = prefix.size(); i < name.size() && digits; ++i) {
            digits = name[i] >= '0' && name[i] <= '9';
            pid = pid * 10 + (name[i] - '0');
        }
        if (!digits || pid <= 0) continue;
        // A write of a running process (another game sharing the folder) is left alone; this
        // process writes nothing while it loads, so a file of its own number is an old one.
        const bool running = pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
        if (!running) ::unlink(it->path().c_str());
    }
}

void ReportStoreProblem(const std::string& text) {
    std::fprintf(stderr, "zshooter: %s\n", text.c_str());
    std::fflush(stderr);
}

}  // namespace engine
