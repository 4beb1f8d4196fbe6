#include "game/core/PrefsFile.h"
#include "game/core/TextLines.h"

#include <cmath>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "game/core/Utf16.h"

namespace game {

std::array<PrefsFileEntry, PrefsFileEntry::kSlots> PrefsFileEntry::variables{};

namespace {

auto& Slots() { return PrefsFileEntry::variables; }

bool Holds(const PrefsFileEntry& e, const std::string& key) { return !e.IsEmpty() && e.name == key; }

void Clear(PrefsFileEntry& e) {
    e.name.clear();
    e.value.reset();
    PrefsFileEntry::makeSaveFile = true;
}


bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

}  // namespace

std::string PrefsFile::FilePath() { return engine::Application::persistentDataPath() + "/cache.qh"; }

void PrefsFile::Reload() {
    Slots().fill(PrefsFileEntry{});
    PrefsFileEntry::makeSaveFile = false;
    isLoaded = false;
    lastFileIsSaved = false;
}

std::string PrefsFile::Crypt(const std::string& text, int code) {
    std::u16string units = ToUtf16(text);
    const auto mask = static_cast<char16_t>(code & 0xFFFF);
    for (char16_t& u : units) u = static_cast<char16_t>(u ^ mask);
    return FromUtf16(units);
}

void PrefsFile::Load() {
    if (isLoaded) return;
    const std::string path = FilePath();
    if (!engine::FileExists(path)) return;
    std::string data;
    // Unreadable for now: keep what is in memory and look again at the next access.
    if (!engine::ReadFile(path, data)) return;
    StripBom(data);

    DeleteAll();
    const std::vector<std::string> lines = SplitLines(data);

    // The first line tells how the whole file was written.
    int code = 0;
    if (!lines.empty()) {
        if (Crypt(lines[0], olderCode).find(':') != std::string::npos) code = olderCode;
        else if (Crypt(lines[0], writerCode).find(':') != std::string::npos) code = writerCode;
    }

    std::unordered_set<std::string> seen;
    const size_t count = std::min<size_t>(lines.size(), PrefsFileEntry::kSlots);
    for (size_t i = 0; i < count; ++i) {
        if (lines[i].empty()) continue;
        const std::string text = code != 0 ? Crypt(lines[i], code) : lines[i];
        const size_t cut = text.find(':');
        if (cut == std::string::npos || cut == 0) continue;
        std::string name = text.substr(0, cut);
        if (!seen.insert(name).second) continue;  // the first line with a name wins
        Slots()[i].name = std::move(name);
        Slots()[i].value = text.substr(cut + 1);
    }
    isLoaded = true;
}

void PrefsFile::SetString(const std::string& key, const std::string& value) {
    Load();
    if (key.empty()) return;  // an empty name is a free slot: nothing could be stored under it
    for (PrefsFileEntry& e : Slots()) {
        if (!e.IsEmpty() && e.name != key) continue;
        if (!e.value || *e.value != value) PrefsFileEntry::makeSaveFile = true;
        e.name = key;
        e.value = value;
        return;
    }
    // Every slot holds another name: the write is dropped.
}

void PrefsFile::SetBool(const std::string& key, bool value) {
    SetString(key, value ? PrefsFileEntry::StringTrue : PrefsFileEntry::StringFalse);
}

void PrefsFile::SetInt(const std::string& key, int value) { SetString(key, std::to_string(value)); }

void PrefsFile::SetFloat(const std::string& key, float value) { SetString(key, engine::FloatToString(value)); }

void PrefsFile::SetVector3(const std::string& key, engine::Vector3 v) {
    SetString(key, engine::FloatToString(v.x) + "%" + engine::FloatToString(v.y) + "%" +
                       engine::FloatToString(v.z));
}

void PrefsFile::SetVector3(const std::string& key, engine::Vector3 v, float round) {
    auto cut = [round](float c) { return std::floor(c * round) / round; };
    SetVector3(key, engine::Vector3(cut(v.x), cut(v.y), cut(v.z)));
}

std::string PrefsFile::GetString(const std::string& key, const std::string& defaultValue) {
    Load();
    for (const PrefsFileEntry& e : Slots())
        if (Holds(e, key)) return e.value.value_or("");
    return defaultValue;
}

bool PrefsFile::GetBool(const std::string& key, bool defaultValue) {
    Load();
    for (const PrefsFileEntry& e : Slots())
        if (Holds(e, key)) return e.value.value_or("") == PrefsFileEntry::StringTrue;
    return defaultValue;
}

int PrefsFile::GetInt(const std::string& key, int defaultValue) {
    Load();
    int result = defaultValue;
    for (const PrefsFileEntry& e : Slots()) {
        if (!Holds(e, key)) continue;
        int v = 0;
        if (engine::ParseInt(e.value.value_or(""), v)) return v;
        result = 0;
    }
    return result;
}

float PrefsFile::GetFloat(const std::string& key, float defaultValue) {
    Load();
    float result = defaultValue;
    for (const PrefsFileEntry& e : Slots()) {
        if (!Holds(e, key)) continue;
        float v = 0.0f;
        if (engine::ParseFloat(e.value.value_or(""), v)) return v;
        result = 0.0f;
    }
    return result;
}

engine::Vector3 PrefsFile::GetVector3(const std::string& key, engine::Vector3 defaultValue) {
    const std::string text = GetString(key, "");
    if (text.empty() || text.find('%') == std::string::npos) return defaultValue;
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t p; (p = text.find('%', start)) != std::string::npos; start = p + 1)
        parts.push_back(text.substr(start, p - start));
    parts.push_back(text.substr(start));
    if (parts.size() != 3) return defaultValue;
    float c[3];
    for (int i = 0; i < 3; ++i)
        if (!engine::ParseFloat(parts[i], c[i])) c[i] = 0.0f;
    return {c[0], c[1], c[2]};
}

