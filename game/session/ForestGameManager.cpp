/*
 * Turns the player's noise, position and actions into pressure from one zombie spawner. Awake
 * fixes the level's depth as a factor, and Start uses it to set up the spawner, the noise gain,
 * the action ranges and the scene's triggers. After that, player events run OnPlayerAction at
 * once, while Update drains the noise and lets Refresh turn it into the meter and the spawner's
 * settings. Start has to read the spawner's first limit and total before Refresh runs, because
 * Refresh rewrites the limit from them. The exit door and the player's death both end in Finish,
 * which a flag lets through once.
 */
#include "game/session/ForestGameManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/NumberText.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/MainMenu/GamePause.h"
#include "game/Scene/Door.h"
#include "game/Scene/InteractionArea.h"
#include "game/Scene/SpriteRoom.h"
#include "game/Scene/TriggerZombie.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/player/Player.h"
#include "game/player/PlayerMove.h"
#include "game/session/ManagerZombies.h"
#include "game/session/SettingsStartGame.h"
#include "game/zombies/ZombieInHome.h"

namespace game {

using engine::Mathf;
using engine::Random;
using engine::Time;
using Action = TriggerPlayerArea::PlayerAction;

namespace {

// A uniform draw in [a, b]; an empty range gives its lower end.
float Draw(float a, float b) { return b > a ? Random::Range(a, b) : a; }

}  // namespace

// Level 3 with a maxCorridor of 5 gives a corridorLerp of 0.6. Deeper levels can push it past 1,
// so code that needs a fraction clamps it. A maxCorridor of 0 counts as full depth instead of
// dividing by zero. Outside a game mode the level comes from testCorridor.
void ForestGameManager::Awake() {
    const float level = SettingsStartGame::gameMode != SettingsStartGame::NONE
                            ? static_cast<float>(SettingsStartGame::currentCorridor)
                            : testCorridor;
    testCorridor = level;
    corridorLerp = maxCorridor != 0 ? level / maxCorridor : 1;
}

void ForestGameManager::Start() {
    GamePause::onExitToMenu.Add([] { SettingsStartGame::ExitGameMode(); }, this);
    // The handlers below capture this reference rather than a bare pointer and test it before use,
    // since they are held by objects that can outlive the manager. The death handler is assigned,
    // not added, and OnDestroy leaves it in place, so that test is what guards it.
    engine::ObjectRef<ForestGameManager> self(this);
    Player::listenersDeath = [self] {
        if (self) self->OnDeathPlayer();
    };
    Player* player = Player::onStage.get();
    if (!player) player = engine::FindObjectOfType<Player>(true);
    // The spawner on this object places its zombies around the player as he walks.
    if (player) transform()->SetParent(player->transform());
    if (Door* door = engine::FindObjectOfType<Door>(true))
        if (InteractionArea* a = door->GetComponent<InteractionArea>())
            a->AddListener([self](InteractionArea* x) {
                if (self) self->OnOpenExitDoor(x);
            });

    crowdManager = GetComponent<ManagerZombies>();
    if (ManagerZombies* m = crowdManager.get()) {
        // The argument is 0 at maxCorridor and negative before it: a depth of 0.6 passes -0.4. The
        // limit and total are read after the call, so whatever it changes in them is part of the
        // baseline that Refresh scales from.
        m->UpdateZombieTypeListHard(corridorLerp - 1);
        startAttackNumZombie = m->limitOnStage;
        startCrowdSize = static_cast<float>(m->total);
    }
    // Depth makes the player louder: at 0.6 a weapon volume of 2 adds 3.2 to the meter.
    noiseScale = corridorLerp + 1;
    StartCoroutine(ShowNoiseScale("\xC3\x97" + engine::FloatText(noiseScale)));

    // Action ranges tiling the path from the first wall to the last.
    triggers.clear();
    const int n = wallNumZombies;
    // Fewer than two walls give no ranges, which also keeps walls[1] below within bounds.
    for (size_t i = 0; n > 0 && i + 1 < walls.size(); ++i)
        for (int j = 0; j < n; ++j) {
            ForestRangeTrigger r;
            // With walls at 0, 10 and 20 and two ranges per gap, the left edges are 0, 5, 10 and
            // 15. The right edge set here is provisional, one first-gap width further on.
            r.leftWall = walls[i] + Mathf::Clamp01(static_cast<float>(j) / n) * (walls[i + 1] - walls[i]);
            r.rightWall = r.leftWall + (walls[1] - walls[0]);
            r.playerAction = TriggerPlayerArea::randomList[static_cast<size_t>(
                Random::Range(0, static_cast<int>(TriggerPlayerArea::randomList.size())))];
            // Pulls the previous range back to where this one starts, giving 0-5, 5-10 and 10-15
            // in the example. The last range has no successor and keeps its provisional width,
            // 15-25.
            if (!triggers.empty()) triggers.back().rightWall = r.leftWall;
            triggers.push_back(r);
        }

    // Thin the zombie triggers by the level's depth; the ones removed are not set up.
    for (TriggerZombie* t : engine::FindObjectsOfType<TriggerZombie>())
        if (Random::value() > 0.5f + 0.5f * Mathf::Clamp01(corridorLerp)) engine::Object::Destroy(t->gameObject());
    // The triggers are searched again after the thinning, and those marked for destruction are
    // skipped because the search can still return them. A trigger stays with a chance of 50% at
    // depth 0, 80% at 0.6 and 100% from 1 on.
    glassWallTrigger.clear();
    for (TriggerZombie* t : engine::FindObjectsOfType<TriggerZombie>())
        if (!t->gameObject()->IsMarkedForDestroy()) glassWallTrigger.emplace_back(t);
    // The order along x matters: the index in this list is what GetRandomZombie takes as progress
    // along the path.
    std::stable_sort(glassWallTrigger.begin(), glassWallTrigger.end(), [](const auto& a, const auto& b) {
        return a->transform()->position().x < b->transform()->position().x;
    });
    const int count = static_cast<int>(glassWallTrigger.size());
    // Picks the triggers that get the opposite depth value. Pick k is drawn from index k upward,
    // so two picks can land on the same trigger, and then fewer than walkRandomZombie are flipped.
    std::vector<int> flipped;
    for (int k = 0; k < walkRandomZombie; ++k) flipped.push_back(Random::Range(k, count));
    for (int b = 0; b < count; ++b) {
        TriggerZombie* t = glassWallTrigger[static_cast<size_t>(b)].get();
        if (!t) continue;
        if (!zombies.empty()) t->zombie = GetRandomZombie(b, static_cast<float>(count));
        float value = corridorLerp;
        if (std::find(flipped.begin(), flipped.end(), b) != flipped.end()) {
            // The rounded depth modulo 2, taken from 1, gives the far end of the scale: a depth of
            // 0.6 rounds to 1 and yields 0, while 0.3 rounds to 0 and yields 1. Past 1 it keeps
            // alternating, so 1.6 rounds to 2 and yields 1.
            const float r = Mathf::Round(corridorLerp);
            value = 1 - std::clamp(r - std::floor(r / 2) * 2, 0.0f, 2.0f);
        }
        t->SetCorridorLerp(value, fastBackZombies);
    }

    if (player) {
        // The manager passes itself as owner with each handler below, which lets OnDestroy remove
        // them by owner without keeping handles.
        player->onReloadPlaySound.Add(
            [self](WeaponHandBase*) {
                if (self) self->OnPlayerAction(Action::WeaponReload);
            },
            this);
        player->onShotWeapon.Add(
            [self](WeaponHandBase* w) {
                if (self) self->OnShotWeapon(w);
            },
            this);
        player->onSwitchWeapon.Add(
            [self](WeaponHandBase*) {
                if (self) self->OnPlayerAction(Action::WeaponSwitch);
            },
            this);
        player->onAimWeapon.Add(
            [self](WeaponHandBase*) {
                if (self) self->OnPlayerAction(Action::WeaponRotate);
            },
            this);
        if (PlayerMove* m = player->mover()) {
            m->onMoveStart.Add(
                [self] {
                    if (self) self->OnPlayerAction(Action::WalkStart);
                },
                this);
            m->onMoveStop.Add(
                [self] {
                    if (self) self->OnPlayerAction(Action::WalkStop);
                },
                this);
            m->onLegStrike.Add(
                [self] {
                    if (self) self->OnPlayerAction(Action::LegStrike);
                },
                this);
        }
    }
}

// Picks a kind by place on the path with some chance mixed in. The position starts as a random
// draw scaled by depth and is pulled towards the trigger's own index the further along it lies.
// With 10 triggers, 5 kinds and depth 0.6, index 5 and a draw of 4 give 2.4, then 3.7, rounded to
// 4.
engine::Prefab ForestGameManager::GetRandomZombie(int currentIndex, float arrayLength) const {
    if (zombies.empty()) return {};
    const float len = std::max(arrayLength, 1.0f);
    float a = Draw(0, arrayLength) * Mathf::Clamp01(corridorLerp);
    a = a + Mathf::Clamp01(currentIndex / len) * (currentIndex - a);
    const int k = Mathf::RoundToInt(a);
    // Maps the position onto the kinds and shifts it by up to 2.5 either way. In the example 4
    // becomes 2, and a shift of 1 selects kind 3. A negative result becomes 0, while one past the
    // end wraps round, so 7 of 5 kinds gives 2.
    const float s = Draw(-2.5f, 2.5f) + k * (static_cast<float>(zombies.size()) / len);
    const int idx = std::max(0, Mathf::RoundToInt(s)) % static_cast<int>(zombies.size());
    return zombies[static_cast<size_t>(idx)];
}

// Noise may rise to twice noiseMaxValue although the bar is full at one. With the defaults a value
// of 20 therefore keeps the bar full for 2 seconds while it drains at 5 per second. A null weapon
// adds no noise but still counts as a shot for the action ranges.
void ForestGameManager::OnShotWeapon(WeaponHandBase* weapon) {
    if (weapon) {
        noiseValue = std::min(noiseValue + weapon->noiseVolume * noiseScale, 2 * noiseMaxValue);
        lastTimeUpdate = Time::time;
    }
    OnPlayerAction(Action::WeaponShot);
}

void ForestGameManager::AddNoise(float addValue) {
    noiseValue = std::min(noiseValue + addValue * noiseScale, 2 * noiseMaxValue);
    // Ends the long sleep that Refresh sets at zero noise, so the meter is redrawn a little over
    // 0.1 seconds from now.
    lastTimeUpdate = Time::time;
}

// A range is used up by its first hit: Reset makes both edges equal, which IsHitToRange rejects.
// The entry stays in the vector, so resetting it inside the loop is harmless to the iteration.
// Edges are inclusive, so a player exactly on a shared edge can set off two ranges with the same
// action.
void ForestGameManager::OnPlayerAction(Action eventType) {
    Player* p = Player::onStage.get();
    if (!p) return;
    const float x = p->transform()->position().x;
    for (ForestRangeTrigger& r : triggers) {
        // Actions are compared exactly, so a range holding Any reacts to the Any event sent by
        // Refresh and not to a shot or a step.
        if (r.playerAction != eventType || !r.IsHitToRange(x)) continue;
        if (ManagerZombies* m = crowdManager.get()) m->CreateEntity();
        r.Reset();
    }
}

void ForestGameManager::Refresh() {
    const float full = noiseMaxValue > 0 ? noiseMaxValue : 1;
    // Rounds the meter to whole noise units: with a maximum of 10, a noise of 3.4 shows as 0.3.
    // The spawner settings below use this stepped value too.
    const float s = Mathf::Round(Mathf::Clamp01(noiseValue / full) * full) / full;
    if (engine::Image* bar = noiseIndicator.get()) {
        bar->transform()->SetLocalScale({s, 1, 1});
        const float c = Mathf::Clamp01(s);
        bar->color = {1, 235.0f / 255 * (1 - c), 4.0f / 255 * (1 - c), 1};
    }
    // At zero noise there is nothing left to redraw, so the next refresh is put off by a day;
    // OnShotWeapon and AddNoise bring it forward again.
    lastTimeUpdate = noiseValue == 0 ? Time::time + 86400 : Time::time;
    if (ManagerZombies* m = crowdManager.get()) {
        // A spawner that started empty has no crowd left to share out.
        const float f = startCrowdSize > 0 ? m->total / startCrowdSize : 0;
        // The scale falls with noise or with a shrinking total, whichever leaves less. A meter of
        // 0.3 with 90% of the total left gives 0.7, and the interval curve is then read at 0.3.
        m->periodWallScale = std::min(1 - s, f);
        m->intervalOnce = intervalOnceCurve.Evaluate(1 - m->periodWallScale);
        // The limit moves from its starting value towards maxAttackCrowdZombie as the total runs
        // down: a start of 2 and a maximum of 6 give 4 at half.
        m->limitOnStage =
            Mathf::RoundToInt(maxAttackCrowdZombie + (startAttackNumZombie - maxAttackCrowdZombie) * Mathf::Clamp01(f));
        m->hardPriorityScale = 1 - f;
        m->aggressionScale = 1 - f;
    }
    OnPlayerAction(Action::Any);
}

// Draining comes first, so a refresh in the same frame sees the current noise. One wall at most is
// passed per check, and the return after it leaves the end-of-walls test to a later frame.
void ForestGameManager::Update() {
    noiseValue = std::max(0.0f, noiseValue - noiseDownTime * Time::deltaTime);
    if (Time::time - lastTimeUpdate > 0.1f) Refresh();
    Player* p = Player::onStage.get();
    if (Time::frameCount % 5 == 0 && currentWall < static_cast<int>(walls.size()) && p) {
        const float w = walls[static_cast<size_t>(currentWall)];
        if (w < p->transform()->position().x && w != 0) {
            if (ManagerZombies* m = crowdManager.get()) m->CreateEntity();
            ++currentWall;
            return;
        }
    }
    if (Time::frameCount % 10 == 0 && currentWall >= static_cast<int>(walls.size())) {
        ManagerZombies* m = crowdManager.get();
        // The enabled test makes this closing step run once, as the spawner stays disabled
        // afterwards. With no walls at all it happens on the first tenth frame.
        if (m && m->enabled()) {
            m->SetEnabled(false);
            if (engine::Image* bar = noiseIndicator.get()) bar->gameObject()->SetActive(false);
            StartCoroutine(ShowNoiseScale("\xE2\x9C\x93"));
        }
    }
}

// The text is taken by value so that it lives in the coroutine's own frame. The label can be
// destroyed while the coroutine waits, so the reference is tested again after each wait before it
// is touched.
engine::Routine ForestGameManager::ShowNoiseScale(std::string text) {
    engine::Text* t = noiseScaleText.get();
    if (!t) co_return;
    engine::ObjectRef<engine::Text> ref(t);
    t->SetText(text);
    t->gameObject()->SetActive(true);
    co_await engine::WaitForFixedUpdate{};
    const float length = noiseScaleSignalCurve.lastTime();
    for (float s = 0; s <= length; s += Time::fixedDeltaTime) {
        if (!ref) co_return;
        engine::Color c = ref->color;
        c.a = noiseScaleSignalCurve.Evaluate(s);
        ref->color = c;
        co_await engine::WaitForFixedUpdate{};
    }
    if (ref) ref->gameObject()->SetActive(false);
}

void ForestGameManager::Finish() {
    // The level's end is recorded once, whatever leads to it next (a second press of the exit,
    // a death during the fade).
    if (finished) return;
    finished = true;
    Player* p = Player::onStage.get();
    // The level number forms the whole part and the kills the fraction: level 3 with 250 kills
    // scores 3.025. It is computed before NextCorridor is called, so it uses the level just
    // played.
    const float score = (SettingsStartGame::kills() + ZombieInHome::kills) / 10000.0f +
                        static_cast<float>(SettingsStartGame::currentCorridor);
    const int money = p ? Mathf::CeilToInt(p->moneyHits()) : 0;
    WeaponHandBase* main = p ? p->mainWeapon.get() : nullptr;
    WeaponHandBase* backup = p ? p->backupWeapon.get() : nullptr;
    if (!p || p->isDead) {
        SettingsStartGame::GameOver(score, money, main, backup);
    } else {
        SettingsStartGame::NextCorridor(score, money, p->health(), main, backup);
        SpriteRoom::NextCorridor(SettingsStartGame::gameMode);
    }
}

// A null area, or one without a door, passes the level as well; a locked door is the one case that
// stops it.
void ForestGameManager::OnOpenExitDoor(InteractionArea* area) {
    // A locked exit door does not pass the level.
    if (area)
        if (Door* d = area->GetComponent<Door>(); d && Door::IsLocked(*d)) return;
    Finish();
}

// If the exit already recorded the level, Finish returns at once and the scene is still loaded.
void ForestGameManager::LoadScene() {
    Finish();
    engine::SceneManager::LoadScene(sceneGameOver);
}

void ForestGameManager::OnDeathPlayer() { Invoke("LoadScene", 5.0f); }

// The player's events are static to neither side's lifetime, so handlers are dropped here by
// owner. When no player is on stage that part is skipped.
void ForestGameManager::OnDestroy() {
    GamePause::onExitToMenu.RemoveOwner(this);
    if (Player* p = Player::onStage.get()) {
        p->onReloadPlaySound.RemoveOwner(this);
        p->onShotWeapon.RemoveOwner(this);
        p->onSwitchWeapon.RemoveOwner(this);
        p->onAimWeapon.RemoveOwner(this);
        if (PlayerMove* m = p->mover()) {
            m->onMoveStart.RemoveOwner(this);
            m->onMoveStop.RemoveOwner(this);
            m->onLegStrike.RemoveOwner(this);
        }
    }
}

// Serves the delayed call from OnDeathPlayer, which names its method by string. Renaming LoadScene
// means changing both strings; other names go to the base class.
bool ForestGameManager::CallMethod(std::string_view name, const engine::MethodArg& arg) {
    if (name == "LoadScene") {
        LoadScene();
        return true;
    }
    return Component::CallMethod(name, arg);
}

}  // namespace game
