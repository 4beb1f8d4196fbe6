#include "game/MainMenu/GameResult.h"

#include "engine/io/PlayerPrefs.h"
#include "engine/io/Application.h"

namespace game {

void GameResult::SetParametr(const std::string& name, const std::string& value, const std::string& unit) {
    for (auto& e : parameters) {
        if (e.IsEmpty() || e.name == name) {
            e = {name, value, unit};
            return;
        }
    }
}

void GameResult::SetParametr(const std::string& id, int value) { SetParametr(id, std::to_string(value), ""); }

void GameResult::SetParametr(const std::string& id, float value) {
    SetParametr(id, engine::FloatToText(value), "");
}

void GameResult::ResetParametr(const std::string& name) {
    for (auto& e : parameters) {
        if (e.name == name) {
            e = {};
            return;
        }
    }
}

const GameResultParametr* GameResult::Find(const std::string& name) {
    for (auto& e : parameters)
        if (!e.IsEmpty() && e.name == name) return &e;
    return nullptr;
}

std::string GameResult::FullTime(int seconds, bool russian) {
    const int h = seconds / 3600, m = (seconds % 3600) / 60, s = (seconds % 3600) % 60;
    std::string out;
    if (h != 0) out += std::to_string(h) + (russian ? " ч. " : " h. ");
    if (m != 0) out += std::to_string(m) + (russian ? " мин. " : " min. ");
    // The first letter of the Russian unit is a Latin c, as the texts have it.
    if (s != 0 && h == 0) out += std::to_string(s) + (russian ? " cек." : " sec.");
    return out;
}

std::string GameResult::FullTime(int seconds) {
    auto l = engine::Application::systemLanguage();
    bool ru = l == engine::SystemLanguage::Russian || l == engine::SystemLanguage::Ukrainian ||
              l == engine::SystemLanguage::Belarusian;
    return FullTime(seconds, ru);
}

}  // namespace game
