/*
 * Turns argv into an Options value, prints the help text and tests whether screenshot paths can be
 * written. ParseFlags looks up each argument in the table behind Flags(), takes the next argument
 * as its value when the row names one, and runs the row's apply; the first failure ends parsing.
 * Usage walks the same rows, so a new row shows up in the help by itself. The two CanWrite
 * functions do touch the disk: they create missing folders, and the file test also creates and
 * removes a file.
 */
#include "app/Flags.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <functional>

namespace app {

namespace {

// Plain decimal digits only (no sign, no blanks) within [lo, hi]; an overflow is out of range.
bool ParseWhole(const std::string& s, unsigned long long lo, unsigned long long hi, unsigned long long& out) {
    // The largest unsigned long long, 18446744073709551615, has 20 digits. Longer text is refused
    // even when it is only leading zeros.
    if (s.empty() || s.size() > 20) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    unsigned long long v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // Twenty digits can still overflow, as 99999999999999999999 does; from_chars then reports an
    // error. On any failure out keeps its old value.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

// A flag's check and effect: "" when the value was taken, else what is wrong with it.
using Apply = std::function<std::string(Options&, const std::string&)>;

struct Flag {
    const char* name;
    const char* value;  // nullptr: the flag takes no value
    const char* help;
    Apply apply;
};

// The text returned is the middle of a message that ParseFlags completes: "--frames" with 0 gives
// "--frames wants a whole number from 1 to 100000000, not 0". hi must fit an int because of the
// cast below.
std::string Whole(const std::string& v, unsigned long long lo, unsigned long long hi, int& out) {
    unsigned long long n = 0;
    if (!ParseWhole(v, lo, hi, n))
        return "wants a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    out = static_cast<int>(n);
    return "";
}

// Built on the first call and constant afterwards, so ParseFlags can keep a pointer to a row.
const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        {"--headless", nullptr, "run without a window (the default when no display exists)",
         [](Options& o, const std::string&) {
             o.headless = true;
             return std::string();
         }},
        {"--frames", "N", "stop after N frames (headless default: 600)",
         [](Options& o, const std::string& v) { return Whole(v, 1, 100000000, o.frames); }},
        {"--screenshot", "PATH",
         "write a PNG screenshot; repeatable, the shots are spread evenly\n"
         "over the run with the last at the end; a PATH ending in '/'\n"
         "is a folder that gets a shot every --screenshot-every frames",
         [](Options& o, const std::string& v) {
             std::error_code ec;
             // back() needs a non-empty value, which ParseFlags ensures before calling apply. A
             // path that does not exist and has no final '/' counts as a file. Files add up over
             // repeated flags, while a later folder replaces the earlier one.
             if (v.back() == '/' || std::filesystem::is_directory(v, ec)) o.screenshotDir = v;
             else o.screenshots.push_back(v);
             return std::string();
         }},
        {"--screenshot-dir", "DIR", "write screenshots into DIR ...",
         [](Options& o, const std::string& v) {
             o.screenshotDir = v;
             return std::string();
         }},
        {"--screenshot-every", "N",
         "... every N frames (default 60)\n"
         "Headless runs without any of these write a few shots into\n"
         "./screenshots/.",
         [](Options& o, const std::string& v) { return Whole(v, 1, 100000000, o.screenshotEvery); }},
        {"--scene", "NAME", "start in the named scene",
         [](Options& o, const std::string& v) {
             o.scene = v;
             return std::string();
         }},
        {"--seed", "N", "seed of the random numbers (default 1)",
         [](Options& o, const std::string& v) {
             unsigned long long n = 0;
             if (!ParseWhole(v, 0, 4294967295ULL, n)) return std::string("wants a whole number from 0 to 4294967295");
             o.seed = static_cast<unsigned>(n);
             return std::string();
         }},
        {"--data-dir", "DIR", "folder of saves and preferences",
         [](Options& o, const std::string& v) {
             o.dataDir = v;
             return std::string();
         }},
        {"--language", "CODE", "language code (ru, en, ...)",
         [](Options& o, const std::string& v) {
             o.language = v;
             return std::string();
         }},
        {"--size", "WxH", "framebuffer and window size (default 1280x720)",
         [](Options& o, const std::string& v) {
             const std::string wrong = "wants WxH between 16x16 and 8192x8192";
             // Splits at the first 'x': "1280x720x2" leaves "720x2" as the height, which the digit
             // check refuses, and "x720" leaves an empty width. Both halves are parsed before
             // either is stored.
             const size_t x = v.find('x');
             if (x == std::string::npos) return wrong;
             unsigned long long w = 0, h = 0;
             if (!ParseWhole(v.substr(0, x), 16, 8192, w) || !ParseWhole(v.substr(x + 1), 16, 8192, h)) return wrong;
             o.width = static_cast<int>(w);
             o.height = static_cast<int>(h);
             return std::string();
         }},
        {"--render-threads", "N",
         "threads that draw the frame (the picture is the same for any\n"
         "number; default: up to four of the machine's cores)",
         [](Options& o, const std::string& v) { return Whole(v, 1, 64, o.renderThreads); }},
        {"--server", "URL",
         "base address of the highscore server: https, or http for a\n"
         "loopback host (http://127.0.0.1:PORT)",
         [](Options& o, const std::string& v) {
             // The whole check (host, port, loopback) is the platform layer's; main applies it.
             if (v.rfind("https://", 0) != 0 && v.rfind("http://", 0) != 0)
                 return std::string("wants an https address (http only for a loopback host)");
             o.server = v;
             return std::string();
         }},
        {"--help", nullptr, "this text", [](Options&, const std::string&) { return std::string(); }},
    };
    return flags;
}

// Always returns false, so a caller can set the error and return in one statement. The error code
// comes in as an argument because building the text could change errno.
bool Fail(std::string& error, const std::string& what, int e) {
    error = what + ": " + std::strerror(e);
    return false;
}

}  // namespace

