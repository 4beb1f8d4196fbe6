// The game's own key-value save store: a process-wide table of 1000 name/value texts, read
// from "cache.qh" in the data folder on first access and written back whole, and only, when a
// caller asks (Save) and something changed. Each file line is one entry, scrambled unit by
// unit so the file is not plain to read.
#pragma once
#include <array>
#include <optional>
#include <string>

#include "engine/math/Vector.h"

namespace game {

struct PrefsFileEntry {
    std::string name;                  // empty: the slot is free
    std::optional<std::string> value;  // none in a free slot

    static constexpr int kSlots = 1000;
    static std::array<PrefsFileEntry, kSlots> variables;  // all free at process start
    // The table changed since the last write.
    static inline bool makeSaveFile = false;

    static inline const std::string StringTrue = "true";
    static inline const std::string StringFalse = "false";
    static inline const std::string delimiter = ":";

    bool IsEmpty() const { return name.empty(); }
    std::string ToString() const { return name + delimiter + value.value_or(""); }
};

class PrefsFile {
public:
    // Codes of the line scrambling. Both stay below 0x400, so each UTF-16 unit keeps its
    // surrogate class and pairs survive. The writer's code turns line feed and carriage return
    // into C1 controls (U+0094, U+0093) and only C1 controls into them, so entries that hold
    // line breaks still fit on one line. The older code turns ":" into a C0 control (U+0014),
    // so a plain line never passes the older-code test, and a line written with the writer's
    // code passes it only when its entry holds U+008A.
    static constexpr int writerCode = 0x9E;
    static constexpr int olderCode = 0x2E;

    static inline bool isLoaded = false;
    static inline bool lastFileIsSaved = false;

    static void Load();

    static void SetString(const std::string& key, const std::string& value);
    static void SetBool(const std::string& key, bool value);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetVector3(const std::string& key, engine::Vector3 vector);
    static void SetVector3(const std::string& key, engine::Vector3 vector, float round);

    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static std::string GetString(const std::string& key) { return GetString(key, ""); }
    static bool GetBool(const std::string& key, bool defaultValue);
    static int GetInt(const std::string& key, int defaultValue);
    static float GetFloat(const std::string& key, float defaultValue);
    static engine::Vector3 GetVector3(const std::string& key, engine::Vector3 defaultValue);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteKeyContains(const std::string& key);
    static void DeleteAll();

    // True only when the whole file was written. A failed write keeps the change, so the
    // next Save tries again.
    static bool Save();

    static std::string GetFullTextFile(const std::string& lineBreak);
    static std::string Crypt(const std::string& text, int code);

    static std::string FilePath();
    // Larger files are damaged: a full table of long entries stays far below.
    static constexpr size_t kMaxFileBytes = size_t{64} << 20;
    // Back to the state of a fresh process: empty table, nothing loaded, nothing changed
    // (tests, and a change of data folder).
    static void Reload();

private:
    static inline bool unreadable_ = false;    // the file is there but could not be read
    static inline bool keepAside_ = false;     // the file read is damaged: keep its bytes before replacing it
    static inline bool staleChecked_ = false;  // temporary files of killed saves were cleared
};

}  // namespace game
