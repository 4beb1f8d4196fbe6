// Assembles a standing zombie body from the generated art: a root object with the body's hit
// areas, a tree of body-part objects (torso, head, arms, legs), each with its skin renderer
// and, below it, its meat and bone layers; one area with a sprite-damage reaction per damage
// of the part's damage list.
#pragma once
#include <vector>

#include "content/art/BodyArt.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Area/AreaBodyList.h"

namespace content {

struct BodyRig {
    struct Part {
        BodyPart kind = BodyPart::Torso;
        bool back = false;                     // the far arm or leg, drawn behind the torso
        engine::GameObject* object = nullptr;  // carries the skin renderer
        engine::SpriteRenderer* skin = nullptr;
        engine::SpriteRenderer* meat = nullptr;
        engine::SpriteRenderer* bone = nullptr;
    };
    engine::GameObject* root = nullptr;
    game::AreaBodyList* areas = nullptr;
    std::vector<Part> parts;

    std::vector<engine::SpriteRenderer*> SkinRenderers() const;
    const Part* Find(BodyPart kind, bool back = false) const;
    // The meat layer under a skin (the "meat" child of a part object), or none.
    static engine::SpriteRenderer* MeatOf(engine::GameObject* skinObject);
};

// A body standing with its feet at `position`, facing left, in one of the kBodyLooks looks
// (or, for a living person, one of the kPersonLooks outfits). Must run inside a scene or prefab
// build (or be followed by one frame) so that the area list sets itself up before the first hit.
BodyRig BuildZombieBody(engine::Transform* parent, engine::Vector3 position, int look, bool person = false);

}  // namespace content
