// The game started with bad flags, as a user types them: every one ends with a message and exit
// 2 (a bad flag) or 1 (a screenshot that cannot be written), never an abort and never a run with
// another value than the one given.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Flags.h"
#include "engine/io/Application.h"

namespace fs = std::filesystem;

namespace {

struct GameRun {
    // Stays -1 when the pipes cannot be made, which matches no expected code.
    int exitCode = -1;
    std::string out, err;
};

// Reads until the end of the stream, which comes only when every copy of the write end is closed.
// RunGame must therefore close its own copies first, or the read would wait forever.
std::string Drain(int fd) {
    std::string s;
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) s.append(buf, static_cast<size_t>(n));
    ::close(fd);
    return s;
}

// Runs the game with these flags; as root, as an ordinary user, so that folder permissions hold.
GameRun RunGame(const std::vector<std::string>& args, const std::string& cwd) {
    int out[2], err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        ::close(out[0]);
        ::close(err[0]);
        // The codes 100 to 102 mark a failed setup, apart from the 0, 1 and 2 expected of the
        // game. `_exit` leaves without running the test process's exit handlers or flushing its
        // copied buffers a second time.
        if (::chdir(cwd.c_str()) != 0) ::_exit(100);
        // The group goes first, because once the user is dropped the process has no right left to
        // change it.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(101);
        std::vector<char*> argv{const_cast<char*>(ZS_APP_PATH)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the arguments by this null.
        argv.push_back(nullptr);
        ::execv(ZS_APP_PATH, argv.data());
        ::_exit(102);
    }
    ::close(out[1]);
    ::close(err[1]);
    GameRun r;
    // Small outputs: reading one pipe after the other cannot stall the game.
    r.err = Drain(err[0]);
    r.out = Drain(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A death by signal maps above 128, so an abort (signal 6) gives 134 and cannot pass for an
    // ordinary exit with 1 or 2.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

TEST(Flags, BadFlagsEndWithAMessageAndExitTwoOrOne) {
    const fs::path dir = fs::path(engine::Application::persistentDataPath()) / "flags";
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // Opened to all because the game may run as another user than the one that made the folders.
    fs::permissions(dir, fs::perms::all);
    fs::permissions(dir / "data", fs::perms::all);
    std::ofstream(dir / "plain-file") << "x";
    fs::create_directories(dir / "locked" / "inner");
    // Locked only after `inner` exists. Without search permission here, nothing below can be
    // reached, whatever rights `inner` itself has.
    fs::permissions(dir / "locked", fs::perms::none);
    const std::string data = (dir / "data").string();
    // 304 characters, over the 255 bytes that common file systems allow for one name.
    const std::string longName = (dir / (std::string(300, 'a') + ".png")).string();

    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    };
    // Several numbers would look valid after a careless conversion: 4294968576 is 2^32 + 1280 and
    // would wrap to 1280 in 32 bits, and 4294967296 would wrap to seed 0. The seed with a leading
    // space is one that the strtol family would accept. Messages are compared as substrings, so
    // many cases give only the telling part.
    const Case cases[] = {
        {{"--size", "4294968576x720"}, 2, "zshooter: --size wants WxH between 16x16 and 8192x8192, not 4294968576x720"},
        {{"--size", "1280x720x"}, 2, "--size wants WxH"},
        {{"--size", "-1280x720"}, 2, "--size wants WxH"},
        {{"--frames", "99999999999999999999999"}, 2, "--frames wants a whole number from 1 to 100000000"},
        {{"--seed", "4294967296"}, 2, "--seed wants a whole number from 0 to 4294967295"},
        {{"--render-threads", "0"}, 2, "--render-threads wants a whole number from 1 to 64"},
        {{"--seed", " 5"}, 2, "--seed wants a whole number"},
        {{"--seed"}, 2, "zshooter: --seed needs a value"},
        {{"--data-dir", ""}, 2, "zshooter: --data-dir wants a DIR, not an empty text"},
        {{"--scene", ""}, 2, "zshooter: --scene wants a NAME, not an empty text"},
        {{"--data-dir", data, "--scene", "NoSuchScene"}, 2, "zshooter: no scene named NoSuchScene"},
        {{"--fast"}, 2, "zshooter: unknown option --fast (see --help)"},
        {{"--server", "ftp://127.0.0.1"},
         2,
         "zshooter: --server wants an https address (http only for a loopback host)"},
        {{"--data-dir", data, "--server", "http://scores.example.org"},
         2,
         "zshooter: --server http://scores.example.org: plain http is accepted only for a loopback host"},
        {{"--data-dir", data, "--server", "https://user@scores.example.org"}, 2, "the address has a user part"},
        {{"--data-dir", data, "--frames", "1", "--screenshot", longName}, 1, "cannot write the screenshot"},
        {{"--data-dir", data, "--frames", "1", "--screenshot", (dir / "locked" / "inner" / "a.png").string()},
         1,
         "cannot write the screenshot"},
        {{"--data-dir", data, "--frames", "1", "--screenshot", (dir / "locked" / "inner").string() + "/"},
         1,
         "cannot write screenshots into"},
        {{"--data-dir", data, "--frames", "1", "--screenshot-dir", (dir / "plain-file" / "shots").string()},
         1,
         "cannot write screenshots into"},
    };
    for (const Case& c : cases) {
        std::string line;
        // Cut to 60 characters so that the overlong path does not flood the trace.
        for (const std::string& a : c.args) line += "[" + a.substr(0, 60) + "] ";
        SCOPED_TRACE(line);
        // Runs inside the test folder, so a file written to a relative path by mistake is removed
        // with it.
        const GameRun r = RunGame(c.args, dir.string());
        // Both checks let the loop go on, so one bad case does not hide the others.
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }

    // Help is a success: exit 0, with the text on standard output instead of the error stream.
    const GameRun help = RunGame({"--help"}, dir.string());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("  --data-dir DIR        folder of saves and preferences\n"), std::string::npos) << help.out;
    // The leading newline ties the text to the start of a line, which checks the indent of a
    // wrapped description too.
    EXPECT_NE(help.out.find("\n                        over the run with the last at the end;"), std::string::npos)
        << help.out;

    // Rights come back first, since remove_all could not enter the locked folder as an ordinary
    // user.
    fs::permissions(dir / "locked", fs::perms::owner_all);
    fs::remove_all(dir);
}