bool PrefsFile::HasKey(const std::string& key) {
    Load();
    for (const PrefsFileEntry& e : Slots())
        if (Holds(e, key)) return true;
    return false;
}

void PrefsFile::DeleteKey(const std::string& key) {
    Load();
    for (PrefsFileEntry& e : Slots())
        if (Holds(e, key)) Clear(e);
}

void PrefsFile::DeleteKeyContains(const std::string& key) {
    Load();
    // Every name contains the empty text; wiping the whole store for it would be no deletion
    // a caller means.
    if (key.empty()) return;
    for (PrefsFileEntry& e : Slots())
        if (!e.IsEmpty() && e.name.find(key) != std::string::npos) Clear(e);
}

void PrefsFile::DeleteAll() {
    Slots().fill(PrefsFileEntry{});
    PrefsFileEntry::makeSaveFile = true;
}

bool PrefsFile::Save() {
    if (!PrefsFileEntry::makeSaveFile) return lastFileIsSaved;
    std::string out;
    for (const PrefsFileEntry& e : Slots()) {
        if (e.IsEmpty()) continue;
        std::string line = Crypt(e.ToString(), writerCode);
        // A break inside a line would split the entry on reading; with the writer's code only
        // C1 controls in the entry can make one.
        if (HasLineBreak(line)) continue;
        out += line;
        out += '\n';
    }
    // Written to a temporary file and renamed over the old one, so a crash or a full disk
    // leaves the last good file in place.
    lastFileIsSaved = engine::WriteFileAtomic(FilePath(), out);
    if (lastFileIsSaved) PrefsFileEntry::makeSaveFile = false;
    return lastFileIsSaved;
}

std::string PrefsFile::GetFullTextFile(const std::string& lineBreak) {
    Load();
    std::string out;
    for (const PrefsFileEntry& e : Slots())
        if (!e.IsEmpty()) out += e.ToString() + lineBreak;
    return out;
}

}  // namespace game
