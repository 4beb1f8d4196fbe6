#include "game/core/PrefsFile.h"
#include "game/core/TextLines.h"

#include <cmath>
#include <optional>
#include <utility>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/StoredFile.h"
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
    unreadable_ = false;
    keepAside_ = false;
    staleChecked_ = false;
}

std::string PrefsFile::Crypt(const std::string& text, int code) {
    std::u16string units = ToUtf16(text);
    const auto mask = static_cast<char16_t>(code & 0xFFFF);
    for (char16_t& u : units) u = static_cast<char16_t>(u ^ mask);
    return FromUtf16(units);
}

namespace {

// What one reading of the file gives: the entry of each of the first 1000 lines (none for a
// line that gives no entry).
struct Reading {
    std::vector<std::optional<std::pair<std::string, std::string>>> slots;
    int entries = 0;
};

// The reading of every line with one code (0: plain text). A line without ":" or without a
// name gives no entry; of two lines with one name the first wins.
Reading ReadWith(const std::vector<std::string_view>& lines, int code) {
    Reading r;
    r.slots.resize(lines.size());
    std::unordered_set<std::string> seen;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (line.empty()) continue;
        std::string text;
        if (code != 0) {
            text = PrefsFile::Crypt(std::string(line), code);
        } else {
            // Hand-edited plain files often start with a byte-order mark; a scrambled line may
            // start with those bytes as text of its entry.
            if (i == 0 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
            // Read as UTF-8 text, as the writer's lines are: bytes that are no text become U+FFFD.
            text = FromUtf16(ToUtf16(std::string(line)));
        }
        const size_t cut = text.find(':');
        if (cut == std::string::npos || cut == 0) continue;
        std::string name = text.substr(0, cut);
        if (!seen.insert(name).second) continue;
        r.slots[i].emplace(std::move(name), text.substr(cut + 1));
        ++r.entries;
    }
    return r;
}

}  // namespace

void PrefsFile::Load() {
    if (isLoaded || unreadable_) return;
    const std::string path = FilePath();
    if (!staleChecked_) {
        // Left by a save that was killed before its rename; the stored file itself is whole.
        engine::RemoveStaleTemporaries(path);
        engine::RemoveStaleTemporaries(engine::KeptAsidePath(path));
        staleChecked_ = true;
    }
    std::string data;
    const engine::StoredFileRead read = engine::ReadStoredFile(path, kMaxFileBytes, data);
    if (read.status == engine::StoredFileStatus::Missing) return;
    if (read.status == engine::StoredFileStatus::Unreadable) {
        // Never replaced by what this run holds: the run works in memory and Save answers false.
        unreadable_ = true;
        engine::ReportStoreProblem("cannot read " + path + " (" + read.reason +
                                   "); it is kept as it is and this run's progress is not saved");
        return;
    }

    DeleteAll();
    isLoaded = true;
    if (read.status == engine::StoredFileStatus::TooLarge) {
        keepAside_ = true;
        engine::ReportStoreProblem(path + " is " + read.reason + "; it is read as empty and kept as " +
                                   engine::KeptAsidePath(path) + " when the game next saves");
        return;
    }

    // Only the first 1000 lines can become entries; the others are only counted.
    const std::vector<std::string_view> lines = SplitLines(data, PrefsFileEntry::kSlots);
    size_t nonEmpty = 0, nonEmptyUsable = 0;
    ForEachLine(data, [&](std::string_view l) {
        nonEmpty += l.empty() ? 0 : 1;
        return true;
    });
    for (std::string_view l : lines) nonEmptyUsable += l.empty() ? 0 : 1;

    // The first line tells how the whole file was written.
    int code = 0;
    if (!lines.empty()) {
        const std::string first(lines[0]);
        if (Crypt(first, olderCode).find(':') != std::string::npos) code = olderCode;
        else if (Crypt(first, writerCode).find(':') != std::string::npos) code = writerCode;
    }
    Reading best = ReadWith(lines, code);
    // A damaged first line must not cost the other entries: when the chosen reading leaves lines
    // unread, the reading that gives the most entries wins.
    if (static_cast<size_t>(best.entries) < nonEmptyUsable) {
        for (int other : {olderCode, writerCode, 0}) {
            if (other == code) continue;
            Reading r = ReadWith(lines, other);
            if (r.entries > best.entries) best = std::move(r);
        }
    }
    for (size_t i = 0; i < best.slots.size(); ++i) {
        if (!best.slots[i]) continue;
        Slots()[i].name = std::move(best.slots[i]->first);
        Slots()[i].value = std::move(best.slots[i]->second);
    }
    // Lines that gave no entry may be all a damaged file still holds: its bytes are kept before
    // the first save replaces it.
    if (static_cast<size_t>(best.entries) < nonEmpty) {
        keepAside_ = true;
        engine::ReportStoreProblem(path + ": " + std::to_string(best.entries) + " of " + std::to_string(nonEmpty) +
                                   " lines read; the file is kept as " + engine::KeptAsidePath(path) +
                                   " when the game next saves");
    }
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
    SetString(key, engine::FloatToString(v.x) + "%" + engine::FloatToString(v.y) + "%" + engine::FloatToString(v.z));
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
    // A file that could not be read is never replaced by this run's table.
    if (unreadable_) return lastFileIsSaved = false;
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
    const std::string path = FilePath();
    // A file the store would not read back is no save.
    if (out.size() > kMaxFileBytes) {
        engine::ReportStoreProblem("not saved: " + path + " would be " + std::to_string(out.size()) +
                                   " bytes, more than the game reads back");
        return lastFileIsSaved = false;
    }
    std::string why;
    if (keepAside_ && !engine::KeepAside(path, &why)) {
        engine::ReportStoreProblem("not saved: cannot keep a copy of " + path + " (" + why + ")");
        return lastFileIsSaved = false;
    }
    keepAside_ = false;
    // Written to a temporary file and renamed over the old one, so a crash or a full disk
    // leaves the last good file in place. A failed write keeps the change for the next Save.
    lastFileIsSaved = engine::WriteFileAtomic(path, out, &why);
    if (lastFileIsSaved) PrefsFileEntry::makeSaveFile = false;
    else engine::ReportStoreProblem("could not save " + path + ": " + why);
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
