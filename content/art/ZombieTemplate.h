// The zombie templates: a generated body (BuildZombieBody) made into a zombie with hit
// colliders of the flesh and armour materials, one physics part per body part with hinges, the
// leg spring, the sorting group, the holes materials, the body-part health table, the
// animation-timed colliders, the get-up poses, the animator with its hit-reaction and pain
// layers, the voice with its generated groans and the mouth frames.
#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"

namespace game {
class ZombieInHome;
}

namespace content {

struct ZombieLook {
    int look = 0;        // skin and clothes, 0..kBodyLooks-1
    bool armor = false;  // a vest over the torso: the torso collider is "Armor"
    bool club = false;   // a club in the near hand, held by a joint
    // A living person of the saving-people level: a person outfit (look 0..kPersonLooks-1), the
    // persons' controller and their behaviour hooks in place of the zombie's.
    bool person = false;
};

// Mouth frames of each look: the resting face, three open mouths and back.
struct ZombieArt {
    std::vector<std::vector<engine::SpritePtr>> mouthFrames;  // per look
    engine::SpritePtr club;
};
const ZombieArt& GetZombieArt();

// A zombie standing with its feet at `position`, facing left. Its set-up runs at the end of
// the surrounding build (scene or prefab), or at once when there is none.
game::ZombieInHome* BuildZombie(engine::Transform* parent, engine::Vector3 position, const ZombieLook& look = {});

// A template for spawners: each instance is built afresh.
engine::Prefab ZombiePrefab(const ZombieLook& look);

}  // namespace content
