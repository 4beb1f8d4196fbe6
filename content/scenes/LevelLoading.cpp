/*
 * Cuts the making of level art, animators, gore and sounds into small steps held by one shared
 * loader. LevelContentLoading hands that loader to the loading screen and LevelContentWarmup runs
 * it a step per update, so both work through the same list.
 */
#include "content/scenes/LevelLoading.h"

#include <functional>
#include <vector>

#include "content/anim/PlayerAnimator.h"
#include "content/anim/ZombieAnimator.h"
#include "content/art/BodyArt.h"
#include "content/art/LevelArt.h"
#include "content/art/PlayerArt.h"
#include "content/art/ZombieTemplate.h"
#include "content/art/goreArt.h"
#include "content/art/weapons/WeaponArt.h"
#include "content/art/zombieKinds.h"
#include "content/audio/Sounds.h"
#include "content/data/BodyDamageLists.h"
#include "content/data/goreEffects.h"
#include "content/LoadingSteps.h"

namespace content {

// Each piece is cached where it is made, so a step only fills a cache the level reads later.
namespace {

LoadingSteps& Loader() {
    static LoadingSteps loader([] {
        LoadingSteps::Steps v{
            [] { GetBodyArt(); },    [] { GetZombieArt(); },       [] { ZombieAnimatorController(); },
            [] { GetPlayerArt(); },  [] { PlayerController(); },   [] { GetWeaponArt(); },
            [] { GetGoreArt(); },    [] { PrepareGoreEffects(); }, [] { PrepareBodyDamages(); },
            [] { LevelWaveWall(); }, [] { LevelCrate(); },         [] { LevelLocker(); },
        };
        // The kind is captured by value because the step runs after this loop has ended.
        for (ZombieKind k : AllZombieKinds()) v.push_back([k] { ZombieKindSettings(k); });
        for (LevelLook look : {LevelLook::Room, LevelLook::Corridor, LevelLook::Forest, LevelLook::Park}) {
            for (uint32_t variant = 0; variant < 3; ++variant)
                v.push_back([look, variant] { LevelBackground(look, variant); });
            v.push_back([look] {
                LevelFloor(look);
                LevelEndWall(look);
            });
        }
        // Sounds a few at a time: each is short to make.
        const auto& names = Sounds::Names();
        // The steps keep a reference to the list of names, so that list must outlive them.
        for (size_t i = 0; i < names.size(); i += 4)
            v.push_back([i, &names] {
                // The second test guards the last group: 10 names give 0-3, 4-7 and 8-9.
                for (size_t k = i; k < i + 4 && k < names.size(); ++k) Sounds::Get(names[k]);
            });
        return v;
    });
    return loader;
}

}  // namespace

game::IScreenLoadingGame* LevelContentLoading() { return &Loader(); }

void LevelContentWarmup::Update() {
    // With no step left the component switches itself off and stops being updated.
    if (!Loader().RunNext()) SetEnabled(false);
}

}  // namespace content
