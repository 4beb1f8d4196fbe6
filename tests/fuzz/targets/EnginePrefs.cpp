// The engine's preferences: any bytes as "prefs.txt" load without harm, and what is saved after
// loading them reads back to the same file.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/io/PlayerPrefs.h"
#include "fuzz/FuzzTarget.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace

ZS_FUZZ_TARGET(EnginePrefs) {
    using engine::PlayerPrefs;
    fuzz::DataFolder();
    const std::string path = PlayerPrefs::FilePath();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::filesystem::remove(path + ".bad");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    PlayerPrefs::Reload();
    PlayerPrefs::GetInt("localisationFileToLoad");
    ZS_FUZZ_CHECK(PlayerPrefs::Save(), "saving the loaded preferences failed");
    if (std::filesystem::exists(path + ".bad"))
        ZS_FUZZ_CHECK(ReadAll(path + ".bad") == bytes, "the kept copy differs from the file that was read");
    const std::string once = ReadAll(path);

    PlayerPrefs::Reload();
    ZS_FUZZ_CHECK(PlayerPrefs::Save(), "saving the saved preferences failed");
    ZS_FUZZ_CHECK(ReadAll(path) == once, "saving and loading again changed the preferences");
    PlayerPrefs::Reload();
    return 0;
}
