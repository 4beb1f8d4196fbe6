// The application: data folder, version, system language, frame rate, quit, and opening a web
// address (recorded by a stand-in, as there is no browser to hand it to).
#pragma once
#include <string>
#include <vector>

namespace engine {

enum class SystemLanguage { English, Russian, Ukrainian, Belarusian, Other };

struct Application {
    // Data folder: the set value, else $ZSHOOTER_DATA_DIR, else $XDG_DATA_HOME/zshooter,
    // else ~/.local/share/zshooter. Created on first use.
    static const std::string& persistentDataPath();
    static void SetDataPath(const std::string& dir);

    static std::string version();
    static std::string productName() { return "zshooter"; }

    // From the set code, else LC_ALL / LC_MESSAGES / LANG.
    static SystemLanguage systemLanguage();
    static const std::string& systemLanguageCode();
    static void SetLanguageCode(const std::string& code);  // "" to read the environment again

    static inline int targetFrameRate = 60;
    static inline bool isFocused = true;
    static inline bool isPlaying = true;

    static void Quit() { quitRequested = true; }
    static inline bool quitRequested = false;

    static void OpenURL(const std::string& url) { openedUrls.push_back(url); }
    static inline std::vector<std::string> openedUrls;

    // Built-in files shipped with the game (content/), found next to the executable or in the
    // source tree.
    static const std::string& contentPath();
    static void SetContentPath(const std::string& dir);
};

// Writes a whole file through a temporary file in the same folder, flushed, then renamed,
// so a crash or a full disk never leaves a half-written file. True only when all of it landed;
// otherwise error (when given) says why.
bool WriteFileAtomic(const std::string& path, const std::string& data, std::string* error = nullptr);
// Reads a whole file; false when it cannot be read.
bool ReadFile(const std::string& path, std::string& out);
bool FileExists(const std::string& path);
bool MakeDirs(const std::string& dir);

}  // namespace engine
