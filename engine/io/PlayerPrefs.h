// Key-value preferences (int, float, string) kept in "prefs.txt" in the data folder.
// Loaded on first use; written whole and atomically by Save.
#pragma once
#include <cstddef>
#include <string>

namespace engine {

struct PlayerPrefs {
    static int GetInt(const std::string& key, int def = 0);
    static float GetFloat(const std::string& key, float def = 0.0f);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetInt(const std::string& key, int v);
    static void SetFloat(const std::string& key, float v);
    static void SetString(const std::string& key, const std::string& v);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // True when the file was written whole.
    static bool Save();
    // Drops what is in memory; the next call reads the file again (tests, data folder change).
    static void Reload();
    static std::string FilePath();
    // A preferences file holds a few short values; a larger one is damaged and not read.
    static constexpr size_t kMaxFileBytes = size_t{16} << 20;
};

// Locale-independent number text: shortest form that reads back the same float.
std::string FloatToString(float v);
bool ParseFloat(const std::string& s, float& out);
bool ParseInt(const std::string& s, int& out);

}  // namespace engine
