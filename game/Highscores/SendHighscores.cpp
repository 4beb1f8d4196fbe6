// Class-wide result recording and the pending result (the form lives in SendHighscoresForm.cpp).
#include "game/Highscores/SendHighscores.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/math/NumberText.h"
#include "engine/math/Random.h"
#include "engine/platform/Md5.h"
#include "engine/platform/ServerSettings.h"
#include "game/Highscores/ServerReply.h"
#include "game/core/PrefsFile.h"

namespace game {

namespace {

// The score is held multiplied by this; a double keeps every float exactly.
constexpr double kScoreDisguise = 7.25;
double g_scores = 0;

// Text made only of whitespace comes back empty, which the callers treat as a missing name or
// value.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// A comma ends an entry in the "name: value," lists, so one inside a name or value would split it
// in two: "1,5" becomes "1.5".
std::string Dots(std::string s) {
    std::replace(s.begin(), s.end(), ',', '.');
    return s;
}

// A code list "a;b;" with `remove` and `code` taken out as whole entries, then `code` appended.
std::string WithCode(const std::string& list, int code, int remove) {
    const std::string c = std::to_string(code), r = std::to_string(remove);
    std::string out;
    for (const auto& e : SplitList(list, ';')) {
        // Comparing whole entries keeps code 2 from matching "12". A code already in the list
        // moves to the end, and remove 0 takes nothing out: "3;7;9;" with code 7 and remove 3
        // gives "9;7;".
        if (e.empty() || e == c || (remove != 0 && e == r)) continue;
        out += e + ";";
    }
    return out + c + ";";
}

// The name part of a "name: value" entry.
bool EntryNamed(const std::string& entry, const std::string& name) {
    // The colon must directly follow the name, so "Time" does not match the entry "TimeTotal: 5".
    return entry.size() >= name.size() + 1 && entry.compare(0, name.size(), name) == 0 &&
           entry.compare(name.size(), 1, ":") == 0;
}

bool HasEntry(const std::string& pairs, const std::string& name) {
    for (const auto& e : SplitList(pairs, ','))
        if (EntryNamed(e, name)) return true;
    return false;
}

std::string LaterKey(const std::string& form, const std::string& key) { return form + ".later." + key; }

// Extra fields are sent as two ";" lists that must stay paired.
std::string FieldText(std::string s) {
    // A stray ";" would add an entry to one list and shift every later pair, so "a;b" is kept as
    // "a.b".
    std::replace(s.begin(), s.end(), ';', '.');
    return s;
}

}  // namespace

// Divides the factor out again: SetScores(100) stores 725 and this returns 100. Zero stays zero,
// which HasResult relies on to mean that there is no result.
float SendHighscores::scores() { return static_cast<float>(g_scores / kScoreDisguise); }
void SendHighscores::SetScores(float v) { g_scores = static_cast<double>(v) * kScoreDisguise; }

void SendHighscores::StartGameMode(const std::string& mode) {
    gameMode = mode;
    // Only the statistics restart here. Bonus codes and the player record are stored under keys
    // that begin with the mode, so values saved earlier for this mode are picked up again.
    data.clear();
}

std::string SendHighscores::bonusList() {
    const std::string a = engine::PlayerPrefs::GetString(gameMode + "BonusList", "");
    const std::string b = PrefsFile::GetString(gameMode + "SprBonus", "");
    // The list is held in two stores. When they agree or one is empty there is nothing to merge;
    // otherwise the loop below joins them without duplicates, preferences first: "3;7;" and "7;9;"
    // give "3;7;9;".
    if (a == b || a.empty() || b.empty()) return b.empty() ? a : b;
    std::vector<std::string> seen;
    std::string out;
    for (const std::string* list : {&a, &b}) {
        for (const auto& e : SplitList(*list, ';')) {
            if (e.empty() || std::find(seen.begin(), seen.end(), e) != seen.end()) continue;
            seen.push_back(e);
            out += e + ";";
        }
    }
    return out;
}

void SendHighscores::AddBonus(bool resultIsBad, int code, int remove) {
    // A code is recorded only for a result flagged as bad while a mode is set, since the mode is
    // part of the key.
    if (gameMode.empty() || !resultIsBad) return;
    const std::string l = WithCode(bonusList(), code, remove);
    engine::PlayerPrefs::SetString(gameMode + "BonusList", l);
    PrefsFile::SetString(gameMode + "SprBonus", l);
    // The full list gathers codes across modes. GameOver deletes the per-mode lists but leaves
    // this one.
    const std::string full = WithCode(engine::PlayerPrefs::GetString("fullBonusList", ""), code, remove);
    engine::PlayerPrefs::SetString("fullBonusList", full);
    PrefsFile::SetString("fullSprBonus", full);
}

void SendHighscores::AddResultData(const std::string& name, const std::string& value) {
    const std::string n = Dots(Trim(name)), v = Dots(Trim(value));
    // The first value for a name wins and later ones are ignored, unlike UpdatePlayerResult, which
    // replaces. " Level " with "1,5" is added as "Level: 1.5,".
    if (n.empty() || v.empty() || HasEntry(data, n)) return;
    data += n + ": " + v + ",";
}

void SendHighscores::AddResultData(const std::string& name, int value) { AddResultData(name, std::to_string(value)); }
void SendHighscores::AddResultData(const std::string& name, float value) {
    AddResultData(name, engine::FloatText(value));
}

void SendHighscores::AddPostField(const std::string& key, const std::string& value) {
    const std::string k = FieldText(key), v = FieldText(value);
    if (k.empty()) return;
    for (int i = 0; i < kPostSlots; ++i) {
        // Takes the slot that already has this key, or else the first free one, so slots fill
        // without gaps and the list builders can stop at the first empty key. Once all kPostSlots
        // hold other keys, a new field is dropped.
        if (postKeys[i] == k || postKeys[i].empty()) {
            postKeys[i] = k;
            postValues[i] = v;
            return;
        }
    }
}

void SendHighscores::AddPostField(const std::string& key, int value) { AddPostField(key, std::to_string(value)); }
void SendHighscores::AddPostField(const std::string& key, float value) { AddPostField(key, engine::FloatText(value)); }

std::string SendHighscores::postKeysText() {
    std::string out;
    for (int i = 0; i < kPostSlots && !postKeys[i].empty(); ++i) out += postKeys[i] + ";";
    return out;
}

std::string SendHighscores::postValuesText() {
    // One value per key, empty ones included, so the two lists stay paired.
    std::string out;
    for (int i = 0; i < kPostSlots && !postKeys[i].empty(); ++i) out += postValues[i] + ";";
    return out;
}

void SendHighscores::UpdatePlayerResult(const std::string& name, const std::string& value) {
    // Reloads the stored record first, so the change applies to the current mode's saved text and
    // not to whatever systemInfo last held. This happens even when the name or value turns out
    // empty.
    systemInfo = engine::PlayerPrefs::GetString(gameMode + "PlayerInfo", "");
    const std::string n = Dots(Trim(name)), v = Dots(Trim(value));
    if (n.empty() || v.empty() || gameMode.empty()) return;
    if (!HasEntry(systemInfo, n)) {
        systemInfo += n + ": " + v + ",";
    } else {
        std::string rebuilt;
        bool replaced = false;
        for (auto part : SplitList(systemInfo, ',')) {
            // Only the first matching entry is replaced, in its place: "Level: 3,Gold: 10,"
            // updated with Level 4 becomes "Level: 4,Gold: 10,".
            if (!replaced && EntryNamed(part, n)) {
                part = n + ": " + v;
                replaced = true;
            }
            if (!part.empty()) rebuilt += part + ",";
        }
        systemInfo = rebuilt;
    }
    engine::PlayerPrefs::SetString(gameMode + "PlayerInfo", systemInfo);
}

void SendHighscores::UpdatePlayerResult(const std::string& name, float value, bool toAdded) {
    if (toAdded) UpdatePlayerResult(name, engine::FloatText(value));
}
void SendHighscores::UpdatePlayerResult(const std::string& name, int value, bool toAdded) {
    if (toAdded) UpdatePlayerResult(name, std::to_string(value));
}

int SendHighscores::hashCheck() { return engine::platform::ServerSettings::GetInt("hashCheck", kHashCheckDefault); }

std::string SendHighscores::Md5(const std::string& text) { return engine::platform::Md5Hex(text); }

// Hashes form, version and one sum as text. With play time 120, session 2, score 35.9 and the
// default check constant, the sum is 120 + 2 + 35 + 48271 = 48428. The score is rounded down, so
// its fraction does not affect the hash.
std::string SendHighscores::GetHash(const std::string& form, int totalTimePlay, float s, int session) {
    // Wide arithmetic: a long play time plus a large score never overflows.
    const long long sum = static_cast<long long>(totalTimePlay) + session +
                          static_cast<long long>(std::floor(static_cast<double>(s))) + hashCheck();
    return Md5(form + engine::Application::version() + std::to_string(sum));
}

void SendHighscores::GameOver(float s, int timePlay, const std::string& form, int session) {
    // Must come first: bonusList, called below, builds its keys from gameMode. Mode and score stay
    // set after this method, so HasResult holds for a nonzero score until ExitGameMode.
    gameMode = form;
    SetScores(s);
    if (!engine::PlayerPrefs::HasKey("highscoresPlayerID"))
        engine::PlayerPrefs::SetInt("highscoresPlayerID", engine::Random::Range(INT_MIN, INT_MAX));
    else engine::PlayerPrefs::SetInt("highscoresPlayerID", engine::PlayerPrefs::GetInt("highscoresPlayerID", 0));
    // Added in a wider type and then clamped, so the total stops at the int limit instead of
    // wrapping: 2147483000 + 1000 is stored as 2147483647.
    const long long total = static_cast<long long>(engine::PlayerPrefs::GetInt("highscoresTotalTime", 0)) + timePlay;
    const int totalTime = static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
    engine::PlayerPrefs::SetInt("highscoresTotalTime", totalTime);
    // Without a positive score, a positive time and a form id nothing is written, and a pending
    // result already stored for the form stays. The cleanup below runs either way.
    if (s > 0 && timePlay > 0 && !form.empty()) {
        const std::string version = engine::Application::version();
        auto put = [&](const char* key, const std::string& v) { engine::PlayerPrefs::SetString(LaterKey(form, key), v); };
        put("version", version);
        put("scores", engine::FloatText(s));
        put("session", std::to_string(session));
        put("totalPlayTime", std::to_string(totalTime));
        // Uses the total that already includes this game, the same number stored under
        // "totalPlayTime", so hash and field agree.
        put("hash", GetHash(form, totalTime, s, session));
        put("data", data);
        put("systemInfo", systemInfo);
        put("postKey", postKeysText());
        put("postValue", postValuesText());
        // Covers the data text exactly as stored above; changing one without the other would break
        // the match.
        put("hashData", Md5(form + version + data));
        put("android", bonusList());
    }
    // The collected values are emptied only after they were copied into the pending result, so the
    // next game starts with none of them.
    postKeys.fill("");
    postValues.fill("");
    data.clear();
    systemInfo.clear();
    PrefsFile::DeleteKey(form + "SprBonus");
    engine::PlayerPrefs::DeleteKey(form + "BonusList");
    engine::PlayerPrefs::DeleteKey(form + "PlayerInfo");
    engine::PlayerPrefs::Save();
}

void SendHighscores::ClearLater(const std::string& form) {
    // Deletes exactly the keys listed in kLaterKeys. A key newly written in GameOver must be added
    // there too, or it would outlive the result.
    for (const char* key : kLaterKeys) engine::PlayerPrefs::DeleteKey(LaterKey(form, key));
}

std::string SendHighscores::GetLater(const std::string& form, const std::string& key) {
    return engine::PlayerPrefs::GetString(LaterKey(form, key), "");
}

bool SendHighscores::HasLater(const std::string& form, const std::string& key) {
    return engine::PlayerPrefs::HasKey(LaterKey(form, key));
}

void SendHighscores::DeleteLater(const std::string& form, const std::string& key) {
    engine::PlayerPrefs::DeleteKey(LaterKey(form, key));
}

std::string SendHighscores::PostField(const std::string& key) {
    // Reads the stored pending result, because GameOver has already emptied the live slots. Keys
    // were saved with ";" turned into ".", so they must be asked for in that form.
    const auto keys = SplitList(GetLater(gameMode, "postKey"), ';');
    const auto values = SplitList(GetLater(gameMode, "postValue"), ';');
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i)
        if (keys[i] == key) return values[i];
    return "";
}

void SendHighscores::ExitGameMode() {
    gameMode.clear();
    SetScores(0);
    unsentGames.clear();
    // Only the pending result of the form named here is dropped. Those of other forms stay in the
    // preferences.
    if (!lastErrorGameMode.empty()) {
        ClearLater(lastErrorGameMode);
        // Once dropped, a later result of the same form must not go the same way.
        lastErrorGameMode.clear();
    }
    engine::PlayerPrefs::Save();
}

}  // namespace game
