// The command-line flags of the executable: one table of flags, each with its value check, from
// which both the parser and the --help text come. Parsing touches nothing but the options; a
// bad flag is a message and exit code 2.
//
// Adding a flag: a field in Options and one row in the table in Flags.cpp.
#pragma once
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    int frames = -1;
    std::string scene;
    unsigned seed = 1;
    std::string dataDir;
    std::string language;
    int width = 1280, height = 720;
    std::vector<std::string> screenshots;
    std::string screenshotDir;
    int screenshotEvery = 0;
    std::string server;     // base address of the highscore server
    int renderThreads = 0;  // 0: the default
};

struct ParsedFlags {
    enum class Outcome { Run, Help, Bad };
    Outcome outcome = Outcome::Run;
    Options options;
    std::string error;  // with Bad: the message, without the program name
};

// argv[0] is the program and is skipped.
ParsedFlags ParseFlags(int argc, const char* const* argv);

// The --help text.
std::string Usage();

// Whether a file can be written at path: its folder made if needed, and a file of that name
// creatable there. With false, error says why.
bool CanWriteFile(const std::string& path, std::string& error);
// Whether screenshots can be written into dir (made if needed).
bool CanWriteInto(const std::string& dir, std::string& error);

}  // namespace app
