#include "game/Highscores/SendHighscores.h"

#include <algorithm>

#include "engine/io/PlayerPrefs.h"

namespace game {

namespace {

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

std::string Dots(std::string s) {
    std::replace(s.begin(), s.end(), ',', '.');
    return s;
}

void CutAll(std::string& s, const std::string& part) {
    if (part.empty()) return;
    for (size_t p; (p = s.find(part)) != std::string::npos;) s.erase(p, part.size());
}

}  // namespace

void SendHighscores::StartGameMode(const std::string& mode) {
    gameMode = mode;
    data.clear();
    post.fill({});
}

void SendHighscores::AddBonus(bool resultIsBad, int code, int remove) {
    if (gameMode.empty() || !resultIsBad) return;
    if (remove != 0) CutAll(bonus, std::to_string(remove) + ";");
    CutAll(bonus, std::to_string(code) + ";");
    bonus += std::to_string(code) + ";";
}

void SendHighscores::AddResultData(const std::string& name, const std::string& value) {
    std::string n = Dots(Trim(name)), v = Dots(Trim(value));
    if (n.empty() || v.empty() || data.find(n + ": ") != std::string::npos) return;
    data += n + ": " + v + ",";
}

void SendHighscores::AddPostField(const std::string& key, const std::string& value) {
    for (auto& slot : post) {
        if (slot.first == key || slot.first.empty()) {
            slot = {key, value};
            return;
        }
    }
}
void SendHighscores::AddPostField(const std::string& key, int value) { AddPostField(key, std::to_string(value)); }
void SendHighscores::AddPostField(const std::string& key, float value) { AddPostField(key, engine::FloatToText(value)); }

void SendHighscores::UpdatePlayerResult(const std::string& name, const std::string& value) {
    std::string n = Dots(Trim(name)), v = Dots(Trim(value));
    if (n.empty() || v.empty() || gameMode.empty()) return;
    if (systemInfo.find(n) == std::string::npos) {
        systemInfo += n + ": " + v + ",";
        return;
    }
    std::string rebuilt, part;
    bool replaced = false;
    auto flush = [&] {
        if (!replaced && part.rfind(n, 0) == 0) {
            part = n + ": " + v;
            replaced = true;
        }
        if (!part.empty()) rebuilt += part + ",";
        part.clear();
    };
    for (char c : systemInfo) {
        if (c == ',') flush();
        else part += c;
    }
    flush();
    systemInfo = rebuilt;
}

void SendHighscores::UpdatePlayerResult(const std::string& name, float value, bool toAdded) {
    if (toAdded) UpdatePlayerResult(name, engine::FloatToText(value));
}

void SendHighscores::GameOver(float s, int time, const std::string& form, int sess) {
    gameMode = form;
    scores = s;
    if (s > 0 && time > 0 && !form.empty()) {
        pendingForm = form;
        timePlay = time;
        session = sess;
        pendingData = data;
        pendingInfo = systemInfo;
        pendingBonus = bonus;
    }
    // The pending result keeps the fields it was sent with; a new game starts collecting afresh.
    data.clear();
    systemInfo.clear();
    bonus.clear();
}

std::string SendHighscores::postKeysText() {
    std::string out;
    for (auto& slot : post) {
        if (slot.first.empty()) break;
        out += slot.first + ";";
    }
    return out;
}

std::string SendHighscores::postValuesText() {
    std::string out;
    for (auto& slot : post) {
        if (slot.first.empty()) break;
        out += slot.second + ";";
    }
    return out;
}

std::string SendHighscores::PostField(const std::string& key) {
    for (auto& slot : post)
        if (slot.first == key) return slot.second;
    return "";
}

void SendHighscores::ExitGameMode() {
    gameMode.clear();
    scores = 0;
}

}  // namespace game
