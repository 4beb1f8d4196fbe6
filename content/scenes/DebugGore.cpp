/*
 * Builds a scene in which a scripted shotgun fires twice at a standing body and the gore shows.
 * The builder prepares the damaged sprites and the gore effects, then lays out camera, wall,
 * floor, body and shooter. The trigger component counts frames and fires the weapon. Hits on the
 * body come back through the target's hit event, whose handler passes each one to the body areas,
 * then to the cartridge's hit effects, then to the holes in skin and meat.
 */
#include "content/scenes/DebugGore.h"

#include <vector>

#include "content/Layers.h"
#include "content/art/BodyRig.h"
#include "content/art/goreBody.h"
#include "content/data/BodyDamageLists.h"
#include "content/data/goreEffects.h"
#include "content/data/weapons/WeaponCatalog.h"
#include "content/scenes/StandIns.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/Weapon/WeaponTargetBody.h"
#include "game/Weapon/WeaponTemplates.h"
#include "game/damage/DamageOfSprite.h"
#include "game/damage/ListDamagesSprites.h"
#include "game/damage/SpriteHoles.h"

namespace content {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

using DebugGoreHolder = StandInWeaponHolder;

// Pulls the trigger at the given frames, after all per-frame work as the player does.
class DebugGoreTrigger : public engine::Component {
    ZS_COMPONENT(DebugGoreTrigger)
public:
    game::WeaponHandBase* weapon = nullptr;
    std::vector<int> shotFrames;
    // Counts LateUpdate calls made while a weapon is set, starting from 1, so the entry 20 fires
    // on the twentieth of them.
    int frame = 0;
    void LateUpdate() override {
        if (!weapon) return;
        ++frame;
        // The whole list is scanned each frame, so the frames may stand in any order, and a frame
        // listed twice fires twice.
        for (int f : shotFrames)
            if (f == frame) {
                weapon->OnShotTriggerPress();
                weapon->Shot(6);
            }
    }
};

// Makes a w by h pixel picture at 16 pixels per unit with its pivot at the top centre, so an
// object's position marks the middle of its upper edge: 128 by 10 pixels give 8 by 0.625 units
// hanging below that point.
engine::SpritePtr Plain(int w, int h, Color c, const char* name) {
    auto t = engine::Texture2D::Create(w, h);
    std::vector<engine::Color32> px(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The top row is lit to 1.25 as an edge. Below it, blocks 8 pixels wide and one row
            // high alternate between 1.0 and 0.96: at y = 0, x = 0 gives 1.0 and x = 8 gives 0.96.
            const float k = (y == h - 1) ? 1.25f : 1.0f - 0.04f * static_cast<float>((x / 8 + y) % 2);
            px[static_cast<size_t>(y * w + x)] = engine::Color32::FromColor(Color(c.r * k, c.g * k, c.b * k, 1));
        }
    t->SetPixels32(px);
    t->SetFilterMode(engine::FilterMode::Point);
    t->Apply();
    auto s = engine::Sprite::Create(t, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), {0.5f, 1.0f}, 16);
    s->SetName(name);
    return s;
}

}  // namespace

void BuildDebugGoreScene() {
    PrepareBodyDamages();
    engine::BuildScope scope;
    PrepareGoreEffects();

    auto* camGo = engine::GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition({-0.2f, 1.55f, -10});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->SetOrthographicSize(2.1f);
    cam->SetBackgroundColor(Color::FromHex(0x1b1f24));

    auto* wall = engine::GameObject::Create("Wall");
    auto* wr = wall->AddComponent<engine::SpriteRenderer>();
    wr->SetSprite(Plain(128, 64, Color::FromHex(0x2a2e33), "debugGoreWall"));
    wr->SetSortingLayerName("Background");
    // The pivot is at the top, so the 4 unit high wall reaches from y = 4.2 down to 0.2.
    wall->transform()->SetPosition({0, 4.2f, 0});

    auto* floor = engine::GameObject::Create("Floor");
    floor->layer = content::layer::kLevel;
    auto* fr = floor->AddComponent<engine::SpriteRenderer>();
    fr->SetSprite(Plain(128, 10, Color::FromHex(0x3b342c), "debugGoreFloor"));
    fr->SetSortingLayerName("Floor");
    auto* fc = floor->AddComponent<engine::BoxCollider2D>();
    // With the offset below, the box spans y = -0.6 to 0, so its top meets the upper edge of the
    // floor picture and the height at which the body is placed.
    fc->SetSize({8, 0.6f});
    fc->SetOffset({0, -0.3f});
    fc->SetSharedMaterial(SurfaceMaterial("Concrete"));

    BodyRig rig = BuildZombieBody(nullptr, {0.7f, 0, 0}, 1);
    GoreBody gore = AddGoreToBody(rig);
    auto* target = rig.root->AddComponent<game::WeaponTargetBody>();
    target->triggerList = gore.triggers;
    // Large health, together with no death at zero, keeps the body standing through both blasts.
    target->health = 1e6f;
    target->dieAtZeroHealth = false;
    target->keepHits = 0;
    game::AreaBodyList* areas = rig.areas;
    std::vector<engine::SpriteRenderer*> skins = rig.SkinRenderers();
    // The areas and the skin list are captured by value, as they are at build time. A hit without
    // a collider still reaches the areas, but gets neither effects nor a hole.
    target->onHit.Add([areas, skins](const game::HitBullet& hit) {
        const Vector2 p = hit.raycastHit.point;
        if (areas) areas->HitTestAreas(p, hit.damage, static_cast<const engine::Object*>(hit.cartridge));
        engine::Collider2D* c = hit.raycastHit.collider.get();
        if (hit.cartridge && hit.cartridge->effectsHits && c)
            hit.cartridge->effectsHits->OnHitBullet(hit, c->sharedMaterial().get());
        if (!c || !game::DamageOfSprite::areaEnabled) return;
        const BodyArt& art = GetBodyArt();
        // The holes material is shared, so the blood picture has to be chosen right before the
        // hole that uses it. The size of the list serves as the excluded upper bound, and the list
        // must not be empty.
        art.skinHolesMaterial->SetTexture(
            "_BloodTex",
            art.skinBlood[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(art.skinBlood.size())))]);
        // The hole goes to the object whose collider was struck, and the ray position tells where
        // the shot came from.
        game::SpriteHoles::AddHole(
            c->gameObject(), art.skinHolesMaterial, art.meatHolesMaterial, p, hit.bullet.rayPosition, 0.1f, skins,
            [](engine::GameObject* g) { return BodyRig::MeatOf(g); }, {},
            [](const engine::SpritePtr& sp) { return game::ListDamagesSprites::GetDamagePositions(sp.get()); });
    });

    auto* shooter = engine::GameObject::Create("Shooter");
    shooter->transform()->SetPosition({-2.9f, 2.22f, 0});
    shooter->AddComponent<engine::AudioSource>()->SetVolume(0.6f);
    shooter->AddComponent<DebugGoreHolder>();
    auto* hands = engine::GameObject::Create("hands", shooter->transform());
    // The template is looked up by name, so "shotgun" must have been registered with the weapon
    // templates before the scene is built.
    game::WeaponHandBase* weapon = game::WeaponTemplates::InstantiateWeapon("shotgun", hands->transform());
    auto* trigger = shooter->AddComponent<DebugGoreTrigger>();
    trigger->weapon = weapon;
    trigger->shotFrames = {20, 62};
}

void RegisterDebugGoreScene() {
    engine::SceneManager::Register("DebugGore", [] { BuildDebugGoreScene(); });
}

}  // namespace content
