// Runs a piece of a test in a child process: as an ordinary user (so that file permissions hold
// even when the tests run as root), with its stderr captured and a time limit, so that a hang or
// a runaway read fails the test instead of stalling it.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace testsupport {

struct ChildResult {
    int exitCode = -1;  // 128 + signal when killed
    std::string err;
};

// The user the child runs as when the tests run as root.
constexpr uid_t kOrdinaryUser = 65534;

inline ChildResult RunInChild(const std::function<int()>& body, bool asOrdinaryUser, unsigned seconds = 20) {
    int err[2];
    if (::pipe(err) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(err[0]);
        ::dup2(err[1], 2);
        ::alarm(seconds);
        if (asOrdinaryUser && ::geteuid() == 0 && (::setgid(kOrdinaryUser) != 0 || ::setuid(kOrdinaryUser) != 0))
            ::_exit(101);
        ::_exit(body());
    }
    ::close(err[1]);
    ChildResult r;
    char buf[4096];
    for (ssize_t n; (n = ::read(err[0], buf, sizeof buf)) > 0;) r.err.append(buf, static_cast<size_t>(n));
    ::close(err[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

// A child killed in the middle of a file write: the child runs body once the temporary file
// it will write (tmpOf(its pid)) is a pipe that is read only a little, so the write blocks with
// part of the new file out; then it is killed. The pipe is left behind, as a killed write
// leaves its temporary file.
struct MidWriteKill {
    std::string tmp;
    bool wrote = false;   // the child began writing the temporary file
    bool killed = false;  // it was still writing when killed
};

inline MidWriteKill KillMidWrite(const std::function<void()>& body, const std::function<std::string(pid_t)>& tmpOf) {
    MidWriteKill r;
    int go[2];
    if (::pipe(go) != 0) return r;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(go[1]);
        char c;
        if (::read(go[0], &c, 1) != 1) ::_exit(3);
        body();
        ::_exit(0);
    }
    ::close(go[0]);
    r.tmp = tmpOf(pid);
    const int fd = ::mkfifo(r.tmp.c_str(), 0644) == 0 ? ::open(r.tmp.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    if (fd >= 0 && ::write(go[1], "x", 1) == 1) {
        pollfd p{fd, POLLIN, 0};
        char buf[4096];
        r.wrote = ::poll(&p, 1, 30000) == 1 && (p.revents & POLLIN) && ::read(fd, buf, sizeof buf) > 0;
    }
    ::close(go[1]);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (fd >= 0) ::close(fd);
    r.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return r;
}

// How often text occurs in s.
inline int Occurrences(const std::string& s, const std::string& text) {
    int n = 0;
    for (size_t p = 0; (p = s.find(text, p)) != std::string::npos; p += text.size()) ++n;
    return n;
}

}  // namespace testsupport
