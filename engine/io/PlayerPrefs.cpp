/*
 * Keeps typed preferences in one in-memory map and stores them as text lines of the form type,
 * tab, key, tab, value. The accessors call Load first, which reads the file once per path; setters
 * and deletions change only memory until Save writes the whole map. What Load found decides what
 * Save may do: an unreadable file blocks saving, a damaged one is copied aside first. The number
 * parsers here are also available to other code.
 */
#include "engine/io/PlayerPrefs.h"

#include <charconv>
#include <map>
#include <string_view>
#include <variant>

#include "engine/io/Application.h"
#include "engine/io/StoredFile.h"

namespace engine {

// The shortest float text is far below 64 characters, so the error code needs no check. 0.1f gives
// "0.1".
std::string FloatToString(float v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// from_chars accepts neither leading blanks nor a plus sign, so both are stepped over by hand.
bool ParseFloat(const std::string& s, float& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    while (b < e && (*b == ' ' || *b == '\t')) ++b;
    if (b < e && *b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    // The whole text must be used up. For "1.5x" this returns false although out already holds
    // 1.5, so callers must not use out after a failure.
    return r.ec == std::errc() && r.ptr == e;
}

// Same rules as ParseFloat, base 10. "2147483648" does not fit an int and returns false.
bool ParseInt(const std::string& s, int& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    while (b < e && (*b == ' ' || *b == '\t')) ++b;
    if (b < e && *b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e;
}

namespace {

using Value = std::variant<int, float, std::string>;

// loaded and path belong together: the map is valid only for the file named by path. The map is
// sorted, so Save writes the keys in a stable order within the file.
struct Store {
    std::map<std::string, Value> values;
    bool loaded = false;
    std::string path;
    bool unreadable = false;  // the file is there but could not be read: it is never replaced
    bool keepAside = false;   // the file read is damaged: its bytes are kept before the next write
};

// Built on first call, so it is ready even if another file's static initialiser asks for a
// preference.
Store& S() {
    static Store s;
    return s;
}

// Tabs and newlines separate fields and lines, so they may not appear raw in a key or string.
// Backslash is doubled as well; otherwise a literal backslash followed by "t" would come back as a
// tab.
std::string Escape(const std::string& in) {
    std::string o;
    for (char c : in) {
        if (c == '\\') o += "\\\\";
        else if (c == '\t') o += "\\t";
        else if (c == '\n') o += "\\n";
        else if (c == '\r') o += "\\r";
        else o += c;
    }
    return o;
}

std::string Unescape(const std::string& in) {
    std::string o;
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '\\' && i + 1 < in.size()) {
            char n = in[++i];
            // An unlisted character after a backslash stands for itself, which is also how a
            // doubled backslash becomes one. A lone backslash at the end is kept by the other
            // branch.
            o += n == 't' ? '\t' : n == 'n' ? '\n' : n == 'r' ? '\r' : n;
        } else {
            o += in[i];
        }
    }
    return o;
}

// A line that does not parse is skipped; the rest of the file still loads.
void Load() {
    Store& s = S();
    std::string want = PlayerPrefs::FilePath();
    // A changed data folder fails this test, so values not yet saved for the old path are dropped.
    if (s.loaded && s.path == want) return;
    s.values.clear();
    // Set before reading, so a missing or failed file is not read again on every access.
    s.loaded = true;
    s.path = want;
    s.unreadable = false;
    s.keepAside = false;
    // Done before this process has written to the path, which RemoveStaleTemporaries relies on
    // when it treats files with our own process number as old.
    RemoveStaleTemporaries(want);
    RemoveStaleTemporaries(KeptAsidePath(want));
    std::string data;
    const StoredFileRead read = ReadStoredFile(want, PlayerPrefs::kMaxFileBytes, data);
    // No file is the normal first run: the map stays empty and Save may create the file.
    if (read.status == StoredFileStatus::Missing) return;
    if (read.status == StoredFileStatus::Unreadable) {
        s.unreadable = true;
        ReportStoreProblem("cannot read " + want + " (" + read.reason +
                           "); it is kept as it is and this run's preferences are not saved");
        return;
    }
    if (read.status == StoredFileStatus::TooLarge) {
        s.keepAside = true;
        ReportStoreProblem(want + " is " + read.reason + "; it is read as empty and kept as " + KeptAsidePath(want) +
                           " when the preferences are next saved");
        return;
    }
    int bad = 0;
    size_t pos = 0;
    while (pos < data.size()) {
        size_t nl = data.find('\n', pos);
        // The last line may lack its newline; it then runs to the end of data.
        std::string_view line(data.data() + pos, (nl == std::string::npos ? data.size() : nl) - pos);
        pos = nl == std::string::npos ? data.size() : nl + 1;
        if (line.empty()) continue;
        size_t t1 = line.find('\t');
        // For "i", tab, "score", tab, "5", t1 is 1 and t2 is 7. If the first tab is missing, t2 is
        // npos too and the line counts as bad.
        size_t t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
        bool ok = t2 != std::string_view::npos;
        if (ok) {
            std::string_view type = line.substr(0, t1);
            std::string key = Unescape(std::string(line.substr(t1 + 1, t2 - t1 - 1)));
            std::string val = Unescape(std::string(line.substr(t2 + 1)));
            int i = 0;
            float f = 0;
            // ok is assigned inside the condition, so a number that fails to parse falls through
            // to the last else and counts as bad. A repeated key takes the value of its later
            // line.
            if (type == "i" && (ok = ParseInt(val, i))) s.values[key] = i;
            else if (type == "f" && (ok = ParseFloat(val, f))) s.values[key] = f;
            else if (type == "s") s.values[key] = std::move(val);
            else ok = false;
        }
        bad += ok ? 0 : 1;
    }
    if (bad > 0) {
        s.keepAside = true;
        ReportStoreProblem(want + ": " + std::to_string(bad) + " lines could not be read; the file is kept as " +
                           KeptAsidePath(want) + " when the preferences are next saved");
    }
}

}  // namespace

std::string PlayerPrefs::FilePath() { return Application::persistentDataPath() + "/prefs.txt"; }

// A value stored under another type yields def; nothing is converted, so GetInt on a stored float
// returns def.
int PlayerPrefs::GetInt(const std::string& key, int def) {
    Load();
    auto it = S().values.find(key);
    if (it == S().values.end()) return def;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return def;
}

float PlayerPrefs::GetFloat(const std::string& key, float def) {
    Load();
    auto it = S().values.find(key);
    if (it == S().values.end()) return def;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return def;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
    Load();
    auto it = S().values.find(key);
    if (it == S().values.end()) return def;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return def;
}

// Replaces the old value whatever its type was.
void PlayerPrefs::SetInt(const std::string& key, int v) {
    Load();
    S().values[key] = v;
}
void PlayerPrefs::SetFloat(const std::string& key, float v) {
    Load();
    S().values[key] = v;
}
void PlayerPrefs::SetString(const std::string& key, const std::string& v) {
    Load();
    S().values[key] = v;
}
bool PlayerPrefs::HasKey(const std::string& key) {
    Load();
    return S().values.count(key) > 0;
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    Load();
    S().values.erase(key);
}
// keepAside is left as it was, so a damaged file is still copied before the next Save replaces it.
void PlayerPrefs::DeleteAll() {
    Load();
    S().values.clear();
}

bool PlayerPrefs::Save() {
    // Without this, a Save before any other access would replace the stored preferences with an
    // empty file.
    Load();
    Store& st = S();
    if (st.unreadable) return false;
    std::string out;
    for (auto& [k, v] : st.values) {
        if (auto* i = std::get_if<int>(&v)) out += "i\t" + Escape(k) + "\t" + std::to_string(*i) + "\n";
        else if (auto* f = std::get_if<float>(&v)) out += "f\t" + Escape(k) + "\t" + FloatToString(*f) + "\n";
        else out += "s\t" + Escape(k) + "\t" + Escape(std::get<std::string>(v)) + "\n";
    }
    const std::string path = FilePath();
    // A file that would not be read back is no save.
    if (out.size() > kMaxFileBytes) {
        ReportStoreProblem("preferences not saved: " + path + " would be " + std::to_string(out.size()) +
                           " bytes, more than is read back");
        return false;
    }
    std::string why;
    // If the copy cannot be made, the damaged file stays in place and nothing is written.
    if (st.keepAside && !KeepAside(path, &why)) {
        ReportStoreProblem("preferences not saved: cannot keep a copy of " + path + " (" + why + ")");
        return false;
    }
    // Cleared once the copy exists; otherwise the next Save would replace that copy with the good
    // file written below.
    st.keepAside = false;
    if (WriteFileAtomic(path, out, &why)) return true;
    ReportStoreProblem("could not save " + path + ": " + why);
    return false;
}

// Reads nothing itself: clearing loaded makes the next Load pass its early return. Unsaved changes
// are lost.
void PlayerPrefs::Reload() {
    S().loaded = false;
    S().values.clear();
    S().unreadable = false;
    S().keepAside = false;
}

}  // namespace engine
