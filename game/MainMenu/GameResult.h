// The class-wide table of named results that the result screen shows after a game (10 entries:
// name, value, unit), the duration text of play times, and the lost weapons and money of a
// game over in a mode that takes them away.
#pragma once
#include <array>
#include <string>

#include "engine/render/Sprite.h"

namespace game {

struct GameResultParametr {
    std::string name, value, unit;
    bool IsEmpty() const { return name.empty(); }
};

class GameResult {
public:
    static constexpr int kEntries = 10;
    static inline std::array<GameResultParametr, kEntries> parameters{};

    static void SetParametr(const std::string& name, const std::string& value, const std::string& unit);
    static void SetParametr(const std::string& id, const std::string& value) { SetParametr(id, value, ""); }
    static void SetParametr(const std::string& id, const char* value) { SetParametr(id, std::string(value), ""); }
    static void SetParametr(const std::string& id, int value);
    static void SetParametr(const std::string& id, float value);
    static void ClearParameters() { parameters.fill({}); }
    static void ResetParametr(const std::string& name);
    // The first entry of that name; none when absent.
    static const GameResultParametr* Find(const std::string& name);

    static std::string FullTime(int seconds, bool russian);
    static std::string FullTime(int seconds);
};

// Lost weapons and money of the last game over in a mode with weapon losses.
class GameResultWeapon {
public:
    static inline engine::SpritePtr mainSprite, backupSprite;
    static inline int lostMoney = 0;
    static void Finish(engine::SpritePtr main, engine::SpritePtr backup, int money) {
        mainSprite = std::move(main);
        backupSprite = std::move(backup);
        lostMoney = money;
    }
};

}  // namespace game
