#include "fuzz/FuzzTarget.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/io/Application.h"

namespace fuzz {

void AbortOnFailure(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}

namespace {
// Never freed: the clean-up at exit still reads it after static strings are gone.
const std::string* g_folder = nullptr;
}  // namespace

const std::string& DataFolder() {
    if (!g_folder) {
        namespace fs = std::filesystem;
        // Memory-backed where there is such a folder: every input writes the stores' files.
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        const fs::path d = base / ("zshooter-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(d, ec);
        g_folder = new std::string(d.string());
        std::atexit([] {
            std::error_code e;
            std::filesystem::remove_all(*g_folder, e);
        });
    }
    engine::Application::SetDataPath(*g_folder);
    return *g_folder;
}

}  // namespace fuzz
