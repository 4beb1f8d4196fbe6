// Every fuzz target, fed each file of its corpus folder: the seeds, and every input that once
// broke a check, kept as a reproducer. A target without a corpus is a fault too.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/Application.h"
#include "fuzz/FuzzTarget.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> failures;

void Record(const std::string& what) { failures.push_back(what); }

TEST(FuzzCorpus, EveryTargetPassesEveryFileOfItsCorpus) {
    const std::string dataBefore = engine::Application::persistentDataPath();
    fuzz::onFailure = Record;
    ASSERT_FALSE(fuzz::Targets().empty());
    for (const fuzz::Target& t : fuzz::Targets()) {
        SCOPED_TRACE(t.name);
        const fs::path dir = fs::path(ZS_FUZZ_CORPUS) / t.name;
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir, ec))
            if (e.is_regular_file()) files.push_back(e.path());
        EXPECT_FALSE(files.empty()) << "no corpus in " << dir;
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) {
            std::ifstream in(f, std::ios::binary);
            std::ostringstream s;
            s << in.rdbuf();
            const std::string bytes = s.str();
            failures.clear();
            // The stores say what they make of damaged files; that is no concern here.
            ::testing::internal::CaptureStderr();
            t.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ::testing::internal::GetCapturedStderr();
            for (const std::string& what : failures) ADD_FAILURE() << f.filename().string() << ": " << what;
        }
    }
    fuzz::onFailure = fuzz::AbortOnFailure;
    engine::Application::SetDataPath(dataBefore);
}

}  // namespace
