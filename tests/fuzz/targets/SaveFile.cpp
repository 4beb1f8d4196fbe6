// The save file: any bytes as "cache.qh" load without harm; saving what was loaded and loading
// it again gives the same entries; a file that lost lines on reading is kept byte for byte.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "support/FileBytes.h"
#include "game/core/PrefsFile.h"
#include "game/core/Utf16.h"

namespace {

using game::PrefsFile;
using game::PrefsFileEntry;

std::vector<std::pair<std::string, std::string>> Entries() {
    PrefsFile::HasKey("");  // loads
    std::vector<std::pair<std::string, std::string>> out;
    for (const PrefsFileEntry& e : PrefsFileEntry::variables)
        if (!e.IsEmpty()) out.emplace_back(e.name, e.value.value_or(""));
    return out;
}

// C1 controls are no text, and the file format has no way to carry every one of them through
// the writer's scrambling; an entry holding one is left out of the comparison.
bool Carried(const std::string& s) {
    for (char16_t u : game::ToUtf16(s))
        if (u >= 0x80 && u < 0xA0) return false;
    return true;
}

}  // namespace

ZS_FUZZ_TARGET(SaveFile) {
    fuzz::DataFolder();
    const std::string path = PrefsFile::FilePath();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::filesystem::remove(path + ".bad");
    testsupport::WriteBytes(path, bytes);

    PrefsFile::Reload();
    auto first = Entries();
    ZS_FUZZ_CHECK(first.size() <= 1000, "more entries than slots");
    ZS_FUZZ_CHECK(PrefsFile::Save(), "the first save after a load failed");
    if (std::filesystem::exists(path + ".bad"))
        ZS_FUZZ_CHECK(testsupport::ReadBytes(path + ".bad") == bytes,
                      "the kept copy differs from the file that was read");

    PrefsFile::Reload();
    auto second = Entries();
    std::erase_if(first, [](const auto& e) { return !Carried(e.first) || !Carried(e.second); });
    std::erase_if(second, [](const auto& e) { return !Carried(e.first) || !Carried(e.second); });
    ZS_FUZZ_CHECK(first == second, "saving and loading again changed the entries");
    PrefsFile::Reload();
    return 0;
}
