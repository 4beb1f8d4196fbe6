// The zombie's animator controller and its generated clips: walking, running, crawling, blows,
// eating, standing, lying in wait, getting up from the back and from the belly, the kick
// reactions, the hit-reaction layer and the pain layer. Clips animate the body-part tree that
// BuildZombieBody makes (paths from the zombie's root) and call the zombie's animation events.
#pragma once
#include <string>

#include "engine/anim/AnimatorController.h"

namespace content {

// Layer and state names the templates and their tuning tables refer to.
namespace zombie_anim {
inline constexpr const char* kBaseLayer = "Base Layer";
inline constexpr const char* kHitLayer = "HitReaction";
inline constexpr const char* kPainLayer = "Pain";
inline constexpr const char* kWalk = "Идти";
inline constexpr const char* kWalkFast = "ИдтиБыстро";
inline constexpr const char* kRun = "Бег";
inline constexpr const char* kRunFast = "БегБыстрый";
inline constexpr const char* kCrawl = "ИдтиПолзком";
inline constexpr const char* kStrike = "Удар";
inline constexpr const char* kRunStrike = "УдарРазбег";
inline constexpr const char* kEat = "ЖратьУдары";
inline constexpr const char* kStand = "Стоять";
inline constexpr const char* kLieBack = "ЛежатьСпина";
inline constexpr const char* kGetUpBack = "ВстатьСпина";
inline constexpr const char* kGetUpFront = "ВстатьЖивот";
inline constexpr const char* kKick = "ПолучитьУдар";
inline constexpr const char* kKickSit = "ПолучитьУдарПрисесть";
inline constexpr const char* kKickStand = "ПолучитьУдарСтоять";
inline constexpr const char* kKickBack = "ПолучитьУдарСпина";
inline constexpr const char* kHitHead = "HitHead";
inline constexpr const char* kHitBody = "HitBody";
inline constexpr const char* kPainLegs = "БольНоги";
inline constexpr const char* kEmpty = "Empty";
// The living persons' own states and their fall switch.
inline constexpr const char* kPersonRun = "PersonRun";
inline constexpr const char* kPersonLimp = "PersonLimp";
inline constexpr const char* kPersonRagdollSwitch = "ragdollSwitch";
}  // namespace zombie_anim

// Built once and shared by every zombie.
const engine::AnimatorControllerPtr& ZombieAnimatorController();
// The living persons' controller: they run left upright, flinch, sprint when hurt, get up after
// a fall and limp on after it; the zombie's hit-reaction and pain layers and parameters.
const engine::AnimatorControllerPtr& PersonAnimatorController();

// The hip height of the standing body (local y of the torso under the root).
float ZombieHipHeight();

}  // namespace content
