// The command line: any words (the input split at NUL bytes) parse to a run with sound values,
// the help, or a message; never a crash.
#include <string>
#include <vector>

#include "app/Flags.h"
#include "fuzz/FuzzTarget.h"

ZS_FUZZ_TARGET(CommandLine) {
    std::vector<std::string> words{"zshooter"};
    std::string word;
    for (size_t i = 0; i < size && words.size() < 64; ++i) {
        if (data[i] != 0) {
            word += static_cast<char>(data[i]);
            continue;
        }
        words.push_back(word);
        word.clear();
    }
    if (!word.empty()) words.push_back(word);
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());

    const app::ParsedFlags f = app::ParseFlags(static_cast<int>(argv.size()), argv.data());
    if (f.outcome == app::ParsedFlags::Outcome::Bad) {
        ZS_FUZZ_CHECK(!f.error.empty(), "a bad command line without a message");
        return 0;
    }
    const app::Options& o = f.options;
    ZS_FUZZ_CHECK(o.width >= 16 && o.width <= 8192 && o.height >= 16 && o.height <= 8192, "a size out of range");
    ZS_FUZZ_CHECK(o.frames == -1 || (o.frames >= 1 && o.frames <= 100000000), "a frame count out of range");
    ZS_FUZZ_CHECK(o.screenshotEvery >= 0 && o.screenshotEvery <= 100000000, "a shot period out of range");
    for (const std::string& p : o.screenshots) ZS_FUZZ_CHECK(!p.empty(), "an empty screenshot path taken");
    return 0;
}
