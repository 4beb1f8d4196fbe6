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

namespace content {

namespace {

// Each piece is cached where it is made, so a step only fills a cache the level reads later.
class LevelContent : public game::IScreenLoadingGame {
public:
    void OnStartLoading(game::ILoadingScreen&) override { next_ = 0; }
    int GetSizeData() override { return static_cast<int>(Steps().size()); }
    void OnLoad(game::ILoadingScreen&) override {
        auto& s = Steps();
        if (next_ < s.size()) s[next_++]();
    }

private:
    static std::vector<std::function<void()>>& Steps() {
        static std::vector<std::function<void()>> steps = [] {
            std::vector<std::function<void()>> v{
                [] { GetBodyArt(); },    [] { GetZombieArt(); },       [] { ZombieAnimatorController(); },
                [] { GetPlayerArt(); },  [] { PlayerController(); },   [] { GetWeaponArt(); },
                [] { GetGoreArt(); },    [] { PrepareGoreEffects(); }, [] { PrepareBodyDamages(); },
                [] { LevelWaveWall(); }, [] { LevelCrate(); },         [] { LevelLocker(); },
            };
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
            for (size_t i = 0; i < names.size(); i += 4)
                v.push_back([i, &names] {
                    for (size_t k = i; k < i + 4 && k < names.size(); ++k) Sounds::Get(names[k]);
                });
            return v;
        }();
        return steps;
    }
    size_t next_ = 0;
};

}  // namespace

game::IScreenLoadingGame* LevelContentLoading() {
    static LevelContent loader;
    return &loader;
}

}  // namespace content
