// Runs a piece of a test in a child process: as an ordinary user (so that file permissions hold
// even when the tests run as root), with its stderr captured and a time limit, so that a hang or
// a runaway read fails the test instead of stalling it.
#pragma once
#include <signal.h>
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

// How often text occurs in s.
inline int Occurrences(const std::string& s, const std::string& text) {
    int n = 0;
    for (size_t p = 0; (p = s.find(text, p)) != std::string::npos; p += text.size()) ++n;
    return n;
}

}  // namespace testsupport
