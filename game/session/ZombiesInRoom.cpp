/*
 * Awake rescales the spawners found on the object from the room number and, when allowed, blends
 * in the counts left by the previous attempt. Start arms the repeating CheckAlive; a clear or the
 * player's death cancels it and leads to LoadScene, which reports the result to SettingsStartGame
 * before changing scene. The static leftTotal links attempts: LoadScene fills it on a death, a
 * clear empties it, Awake reads it, and currentNum and SetCurrentNum convert it to and from text.
 */
#include "game/session/ZombiesInRoom.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/ui/Text.h"
#include "game/MainMenu/GamePause.h"
#include "game/Scene/SpriteRoom.h"
#include "game/UI/ScreenTitleLevel.h"
#include "game/player/Player.h"
#include "game/session/ManagerZombies.h"
#include "game/session/SettingsStartGame.h"
#include "game/zombies/ZombieInHome.h"

namespace game {

using engine::Mathf;

std::string ZombiesInRoom::currentNum() {
    if (leftTotal.empty()) return "";
    std::string s;
    for (int v : leftTotal) s += std::to_string(v) + separator;
    while (!s.empty() && s.back() == separator) s.pop_back();
    return s;
}

void ZombiesInRoom::SetCurrentNum(const std::string& value) {
    leftTotal.clear();
    // Splitting an empty text would yield the list {0}, which Awake could take for the carried
    // count of a single spawner.
    if (value.empty()) return;
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        size_t end = value.find(separator, start);
        pieces.push_back(value.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // All slots exist before parsing begins, so an early stop leaves zeros behind: "4,,7" becomes
    // {4, 0, 0}.
    leftTotal.assign(pieces.size(), 0);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::string& p = pieces[i];
        if (p.empty()) break;
        // A saved count that is not a whole number (a damaged store) counts as none left.
        int v = 0;
        const char* b = p.data();
        const char* e = p.data() + p.size();
        // from_chars rejects a leading plus, so it is skipped here and "+5" reads as 5. "12x"
        // stops short of the end and becomes 0.
        if (*b == '+') ++b;
        auto r = std::from_chars(b, e, v);
        leftTotal[i] = (r.ec == std::errc{} && r.ptr == e) ? v : 0;
    }
}

void ZombiesInRoom::Awake() {
    gameMode = SettingsStartGame::gameMode;
    if (gameMode != SettingsStartGame::NONE) room = SettingsStartGame::currentCorridor;
    scaleInterval = Mathf::Clamp(scaleInterval, 0.5f, 1.0f);
    GamePause::onExitToMenu.Add([] { SettingsStartGame::ExitGameMode(); }, this);
    player = engine::FindObjectOfType<Player>(true);
    managers = GetComponents<ManagerZombies>();

    // Cut to three decimals and not capped: room 7 of 15 gives 0.466, room 20 gives 1.333. Where a
    // fraction is needed below, it is clamped.
    crowdScale = std::floor(static_cast<float>(room) / roomMax * 1000.0f) / 1000.0f;
    const int extra = room - roomMax;
    if (extra >= 0) zombiesMax += 2 * extra;
    // The default span of 120 shrinks towards 10 as crowdScale nears 1: at 0.466 it is about 68.7.
    // Past 1 it keeps falling, so the floor of 0.2 keeps it positive.
    timeCrowd = std::max(timeCrowd + (10 - timeCrowd) * crowdScale, 0.2f) * scaleInterval;
    const int n = static_cast<int>(managers.size());
    // Rooms past roomMax hand out extra slots in turn, at most 30: extra 5 over three spawners
    // adds 2, 2 and 1. A negative extra adds none.
    if (n > 0)
        for (int k = 0; k < std::min(extra, 30); ++k) managers[static_cast<size_t>(k % n)]->limitOnStage += 1;

    totalStart = 0;
    for (auto* m : managers) totalStart += m->total;
    const float t = Mathf::Clamp01(crowdScale), h = Mathf::Clamp01(crowdScale * 0.5f);
    auto lerp = [](float a, float b, float u) { return a + (b - a) * u; };
    auto round2 = [](float v) { return Mathf::Round(v * 100.0f) / 100.0f; };
    const bool carry = saveZombiesNum && leftTotal.size() == managers.size();
    for (size_t i = 0; i < managers.size(); ++i) {
        ManagerZombies* m = managers[i];
        m->timeStart = lerp(m->timeStart * scaleInterval, engine::Random::Range(1.8f, 3.25f), t);
        // The maximum is blended first because the speed below moves towards the new maximum. With
        // h 0.5, speed 0.5 and maximum 2 become 1.0 and 1.5.
        m->scaleSpeedMoveMax = round2(lerp(std::max(m->scaleSpeedMove, 1.0f), m->scaleSpeedMoveMax, h));
        m->scaleSpeedMove = round2(lerp(m->scaleSpeedMove, m->scaleSpeedMoveMax, h));
        m->aggressionScale = lerp(m->aggressionScale, 1, t);
        m->maxDeltaTime = 1.0f / lerp(20, 2, h);
        // Spawners that hold no zombies at all keep none, instead of sharing out 0 / 0.
        const float share = totalStart > 0 ? m->total / totalStart * zombiesMax : 0.0f;
        // With total 10 of 40, zombiesMax 50 and t 0.466, the share is 12.5 and the result 11. A
        // carried count of 3 then moves about 37% of the way up to 11 and rounds up to 6.
        m->total = Mathf::RoundToInt(lerp(static_cast<float>(m->total), share, t));
        if (carry)
            m->total = Mathf::CeilToInt(lerp(static_cast<float>(leftTotal[i]), static_cast<float>(m->total),
                                             Mathf::Clamp01(crowdScale * 0.8f)));
        m->UpdateZombieTypeList(m->total, crowdScale - 1);
        m->UpdateIntervals(m->timeStart, timeCrowd, interval);
    }
    totalStart = 0;
    for (auto* m : managers) totalStart += m->total;
}

void ZombiesInRoom::Start() {
    if (container) transform()->SetParent(container);
    startPosition = transform()->position();
    // At least 10, so the division in Update cannot be by zero.
    wallRoom = std::max(wallRoom, 10.0f);
    InvokeRepeating("CheckAlive", 1.5f, 5.0f);
    if (titleLevel) titleLevel->ShowStart(room + 1);
    engine::ObjectRef<ZombiesInRoom> self(this);
    // The listener is static, so assigning replaces the previous one; the ObjectRef is tested in
    // case this component is gone when the player dies.
    Player::listenersDeath = [self] {
        if (self) self->OnDeathPlayer();
    };
    if (!firstZombie.empty()) {
        const engine::Prefab& tpl =
            firstZombie[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(firstZombie.size())))];
        if (tpl) {
            const engine::Vector3 p = transform()->position();
            const int a = engine::Random::Range(8, 30);
            const int b = engine::Random::Range(-50, 50);
            tpl.Instantiate({p.x + a, p.y + b / 100.0f, p.z}, engine::Quaternion::identity());
        }
    }
}