// The parser alone: values land where they belong and the last of a repeated flag wins.
TEST(Flags, GoodFlagsFillTheOptions) {
    // `--screenshot` appears twice without one replacing the other: a.png is a file, while the
    // trailing slash of shots/ makes it a folder, and the two fill different options. `--scene` is
    // the flag whose second value wins.
    const char* argv[] = {"zshooter", "--headless", "--frames",     "30",          "--size",           "640x360",
                          "--seed",   "4294967295", "--screenshot", "a.png",       "--screenshot",     "shots/",
                          "--scene",  "Menu",       "--scene",      "LevelsStart", "--render-threads", "3"};
    const app::ParsedFlags f = app::ParseFlags(static_cast<int>(std::size(argv)), argv);
    // Stops the test on a failed parse, as the options below would then say nothing.
    ASSERT_EQ(f.outcome, app::ParsedFlags::Outcome::Run) << f.error;
    EXPECT_TRUE(f.options.headless);
    EXPECT_EQ(f.options.frames, 30);
    EXPECT_EQ(f.options.width, 640);
    EXPECT_EQ(f.options.height, 360);
    // The largest value allowed; one more is among the rejected cases above.
    EXPECT_EQ(f.options.seed, 4294967295u);
    EXPECT_EQ(f.options.screenshots, std::vector<std::string>{"a.png"});
    EXPECT_EQ(f.options.screenshotDir, "shots/");
    EXPECT_EQ(f.options.scene, "LevelsStart");
    EXPECT_EQ(f.options.renderThreads, 3);
}

}  // namespace
