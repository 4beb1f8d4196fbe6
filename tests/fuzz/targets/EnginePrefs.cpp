// The engine's preferences: any bytes as "prefs.txt" load without harm, and what is saved after
// loading them reads back to the same file.
#include <filesystem>
#include <string>

#include "engine/io/PlayerPrefs.h"
#include "fuzz/FuzzTarget.h"
#include "support/FileBytes.h"

ZS_FUZZ_TARGET(EnginePrefs) {
    using engine::PlayerPrefs;
    fuzz::DataFolder();
    const std::string path = PlayerPrefs::FilePath();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::filesystem::remove(path + ".bad");
    testsupport::WriteBytes(path, bytes);

    PlayerPrefs::Reload();
    PlayerPrefs::GetInt("localisationFileToLoad");
    ZS_FUZZ_CHECK(PlayerPrefs::Save(), "saving the loaded preferences failed");
    if (std::filesystem::exists(path + ".bad"))
        ZS_FUZZ_CHECK(testsupport::ReadBytes(path + ".bad") == bytes,
                      "the kept copy differs from the file that was read");
    const std::string once = testsupport::ReadBytes(path);

    PlayerPrefs::Reload();
    ZS_FUZZ_CHECK(PlayerPrefs::Save(), "saving the saved preferences failed");
    ZS_FUZZ_CHECK(testsupport::ReadBytes(path) == once, "saving and loading again changed the preferences");
    PlayerPrefs::Reload();
    return 0;
}
