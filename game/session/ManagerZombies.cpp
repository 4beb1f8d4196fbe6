/*
 * Turns a stock of zombies into timed releases. Awake and Start scale the type shares to the
 * stock; Update then runs a timer and, while the stage has room, calls CreateEntity, which draws a
 * type, places a copy and subscribes to its events. Those events lead back to RemoveZombie, which
 * frees stage room for the next release. UpdateIntervals and ResetIntervalOnce choose between two
 * timing modes: a filled intervals list is followed as a schedule, an empty one means a fixed
 * period.
 */
#include "game/session/ManagerZombies.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "game/zombies/ZombieInHome.h"

namespace game {

using engine::Mathf;

// Splits newTotal among the types by their shares. Shares 1, 1, 1 and newTotal 10 round to 3 each,
// which makes 9, so d = -1 and the first type gets one more: 4, 3, 3. The counts are computed from
// startPriority, so a repeated call does not build on counts already drawn down.
void ManagerZombies::UpdateZombieTypeList(int newTotal, float lerp) {
    if (!zombies.empty() && zombies[0].startPriority == 0)
        for (auto& z : zombies) z.startPriority = z.priority;
    float sum = 0;
    for (auto& z : zombies) sum += z.startPriority;
    // Shares that sum to nothing leave every count at 0 rather than dividing by 0.
    for (auto& z : zombies) z.priority = sum > 0 ? Mathf::Round(z.startPriority * newTotal / sum) : 0;
    const int n = static_cast<int>(zombies.size());
    if (n > 0 && sum > 0) {
        float have = 0;
        for (auto& z : zombies) have += z.priority;
        const int d = Mathf::FloorToInt(have - newTotal);
        if (d > 0)
            for (int i = 0; i < d; ++i) zombies[i % n].priority -= 1;
        else if (d < 0)
            for (int i = 0; i < -d; ++i) zombies[i % n].priority += 1;
    }
    lerpToHardZombieLast = Mathf::Clamp01(lerp);
    if (lerpToHardZombieLast == 0) return;
    for (auto& z : zombies) {
        if (!z.hardVatiant) continue;
        // A priority of 4 with a lerp of 0.25 becomes 1 hard and 3 ordinary zombies, so the sum
        // stays the same.
        z.hardPriority = Mathf::Round(z.priority * lerpToHardZombieLast);
        z.priority = std::max(0.0f, z.priority - z.hardPriority);
    }
}

const ZombieTemplate* ManagerZombies::DrawTemplate() {
    // Taken at the first draw, before total falls; CreateEntity measures progress against it.
    if (startTotal == 0) startTotal = static_cast<float>(total);
    float run = 0;
    const float hardScale = Mathf::Clamp01(hardPriorityScale);
    for (auto& z : zombies) {
        if (!z.hardVatiant) z.hardPriority = 0;
        z.rangeMin = run;
        z.rangeMax = run + z.priority + z.hardPriority;
        // Priority 3 with hardPriority 1 gives the band 0 to 4, and a hardScale of 0.25 puts its
        // hard part at 0 to 1. A following type with priority 2 gets 4 to 6.
        z.rangeHardWall = z.rangeMin + (z.rangeMax - z.rangeMin) * hardScale;
        run += z.priority + z.hardPriority;
    }
    priorityTotal = run;
    // A draw that lands on no band (a value of exactly 0) takes the first type that has one, so
    // a type left out with no share is never released.
    zombieTemplate = zombies.empty() ? nullptr : &zombies[0].zombie;
    for (auto& z : zombies)
        if (z.rangeMax > z.rangeMin) {
            zombieTemplate = &z.zombie;
            break;
        }
    const float v = engine::Random::value() * priorityTotal;
    for (auto& z : zombies) {
        if (!(z.rangeMin < v && v <= z.rangeMax)) continue;
        if (hardPriorityScale > 0 && v <= z.rangeHardWall && z.hardVatiant) {
            zombieTemplate = &z.hardVatiant;
            if (z.priority != 0 && z.rangeHardWall <= z.rangeMin + z.priority)
                z.priority = std::max(0.0f, z.priority - 1);
            else z.hardPriority = std::max(0.0f, z.hardPriority - 1);
        } else {
            zombieTemplate = &z.zombie;
            // With randomEntity an ordinary draw leaves the counts, and so the odds, unchanged.
            // Without it the draw uses up one, and once a type's ordinary count is 0 its hard
            // variants follow.
            if (!randomEntity) {
                if (z.priority != 0) {
                    z.priority = std::max(0.0f, z.priority - 1);
                } else if (z.hardPriority != 0) {
                    z.hardPriority = std::max(0.0f, z.hardPriority - 1);
                    zombieTemplate = &z.hardVatiant;
                }
            }
        }
        break;
    }
    return zombieTemplate;
}

engine::Vector3 ManagerZombies::GetNewRandomPosition(engine::Vector2 point) const {
    engine::Vector3 p = transform()->TransformPoint({point.x, point.y, 0});
    const float r = engine::Random::value();
    // The shift is added in world space, between -1.2 and 1.2 in steps of 0.01: r = 0.77 gives
    // 0.648, floored to 0.64.
    p.x += std::floor((std::min(r, 1.0f) * 2.4f - 1.2f) * 100.0f) / 100.0f;
    return p;
}

void ManagerZombies::CreateEntity() {
    if (total <= 0) return;
    const ZombieTemplate* tpl = DrawTemplate();
    if (lastRandom && total == 1 && !zombies.empty()) engine::Random::Range(0, static_cast<int>(zombies.size()));
    // A spawner without a type or without spawn points has nothing to release.
    if (!tpl || !*tpl || positions.empty()) return;
    if (currentPosition < 0 || currentPosition >= static_cast<int>(positions.size())) currentPosition = 0;

    const engine::Vector3 at = GetNewRandomPosition(positions[static_cast<size_t>(currentPosition)]);
    engine::GameObject* copy = tpl->Instantiate(at, engine::Quaternion::identity());
    ZombieInHome* z = copy ? copy->GetComponent<ZombieInHome>() : nullptr;
    if (!z) return;
    newZombie = z;

    // total still includes this zombie, so the first release has ratio 1 and aggression 0. With 4
    // of 10 left the ratio is 0.4 and the zombie gets 0.6 of aggressionScale.
    const float ratio = startTotal > 0 ? total / startTotal : 0.0f;
    z->colorShadowTime = 0;
    z->aggressionScale = aggressionScale * (1 - Mathf::Clamp01(ratio));
    engine::ObjectRef<ManagerZombies> self(this);
    z->onEntityDeath.Add(
        [self](Entity* e) {
            if (self) self->OnZombieDeath(e);
        },
        this);
    z->onEntityDestroy.Add(
        [self](Entity* e) {
            if (self) self->OnZombieDestroy(e);
        },
        this);
    z->onSwitchStandBreakLeg.Add(
        [self](Entity* e) {
            if (self) self->OnSwitchStandBreakLeg(e);
        },
        this);
    if (maxDeltaTime != 0) {
        z->maxDeltaTime = maxDeltaTime;
    } else {
        const float k = std::min(ratio, 1.0f);
        // The cap grows as the stock shrinks: 1 / 20 = 0.05 s at ratio 1, towards 0.2 s near 0.
        z->maxDeltaTime = k < 0 ? 0.2f : 1.0f / (k * 15.0f + 5.0f);
    }
    z->speedScaleMin = scaleSpeedMove;
    z->speedScaleMax = scaleSpeedMoveMax;

    if (timeStart != 0 && !intervals.empty() && noRagdollStand != 0) {
        // The first test forces the quota through: once noRagdollStand equals the releases left,
        // the coin toss no longer matters.
        if (noRagdollStand >= total || engine::Random::value() < 0.5f) {
            z->ragdollHealth = 0;
            z->SetScaleHealth(0.5f);
            --noRagdollStand;
        }
    }
    if (randomSlideStep == 0) randomSlideStep = engine::Random::Range(1, 10);
    // With a slide of 3 and a step of 4, the totals 9, 5 and 1 give fast zombies.
    if (fastZombieStep != 0 && (randomSlideStep + total) % fastZombieStep == 0) {
        z->speedScaleMin = scaleSpeedMove + (scaleSpeedMoveMax - scaleSpeedMove) * 0.5f;
        z->speedScaleMax = scaleSpeedMoveMax;
    }
    // Listeners run after the setup above but before the counters move, so they see total with
    // this zombie still in it.
    onAddNewZombie.Invoke(z);

    currentPosition = (currentPosition + 1) % static_cast<int>(positions.size());
    --total;
    ++numAttack;

    if (total == 0 && managers.size() >= 2) {
        // A limit of 7 among three spawners gives 7 / 2 = 3 more places to each of the others that
        // still has stock.
        const int share = limitOnStage / static_cast<int>(managers.size() - 1);
        if (share > 0)
            for (ManagerZombies* m : managers)
                if (m && m != this && m->total != 0) m->limitOnStage += share;
    }
}

void ManagerZombies::UpdateIntervals(float start, float timeCrowd, const engine::AnimationCurve& intervalLine) {
    const float a = Mathf::Round(start * 1000.0f) / 1000.0f;
    timeStart = a;
    if (timeCrowd <= 0 || total == 1) {
        ResetIntervalOnce(a, timeCrowd);
        return;
    }
    timerAdd = 0;
    currentInterval = 0;
    intervals.assign(static_cast<size_t>(std::max(total, 0)), 0.0f);
    if (total <= 0) return;
    const float b = (timeCrowd - a) / total;
    for (int i = 0; i < total; ++i) {
        const float r = engine::Random::value();
        // Each release gets a random moment in its own slot. Start 20, timeCrowd 120 and 10
        // zombies give slots of 10 s; for i = 3, r = 0.5 and intervalMix 0.75 the curve is read at
        // 53.75 / 120 and its result scaled back to seconds.
        float x = intervalLine.Evaluate((a + b * i + b * r * intervalMix) / timeCrowd) * timeCrowd;
        x = Mathf::Round(x * 100.0f) / 100.0f;
        intervals[static_cast<size_t>(i)] = std::max(x, a);
    }
}

void ManagerZombies::ResetIntervalOnce(float start, float timeInterval) {
    intervals.clear();
    intervalOnce = timeInterval;
    // The negative start delays the first release: at wall scale 1, start 5 and period 2 release
    // at about 7 s, then every 2 s.
    timerAdd = -start;
}

int ManagerZombies::aliveSceneTotal() const {
    int attack = 0, left = 0;
    for (ManagerZombies* m : managers) {
        if (!m) continue;
        attack += m->numAttack;
        left += m->total;
    }
    if (managers.empty()) {
        attack = numAttack;
        left = total;
    }
    // The larger number wins, so living zombies that these spawners did not count still keep the
    // level open.
    return std::max(attack, ZombieInHome::numAlive()) + left;
}

void ManagerZombies::RemoveZombie(Entity* zombie) {
    numAttack = std::max(0, numAttack - 1);
    if (!zombie) return;
    const int id = zombie->GetInstanceID();
    for (int& slot : zombieBreakLeg) {
        if (slot == id) {
            slot = 0;
            --limitOnStage;
            break;
        }
    }
}

void ManagerZombies::OnZombieDeath(Entity* zombie) { RemoveZombie(zombie); }

void ManagerZombies::OnZombieDestroy(Entity* zombie) {
    // A dead zombie was already removed by OnZombieDeath; removing it again would lower numAttack
    // twice.
    if (zombie && !zombie->isDead) RemoveZombie(zombie);
}

void ManagerZombies::OnSwitchStandBreakLeg(Entity* zombie) {
    if (!zombie || zombie->isDead) return;
    const int id = zombie->GetInstanceID();
    if (std::find(zombieBreakLeg.begin(), zombieBreakLeg.end(), id) != zombieBreakLeg.end()) return;
    ++numBreakLeg;
    // numBreakLeg starts at -5 by default, so the first four events stop here and the fifth takes
    // slot 0. A stored id raises limitOnStage by one, and RemoveZombie lowers it again when it
    // finds the id.
    if (numBreakLeg < 0) return;
    numBreakLeg %= kBreakLegSlots;
    zombieBreakLeg[static_cast<size_t>(numBreakLeg)] = id;
    ++limitOnStage;
}

void ManagerZombies::Awake() {
    scaleSpeedMove = std::min(scaleSpeedMove, scaleSpeedMoveMax);
    scaleSpeedMoveMin = scaleSpeedMove;
    UpdateZombieTypeList(total, lerpToHardZombieLast);
}

void ManagerZombies::Start() {
    UpdateZombieTypeList(total, lerpToHardZombieLast);
    noRagdollStand = Mathf::RoundToInt(total * 0.5f);
    managers = GetComponents<ManagerZombies>();
    numAttack = 0;
    timeStart = std::max(0.0f, timeStart);
    if (intervalOnce == -1) intervalOnce = timeStart;
    limitOnStage = std::min(limitOnStage, total);
    if (randomPosition && !positions.empty())
        currentPosition = engine::Random::Range(0, static_cast<int>(positions.size()));
    if (timeStart == 0 && intervals.empty() && limitOnStage == total && limitOnStage > 0)
        for (int i = 0, n = limitOnStage; i < n; ++i) CreateEntity();
}

void ManagerZombies::Update() {
    // The timer stands still while the stage is full, so a schedule resumes where it stopped
    // instead of catching up in a rush.
    if (numAttack >= limitOnStage || total <= 0 || engine::Time::timeScale == 0) return;
    timerAdd += engine::Time::deltaTime;
    if (!intervals.empty()) {
        const int n = static_cast<int>(intervals.size());
        // List entries are times since the start, so timerAdd is not reset here, and one frame
        // releases at most one zombie.
        if (currentInterval < n && timerAdd > intervals[static_cast<size_t>(currentInterval)] * periodWallScale) {
            intervals[static_cast<size_t>(currentInterval)] = 0;
            currentInterval = std::min(currentInterval + 1, n);
            CreateEntity();
        }
    } else if (timerAdd > intervalOnce * periodWallScale) {
        CreateEntity();
        timerAdd = 0;
    }
}

void ManagerZombies::OnCloned(const engine::CloneMap&) {
    // A copy must not call the source's listeners; managers is filled again in Start.
    onAddNewZombie = engine::Event<ZombieInHome*>{};
    managers.clear();
}

}  // namespace game