std::string Usage() {
    std::string out = "usage: zshooter [options]\n";
    for (const Flag& f : Flags()) {
        std::string head = std::string("  ") + f.name + (f.value ? std::string(" ") + f.value : "");
        // Help starts at column 24. A longer head would still get one blank after it; "
        // --screenshot-every N" has 22 characters and is padded to 24.
        head.resize(std::max<size_t>(head.size() + 1, 24), ' ');
        std::string help = f.help;
        // Each line break becomes a break plus 24 blanks, 25 characters in all. Stepping over them
        // keeps find from meeting the same break again.
        for (size_t p = 0; (p = help.find('\n', p)) != std::string::npos; p += 25)
            help.replace(p, 1, "\n" + std::string(24, ' '));
        out += head + help + "\n";
    }
    return out;
}

ParsedFlags ParseFlags(int argc, const char* const* argv) {
    ParsedFlags r;
    auto bad = [&r](std::string message) {
        r.outcome = ParsedFlags::Outcome::Bad;
        r.error = std::move(message);
        return r;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i] ? argv[i] : "";
        // Tested before the table, so help wins over whatever follows it, but a bad flag further
        // left has already ended the parse.
        if (a == "-h" || a == "--help") {
            r.outcome = ParsedFlags::Outcome::Help;
            return r;
        }
        const Flag* flag = nullptr;
        for (const Flag& f : Flags())
            if (a == f.name) flag = &f;
        if (!flag) return bad("unknown option " + a + " (see --help)");
        std::string value;
        if (flag->value) {
            if (i + 1 >= argc || !argv[i + 1]) return bad(a + " needs a value");
            // The value is taken as it stands, even if it looks like a flag: "--scene --help" asks
            // for a scene named "--help".
            value = argv[++i];
            // An empty folder or scene would silently mean the default one.
            if (value.empty()) return bad(a + " wants a " + flag->value + ", not an empty text");
        }
        const std::string wrong = flag->apply(r.options, value);
        if (!wrong.empty()) return bad(a + " " + wrong + ", not " + value);
    }
    return r;
}

bool CanWriteFile(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    // A bare name such as "shot.png" has no parent; the checks below then decide alone.
    if (!parent.empty() && !CanWriteInto(parent.string(), error)) return false;
    // Needed before the access test, which a writable folder would pass.
    if (fs::is_directory(path, ec)) return Fail(error, path, EISDIR);
    // A file that is there is replaced by the shot; otherwise its name is tried once.
    if (::access(path.c_str(), F_OK) == 0) return ::access(path.c_str(), W_OK) == 0 || Fail(error, path, errno);
    // O_EXCL makes the open fail if something has taken the name since the access test, so an
    // existing file is not opened here and then removed below.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, path, errno);
    ::close(fd);
    ::unlink(path.c_str());
    return true;
}

bool CanWriteInto(const std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dir, ec);
    // What counts is whether the folder exists now, not how create_directories fared. is_directory
    // resets ec, so a path that is a plain file leaves it clear and is reported as ENOTDIR.
    if (!fs::is_directory(dir, ec)) return Fail(error, dir, ec ? ec.value() : ENOTDIR);
    // Creating a file in a folder takes search permission as well as write permission.
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return Fail(error, dir, errno);
    return true;
}

}  // namespace app
