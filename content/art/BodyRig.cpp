/*
 * Builds a jointed body out of part sprites and wires its hit areas to the sprite changes that
 * wounds cause. BuildZombieBody hangs the parts on one another at their joints, records them in
 * the rig, then walks that record to create one area and one reaction per listed damage. The
 * second pass needs the first one finished, because a wound that goes through looks up the
 * neighbouring part in the same record.
 */
#include "content/art/BodyRig.h"

#include <string>

#include "content/Layers.h"
#include "content/data/BodyDamageLists.h"
#include "engine/core/Engine.h"
#include "game/damage/DamageOfSprite.h"

namespace content {

namespace {

constexpr float kPpu = 100.0f;

// Gives the joint's place relative to the sprite's pivot, in local units. It reads the pivot of
// skins[0] even when a person's outfit is shown, so the skins and outfits of a part have to share
// one pivot, or limbs come apart at the joints. A pivot of (20, 50) and a joint at (25, 10) give
// (0.05, -0.4).
engine::Vector3 JointOffset(const PartArt& part, engine::Vector2 joint) {
    const engine::Vector2 pivot = part.skins[0]->pivot();
    return {(joint.x - pivot.x) / kPpu, (joint.y - pivot.y) / kPpu, 0};
}

engine::SpriteRenderer* AddRenderer(engine::GameObject* g, const engine::SpritePtr& sprite, int order, engine::Color color) {
    auto* r = g->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(sprite);
    r->SetSortingLayerName("Bodies");
    r->SetSortingOrder(order);
    r->SetColor(color);
    return r;
}

}  // namespace

std::vector<engine::SpriteRenderer*> BodyRig::SkinRenderers() const {
    std::vector<engine::SpriteRenderer*> out;
    for (const Part& p : parts) out.push_back(p.skin);
    return out;
}

// Torso and head are built with back false only, so asking for their far copy gives null. The
// pointer leads into `parts` and is valid only as long as that vector is unchanged.
const BodyRig::Part* BodyRig::Find(BodyPart kind, bool back) const {
    for (const Part& p : parts)
        if (p.kind == kind && p.back == back) return &p;
    return nullptr;
}

// Works from the object alone, without the rig, so it depends on the child name "meat" that
// addPart gives.
engine::SpriteRenderer* BodyRig::MeatOf(engine::GameObject* skinObject) {
    if (!skinObject) return nullptr;
    engine::Transform* t = skinObject->transform()->Find("meat");
    return t ? t->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
}

BodyRig BuildZombieBody(engine::Transform* parent, engine::Vector3 position, int look, bool person) {
    const BodyArt& art = GetBodyArt();
    const int looks = person ? kPersonLooks : kBodyLooks;
    // The double remainder also folds negative numbers into range, since % keeps the sign: with 4
    // looks, -1 becomes 3.
    look = ((look % looks) + looks) % looks;
    BodyRig rig;
    engine::BuildScope scope;
    rig.root = engine::GameObject::Create("ZombieBody", parent);
    rig.root->transform()->SetLocalPosition(position);
    rig.areas = rig.root->AddComponent<game::AreaBodyList>();

    // Back to front: far arm, far leg, torso, near leg, head, near arm.
    auto addPart = [&](BodyPart kind, bool back, engine::Transform* at, engine::Vector3 local, float angle,
                       int depth) -> BodyRig::Part& {
        const PartArt& pa = art.part(kind);
        BodyRig::Part part;
        part.kind = kind;
        part.back = back;
        part.object = engine::GameObject::Create(back ? pa.name + "Back" : pa.name, at);
        part.object->layer = layer::kBodies;
        part.object->transform()->SetLocalPosition(local);
        part.object->transform()->SetLocalEulerAngles({0, 0, angle});
        const engine::Color tint = back ? engine::Color(0.8f, 0.8f, 0.8f, 1) : engine::Color::white();
        // A depth takes three sorting orders, bone lowest and skin on top, so two parts must not
        // share a depth: the torso at 6 uses orders 18 to 20 and the near thigh at 7 starts at 21.
        part.skin =
            AddRenderer(part.object, (person ? pa.people : pa.skins)[static_cast<size_t>(look)], depth * 3 + 2, tint);
        engine::GameObject* meat = engine::GameObject::Create("meat", part.object->transform());
        part.meat = AddRenderer(meat, pa.meat, depth * 3 + 1, tint);
        engine::GameObject* bone = engine::GameObject::Create("bone", part.object->transform());
        part.bone = AddRenderer(bone, pa.bone, depth * 3, tint);
        rig.parts.push_back(part);
        return rig.parts.back();
    };

    const PartArt& torsoArt = art.part(BodyPart::Torso);
    const PartArt& thighArt = art.part(BodyPart::Thigh);
    const PartArt& shinArt = art.part(BodyPart::Shin);
    const PartArt& upperArt = art.part(BodyPart::UpperArm);
    const PartArt& foreArt = art.part(BodyPart::Forearm);
    // Joints below the pivot have a negative y, hence the minus signs. The sum is the length of a
    // straight thigh and shin plus the foot's pivot height less two pixels: joints 40 and 38
    // pixels down and a foot pivot at 12 would give 0.88.
    const float hipHeight = -JointOffset(thighArt, thighArt.joint).y - JointOffset(shinArt, shinArt.joint).y +
                            (art.part(BodyPart::Foot).skins[0]->pivot().y - 2) / kPpu;

    rig.parts.reserve(14);
    engine::Transform* torso =
        addPart(BodyPart::Torso, false, rig.root->transform(), {0, hipHeight, 0}, 6, 6).object->transform();
    // Angles are local and add up along the chain: from the torso's 6 degrees the near arm goes to
    // -68, -80 and, at the hand, -76.
    for (bool back : {true, false}) {
        const int base = back ? 0 : 11;
        engine::Transform* upper =
            addPart(BodyPart::UpperArm, back, torso, JointOffset(torsoArt, torsoArt.joint2), back ? -62.0f : -74.0f, base)
                .object->transform();
        engine::Transform* fore = addPart(BodyPart::Forearm, back, upper, JointOffset(upperArt, upperArt.joint),
                                          back ? -18.0f : -12.0f, base + 1)
                                      .object->transform();
        addPart(BodyPart::Hand, back, fore, JointOffset(foreArt, foreArt.joint), 4, base + 2);
    }
    // The bends of a leg cancel out, so both feet end at the torso's 6 degrees: 6 + 2 + 4 - 6 for
    // the far one, 6 - 16 + 12 + 4 for the near one.
    for (bool back : {true, false}) {
        const int base = back ? 3 : 7;
        engine::Transform* thigh =
            addPart(BodyPart::Thigh, back, torso, {back ? 0.05f : -0.04f, 0, 0}, back ? 2.0f : -16.0f, base).object->transform();
        engine::Transform* shin =
            addPart(BodyPart::Shin, back, thigh, JointOffset(thighArt, thighArt.joint), back ? 4.0f : 12.0f, base + 1)
                .object->transform();
        addPart(BodyPart::Foot, back, shin, JointOffset(shinArt, shinArt.joint), back ? -6.0f : 4.0f, base + 2);
    }
    addPart(BodyPart::Head, false, torso, JointOffset(torsoArt, torsoArt.joint), -8, 10);

    // One area per damage of the part's list, at the damage's place, that swaps in the
    // damaged copy when its health runs out.
    for (const BodyRig::Part& part : rig.parts) {
        const game::ListDamagesSpritesPtr& list = BodyDamageList(part.kind);
        const engine::Sprite& sprite = *list->spriteSource;
        const float H = static_cast<float>(sprite.texture()->height());
        for (const game::ParametersDamageSprites& d : list->damages) {
            // Near and far limbs share one damage list, so the suffix keeps their area names
            // apart, while the reaction keeps the bare id that the list uses.
            game::AreaBody area(std::string(d.IdDamage) + (part.back ? "Back" : ""));
            area.transform = part.object->transform();
            area.events = {art.part(part.kind).name};
            // Damage positions count y down from the top of the texture and pivots count up from
            // the bottom, so y is flipped first. A height of 60, pivot (20, 50) and position (30,
            // 25) put the area at (0.1, -0.15).
            area.position = {(static_cast<float>(d.position.x) - sprite.pivot().x) / kPpu,
                             (H - static_cast<float>(d.position.y) - sprite.pivot().y) / kPpu};
            area.radius = d.hole ? 0.08f : 0.12f;
            area.health = d.hole ? 2.0f : 3.0f;
            auto* reaction = part.object->AddComponent<game::DamageOfSprite>();
            reaction->idDamage = d.IdDamage;
            // `list` and `sources` are filled in pairs: the renderer at an index belongs to the
            // damage list at the same index.
            reaction->list = {part.skin};
            reaction->sources = {list};
            // A wound that goes through opens the flesh of the part and of the part beside it
            // (the one it hangs from; the head for the trunk); only the hit part's list knows
            // the damage, so only its sprite changes.
            if (d.hole) {
                // The torso hangs from the root, which is not a part, so a match by parent would
                // find nothing for it; that is why the head is chosen there.
                const BodyRig::Part* next = nullptr;
                for (const BodyRig::Part& q : rig.parts)
                    if (part.kind == BodyPart::Torso ? q.kind == BodyPart::Head
                                                     : q.object->transform() == part.object->transform()->parent())
                        next = &q;
                if (next) {
                    reaction->list.push_back(next->skin);
                    reaction->sources.push_back(BodyDamageList(next->kind));
                }
            }
            area.listComps = {reaction};
            rig.areas->Add(area);
        }
    }
    return rig;
}

}  // namespace content