void ZombiesInRoom::Update() {
    const float x = transform()->position().x;
    wallPeriodScale = Mathf::Clamp01(1 - (x - startPosition.x) / wallRoom);
    for (auto* m : managers)
        if (m) m->periodWallScale = wallPeriodScale;
}

void ZombiesInRoom::OnApplicationFocus(bool focus) { SettingsStartGame::ApplicationFocus(focus); }
void ZombiesInRoom::OnApplicationPause(bool pause) { SettingsStartGame::ApplicationFocus(!pause); }

void ZombiesInRoom::CheckAlive() {
    if (managers.empty() || !managers[0]) return;
    const int n = managers[0]->aliveSceneTotal();
    if (numZombies) numZombies->SetText(std::to_string(n));
    if (n != 0) return;
    CancelInvoke("CheckAlive");
    // Emptied so that the next room's Awake does not take this room's counts as carried.
    SetCurrentNum("");
    engine::ObjectRef<ZombiesInRoom> self(this);
    if (titleLevel)
        titleLevel->ShowCompelete([self] {
            if (self) self->LoadScene();
        });
    else LoadScene();
}

void ZombiesInRoom::OnDeathPlayer() {
    CancelInvoke("CheckAlive");
    Invoke("LoadScene", 5.0f);
}

void ZombiesInRoom::LoadScene() {
    // Kills form the fraction and the room the whole part: 123 kills on room 4 give 4.0123, so the
    // room outranks any kill count below 10000.
    const float score = (SettingsStartGame::kills() + ZombieInHome::kills) / 10000.0f;
    Player* p = player;
    Player* stage = Player::onStage.get();
    const bool dead = p && p->isDead;
    WeaponHandBase* main = stage ? stage->mainWeapon.get() : nullptr;
    WeaponHandBase* backup = stage ? stage->backupWeapon.get() : nullptr;
    if (p && gameMode != SettingsStartGame::NONE) {
        if (dead) {
            if (saveZombiesNum) {
                leftTotal.clear();
                // One slot per spawner, 0 for a missing one, since Awake carries the counts only
                // when both lists have the same length.
                for (auto* m : managers) leftTotal.push_back(m ? m->totalAlive() : 0);
            }
            SettingsStartGame::GameOver(score + room, Mathf::CeilToInt(p->moneyHits()), main, backup);
        } else {
            SettingsStartGame::NextCorridor(score + room + 1, Mathf::CeilToInt(p->moneyHits()),
                                            std::max(p->health(), p->recoveryHealth), main, backup);
            SpriteRoom::NextCorridor(gameMode);
        }
    }
    const std::string& next = (!dead || SettingsStartGame::numLives != 0) ? sceneReplay : sceneGameOver;
    engine::SceneManager::LoadScene(next);
}

void ZombiesInRoom::OnDestroy() { GamePause::onExitToMenu.RemoveOwner(this); }

void ZombiesInRoom::OnCloned(const engine::CloneMap& map) {
    container = map.Remap(container);
    titleLevel = map.Remap(titleLevel);
    numZombies = map.Remap(numZombies);
    player = map.Remap(player);
    for (auto*& m : managers) m = map.Remap(m);
}

bool ZombiesInRoom::CallMethod(std::string_view name, const engine::MethodArg& arg) {
    // These names must match the strings given to Invoke and InvokeRepeating.
    if (name == "CheckAlive") {
        CheckAlive();
        return true;
    }
    if (name == "LoadScene") {
        LoadScene();
        return true;
    }
    if (name == "OnDeathPlayer") {
        OnDeathPlayer();
        return true;
    }
    return Component::CallMethod(name, arg);
}

}  // namespace game
