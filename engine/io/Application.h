// The application: data folder, product name and version, system language, frame rate and
// vertical sync, quit, and opening a web address (through the platform's opener).
#pragma once
#include <string>
#include <vector>

namespace engine {

// Unknown: no language at all (a language list marks the player's own language with it).
enum class SystemLanguage { English, Russian, Ukrainian, Belarusian, Other, Unknown };

struct Application {
    // Data folder: the set value, else $ZSHOOTER_DATA_DIR, else $XDG_DATA_HOME/zshooter,
    // else ~/.local/share/zshooter. Created on first use.
    static const std::string& persistentDataPath();
    static void SetDataPath(const std::string& dir);

    static std::string version();
    static std::string productName();

    // From the set code, else LC_ALL / LC_MESSAGES / LANG.
    static SystemLanguage systemLanguage();
    static const std::string& systemLanguageCode();
    static void SetLanguageCode(const std::string& code);  // "" to read the environment again

    // Frames per second the main loop aims at (-1: the display's rate); with vSyncCount above 0
    // the window presents in step with the display and the loop follows it.
    static inline int targetFrameRate = 60;
    static inline int vSyncCount = 0;
    static inline bool isFocused = true;
    static inline bool isPlaying = true;

    static void Quit() { quitRequested = true; }
    static inline bool quitRequested = false;

    // Hands a web address to the platform's opener (anything else is refused) and records it.
    static bool OpenURL(const std::string& url);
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
