// Test entry: every test program runs with a private data folder so no user file is touched.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/io/Application.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    std::string dir = (std::filesystem::temp_directory_path() / ("zshooter-test-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir);
    engine::Application::SetDataPath(dir);
    engine::Application::SetLanguageCode("en");
    int rc = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return rc;
}
