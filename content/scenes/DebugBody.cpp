#include "content/scenes/DebugBody.h"
#include "content/scenes/DebugStage.h"

#include <vector>

#include "content/art/BodyRig.h"
#include "content/data/BodyDamageLists.h"
#include "content/scenes/LoadingScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/damage/DamageOfSprite.h"
#include "game/damage/ListDamagesSprites.h"
#include "game/damage/SpriteHoles.h"

namespace content {

namespace {

using engine::Vector2;

struct ScriptedHit {
    int frame;
    int body;
    BodyPart part;
    bool back;
    Vector2 pixel;  // on the part's sprite, from its bottom-left
};

// Plays the hits: the areas of the body first, then the holes, as a body's bullet handler does.
class DebugBodyHits : public engine::Component {
    ZS_COMPONENT(DebugBodyHits)
public:
    std::vector<BodyRig> bodies;
    std::vector<ScriptedHit> hits;
    Vector2 weapon{-6, 2.2f};
    int frame = 0;

    void Update() override {
        ++frame;
        const BodyArt& art = GetBodyArt();
        for (const ScriptedHit& h : hits) {
            if (h.frame != frame || h.body >= static_cast<int>(bodies.size())) continue;
            const BodyRig& rig = bodies[static_cast<size_t>(h.body)];
            const BodyRig::Part* part = rig.Find(h.part, h.back);
            if (!part || !part->skin || !part->skin->sprite()) continue;
            const engine::Sprite& s = *part->skin->sprite();
            const engine::Vector3 local{(h.pixel.x - s.pivot().x) / s.pixelsPerUnit(),
                                        (h.pixel.y - s.pivot().y) / s.pixelsPerUnit(), 0};
            const Vector2 point = part->object->transform()->TransformPoint(local);
            rig.areas->HitTestAreas(point, 1, static_cast<const engine::Object*>(nullptr));
            if (!game::DamageOfSprite::areaEnabled) continue;
            // A fresh blood picture for every hit, as bodies do.
            art.skinHolesMaterial->SetTexture(
                "_BloodTex",
                art.skinBlood[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(art.skinBlood.size())))]);
            game::SpriteHoles::AddHole(
                part->object, art.skinHolesMaterial, art.meatHolesMaterial, point, weapon, 0.12f, rig.SkinRenderers(),
                [](engine::GameObject* g) { return BodyRig::MeatOf(g); }, {},
                [](const engine::SpritePtr& sp) { return game::ListDamagesSprites::GetDamagePositions(sp.get()); });
        }
    }
};

}  // namespace

void BuildDebugBodyScene() {
    // What the loading screen does before the first level.
    PrepareBodyDamages();

    engine::BuildScope scope;
    CreateDebugCamera({0, 1.75f, -10}, 1.95f, engine::Color::FromHex(0x1d2126));

    auto* floor = engine::GameObject::Create("Floor");
    auto* fr = floor->AddComponent<engine::SpriteRenderer>();
    fr->SetSprite(DebugFloorSprite());
    fr->SetSortingLayerName("Floor");
    floor->transform()->SetLocalScale({1.5f, 1, 1});

    auto* script = engine::GameObject::Create("DebugBodyHits")->AddComponent<DebugBodyHits>();
    script->bodies.push_back(BuildZombieBody(nullptr, {-1.0f, 0, 0}, 0));
    script->bodies.push_back(BuildZombieBody(nullptr, {1.1f, 0, 0}, 2));
    script->hits = {
        // Holes that only mark the skin.
        {10, 0, BodyPart::Torso, false, {58, 64}},
        {14, 0, BodyPart::Thigh, false, {14, 70}},
        {18, 1, BodyPart::Torso, false, {30, 60}},
        // Two hits on the chest area: the damaged copy is swapped in.
        {22, 0, BodyPart::Torso, false, {34, 84}},
        {26, 0, BodyPart::Torso, false, {35, 83}},
        // A second hole in the same place: the meat below the skin hole takes one too.
        {30, 0, BodyPart::Torso, false, {58, 64}},
        {34, 0, BodyPart::Head, false, {18, 46}},
        {38, 0, BodyPart::Head, false, {18, 46}},
        {42, 1, BodyPart::Head, false, {36, 66}},
        {46, 1, BodyPart::Head, false, {36, 66}},
        // Two pellets in one frame: the second grows the first hole.
        {50, 1, BodyPart::Torso, false, {44, 40}},
        {50, 1, BodyPart::Torso, false, {45, 41}},
        {54, 1, BodyPart::Thigh, false, {20, 50}},
        {58, 1, BodyPart::Thigh, false, {20, 50}},
        {62, 0, BodyPart::UpperArm, false, {15, 40}},
        {66, 0, BodyPart::UpperArm, false, {15, 40}},
        {70, 1, BodyPart::Shin, false, {18, 58}},
        {74, 1, BodyPart::Shin, false, {18, 58}},
        {78, 0, BodyPart::Shin, false, {14, 40}},
        {82, 1, BodyPart::Forearm, false, {13, 50}},
        {86, 0, BodyPart::Torso, false, {40, 50}},
        {90, 0, BodyPart::Torso, false, {40, 50}},
        {94, 1, BodyPart::Torso, false, {62, 96}},
        {98, 0, BodyPart::Head, false, {30, 30}},
    };
}

void RegisterDebugBodyScene() {
    engine::SceneManager::Register("DebugBody", [] { BuildDebugBodyScene(); });
    for (game::IScreenLoadingGame* list : BodyLoadingObjects()) AddLoadingObject(list);
}

}  // namespace content
