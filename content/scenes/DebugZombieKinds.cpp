/*
 * Lines up the zombie kinds on one side of a barricade with a person on the other. The person
 * offers itself to the zombies through ZombieServices::player in Awake, as they ask that service
 * for their target. The builder works in order of need: the mover and the canvas come before the
 * barricade that is given them, and the zombies are placed last. After that no script runs here,
 * and the outcome is left to the game's own components.
 */
#include "content/scenes/DebugZombieKinds.h"

#include <algorithm>
#include <vector>

#include "content/Layers.h"
#include "content/art/BodyRig.h"
#include "content/art/barricade.h"
#include "content/art/zombieKinds.h"
#include "content/data/BodyDamageLists.h"
#include "content/scenes/StandIns.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/player/PlayerMove.h"
#include "game/zombies/ZombieBarricade.h"
#include "game/zombies/ZombieInHome.h"
#include "game/zombies/ZombieServices.h"

namespace content {

namespace {

// The person behind the barricade: what the zombies ask of a player.
class DebugKindsPlayer : public engine::Component, public StandInZombiePlayer {
    ZS_COMPONENT(DebugKindsPlayer)
public:
    float health = 10;

    engine::Transform* PlayerTransform() override { return transform(); }
    bool PlayerIsDead() override { return health <= 0; }
    // Takes the blow from health alone, stopping at zero, with no flash or other sign on the body.
    void StrikeZombie(float damage) override { health = std::max(health - damage, 0.0f); }

    void Awake() override {
        // Captures a checked reference, so the service does not hold a bare pointer to the person.
        // The slot is emptied again in OnDestroy.
        game::ZombieServices::player = [ref = engine::ObjectRef<DebugKindsPlayer>(this)]() -> game::IZombiePlayer* {
            return ref.get();
        };
    }
    void OnDestroy() override { game::ZombieServices::player = nullptr; }
};

engine::SpritePtr KindsFloorSprite() {
    static engine::SpritePtr sprite = [] {
        auto t = engine::Texture2D::Create(64, 8);
        std::vector<engine::Color32> px(64 * 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 64; ++x) {
                // Row 7 is the light edge at 66. Elsewhere 8-pixel blocks step through 38, 41 and
                // 44, moving one block per row: x = 8, y = 1 gives 38 + 2 * 3 = 44. The darkest
                // blue is 28, so the subtractions cannot wrap below zero.
                const uint8_t v = static_cast<uint8_t>(y == 7 ? 66 : 38 + ((x / 8 + y) % 3) * 3);
                px[static_cast<size_t>(y) * 64 + x] = {v, static_cast<uint8_t>(v - 6), static_cast<uint8_t>(v - 10), 255};
            }
        t->SetPixels32(px);
        t->SetFilterMode(engine::FilterMode::Point);
        t->Apply();
        // At 4 pixels per unit the strip is 16 units wide, and the floor's scale of 2 makes it 32.
        auto s = engine::Sprite::Create(t, engine::Rect(0, 0, 64, 8), {0.5f, 1.0f}, 4);
        s->SetName("debugKindsFloor");
        return s;
    }();
    return sprite;
}

}  // namespace

void BuildDebugZombieKindsScene() {
    PrepareBodyDamages();
    // This value is static and outlives a scene, so it is set again before the barricade is built;
    // otherwise a wall damaged in an earlier run could carry over.
    game::ZombieBarricade::currentHealth = -1;
    engine::BuildScope scope;
    auto* camGo = engine::GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition({2.0f, 3.2f, -10});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->SetOrthographicSize(4.5f);
    cam->SetBackgroundColor(engine::Color::FromHex(0x1a1d22));

    auto* floor = engine::GameObject::Create("Floor");
    floor->layer = content::layer::kLevel;
    auto* fr = floor->AddComponent<engine::SpriteRenderer>();
    fr->SetSprite(KindsFloorSprite());
    fr->SetSortingLayerName("Floor");
    floor->transform()->SetLocalScale({2.0f, 1, 1});
    auto* ground = engine::GameObject::Create("Ground", floor->transform());
    ground->layer = content::layer::kLevel;
    auto* box = ground->AddComponent<engine::BoxCollider2D>();
    box->SetSize({60, 1});
    // Puts the top of the ground at y = 0, the height at which the person, the barricade and the
    // zombies are placed.
    box->SetOffset({0, -0.5f});

    auto* canvasGo = engine::GameObject::Create("Canvas");
    canvasGo->AddComponent<engine::RectTransform>();
    canvasGo->AddComponent<engine::Canvas>();
    canvasGo->AddComponent<engine::CanvasScaler>();

    // The player: a person in another look, facing right, walked left once the wall breaks.
    BodyRig person = BuildZombieBody(nullptr, {-5.4f, 0, 0}, 1);
    person.root->SetName("Player");
    person.root->transform()->SetLocalScale({-1, 1, 1});
    auto* player = person.root->AddComponent<DebugKindsPlayer>();
    if (const BodyRig::Part* hand = person.Find(BodyPart::Hand)) player->hands = hand->object->transform();
    for (engine::SpriteRenderer* r : person.root->GetComponentsInChildren<engine::SpriteRenderer>(true))
        r->SetSortingLayerName("Player");
    auto* mover = person.root->AddComponent<game::PlayerMove>();
    // The person starts at -5.4, between these limits, and the barricade at -3.6 lies between them
    // too.
    mover->leftWall = -7.5f;
    mover->rightWall = 0;
    mover->speedMove = 2;

    game::ZombieBarricade* wall = BuildBarricade(nullptr, {-3.6f, 0, 0}, mover, -7.0f, canvasGo->transform());
    // Set after the build, so it replaces whatever health the builder gave the wall.
    wall->health = 16;

    float x = -1.2f;
    for (ZombieKind kind : AllZombieKinds()) {
        // The ambusher lies in wait nearer the front.
        const float at = kind == ZombieKind::Ambusher ? 9.8f : x;
        BuildZombieKind(nullptr, {at, 0, 0}, kind);
        // The ambusher does not use up a place, so the line has no gap wherever it comes in the
        // list.
        if (kind != ZombieKind::Ambusher) x += 2.2f;
    }
}

void RegisterDebugZombieKindsScene() {
    engine::SceneManager::Register("DebugZombieKinds", [] { BuildDebugZombieKindsScene(); });
}

}  // namespace content
