#include "engine/io/PlayerPrefs.h"

#include <charconv>
#include <map>
#include <variant>

#include "engine/io/Application.h"

namespace engine {

std::string FloatToString(float v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string FloatToText(float v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
    std::string out(buf, r.ptr);
    for (char& c : out)
        if (c == 'e') c = 'E';
    return out;
}

bool ParseFloat(const std::string& s, float& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    while (b < e && (*b == ' ' || *b == '\t')) ++b;
    if (b < e && *b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e;
}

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

struct Store {
    std::map<std::string, Value> values;
    bool loaded = false;
    std::string path;
};

Store& S() {
    static Store s;
    return s;
}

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
    if (s.loaded && s.path == want) return;
    s.values.clear();
    s.loaded = true;
    s.path = want;
    std::string data;
    if (!ReadFile(want, data)) return;
    size_t pos = 0;
    while (pos < data.size()) {
        size_t nl = data.find('\n', pos);
        std::string line = data.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        pos = nl == std::string::npos ? data.size() : nl + 1;
        size_t t1 = line.find('\t');
        if (t1 == std::string::npos) continue;
        size_t t2 = line.find('\t', t1 + 1);
        if (t2 == std::string::npos) continue;
        std::string type = line.substr(0, t1);
        std::string key = Unescape(line.substr(t1 + 1, t2 - t1 - 1));
        std::string val = Unescape(line.substr(t2 + 1));
        if (type == "i") {
            int v;
            if (ParseInt(val, v)) s.values[key] = v;
        } else if (type == "f") {
            float v;
            if (ParseFloat(val, v)) s.values[key] = v;
        } else if (type == "s") {
            s.values[key] = val;
        }
    }
}

}  // namespace

std::string PlayerPrefs::FilePath() { return Application::persistentDataPath() + "/prefs.txt"; }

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

void PlayerPrefs::SetInt(const std::string& key, int v) { Load(); S().values[key] = v; }
void PlayerPrefs::SetFloat(const std::string& key, float v) { Load(); S().values[key] = v; }
void PlayerPrefs::SetString(const std::string& key, const std::string& v) { Load(); S().values[key] = v; }
bool PlayerPrefs::HasKey(const std::string& key) { Load(); return S().values.count(key) > 0; }
void PlayerPrefs::DeleteKey(const std::string& key) { Load(); S().values.erase(key); }
void PlayerPrefs::DeleteAll() { Load(); S().values.clear(); }

bool PlayerPrefs::Save() {
    Load();
    std::string out;
    for (auto& [k, v] : S().values) {
        if (auto* i = std::get_if<int>(&v)) out += "i\t" + Escape(k) + "\t" + std::to_string(*i) + "\n";
        else if (auto* f = std::get_if<float>(&v)) out += "f\t" + Escape(k) + "\t" + FloatToString(*f) + "\n";
        else out += "s\t" + Escape(k) + "\t" + Escape(std::get<std::string>(v)) + "\n";
    }
    return WriteFileAtomic(FilePath(), out);
}

void PlayerPrefs::Reload() {
    S().loaded = false;
    S().values.clear();
}

}  // namespace engine
