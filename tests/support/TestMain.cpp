// Test entry: every test program runs with a private data folder so no user file is touched,
// and every test starts from the class-wide state of a fresh process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/io/Application.h"
#include "support/ClassWideState.h"

namespace {

class ResetBeforeEachTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { testsupport::ResetClassWideState(); }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
    std::string dir = (std::filesystem::temp_directory_path() / ("zshooter-test-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir);
    engine::Application::SetDataPath(dir);
    engine::Application::SetLanguageCode("en");
    int rc = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return rc;
}
