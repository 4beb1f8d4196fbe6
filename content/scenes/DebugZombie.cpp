/*
 * Stages a fight between a standing person and one walker, driven by frame counts and the zombie's
 * own state. The person publishes itself through ZombieServices::player in Awake, which is how
 * zombie code gets at its health and takes blows to it. The script watches the ragdoll state to
 * move from trunk shots to waiting and then to head shots, and delivers its hits through
 * OnHitBullet. The scene builder makes both bodies first and then hands them to the script.
 */
#include "content/scenes/DebugZombie.h"
#include "content/scenes/DebugStage.h"

#include <cmath>
#include <vector>

#include "content/Layers.h"
#include "content/art/BodyRig.h"
#include "content/art/zombieKinds.h"
#include "content/data/BodyDamageLists.h"
#include "content/scenes/StandIns.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "game/Weapon/HitBullet.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/zombies/ZombieInHome.h"
#include "game/zombies/ZombieServices.h"

namespace content {

namespace {

using engine::Vector2;
using engine::Vector3;

// The person the zombie goes for: a body in another look turned to face right, with the
// health, blows and rewards the zombie asks of a player.
class DebugZombiePlayer : public engine::Component, public StandInZombiePlayer {
    ZS_COMPONENT(DebugZombiePlayer)
public:
    float health = 10;
    float flash = 0;
    std::vector<engine::ObjectRef<engine::SpriteRenderer>> renders;

    engine::Transform* PlayerTransform() override { return transform(); }
    bool PlayerIsDead() override { return health <= 0; }
    engine::Transform* PlayerHands() override { return hands.get(); }
    void StrikeZombie(float damage) override {
        // Blows after death change nothing and cause no flash. Before that, health stops at zero:
        // a blow of 12 against 10 leaves 0, and PlayerIsDead turns true.
        if (health <= 0) return;
        health = std::max(health - damage, 0.0f);
        StandInZombiePlayer::StrikeZombie(damage);
        flash = 0.25f;
    }

    void Awake() override {
        // The service holds a checked reference rather than a bare pointer. There is one slot, so
        // a player that wakes later replaces this one.
        game::ZombieServices::player = [ref = engine::ObjectRef<DebugZombiePlayer>(this)]() -> game::IZombiePlayer* {
            return ref.get();
        };
    }
    void OnDestroy() override { game::ZombieServices::player = nullptr; }
    void Update() override {
        // A blow shows as a red flash over the body.
        flash = std::max(flash - engine::Time::deltaTime, 0.0f);
        // Runs from 1 right after a blow to 0 a quarter of a second later. The colour goes from
        // red (1, 0.25, 0.3) back to the resting tint (0.75, 0.85, 1), written every frame over
        // any other colour set on these renderers.
        const float k = flash / 0.25f;
        for (auto& r : renders)
            if (r) r->SetColor(engine::Color(0.75f + 0.25f * k, 0.85f - 0.6f * k, 1.0f - 0.7f * k, 1));
    }
};

// The script: the zombie walks in and strikes; a burst into its trunk knocks it down; after it
// got up, shots into its head kill it.
class DebugZombieScript : public engine::Component {
    ZS_COMPONENT(DebugZombieScript)
public:
    engine::ObjectRef<game::ZombieInHome> zombie;
    engine::ObjectRef<DebugZombiePlayer> player;
    // Supplies the ray's layer mask, and its address goes out with each hit, so it has to live as
    // long as the script.
    game::WeaponCartridge cartridge;
    int frame = 0;
    int nextShot = 0;
    bool knockedDown = false;
    // The frame on which the zombie was first seen up again; -1 until then.
    int upFrame = -1;

    void Update() override {
        ++frame;
        game::ZombieInHome* z = zombie.get();
        if (!z || z->isDead || !player) return;
        if (!knockedDown) {
            // Tested before shooting, so the burst ends as soon as the zombie falls. A fall from
            // another cause would count as well.
            if (z->isRagdoll) {
                knockedDown = true;
                return;
            }
            // The burst starts at frame 310, about 5 seconds in at 60 frames per second, and goes
            // on at 317, 324 and so forth.
            if (frame >= 310 && frame >= nextShot) Shoot(*z, z->body.get(), {0.05f, 0.55f});
            return;
        }
        if (upFrame < 0) {
            // Leaving the ragdoll is not enough: its timer must also be back at zero before the
            // wait for the head shots begins.
            if (!z->isRagdoll && z->ragdollLiveTimer == 0) upFrame = frame;
            return;
        }
        // If the zombie is up at frame 600, the first head shot comes at 750.
        if (frame - upFrame >= 150 && frame >= nextShot) Shoot(*z, z->head.get(), {-0.02f, 0.42f});
    }

    // One pellet from the player's hands at a point on a body part, traced as the weapons do:
    // the bodies' hit colliders are on only while the ray is cast.
    void Shoot(game::ZombieInHome& z, engine::Transform* part, Vector2 local) {
        if (!part) return;
        // Set before the ray is cast, so a miss waits the same seven frames as a hit.
        nextShot = frame + 7;
        const Vector3 from3 = player->hands ? player->hands->position() : player->transform()->position();
        const Vector2 from{from3.x, from3.y};
        // The aim point is fixed in the part's own space, so it follows the part as the zombie
        // moves or leans.
        const Vector3 target3 = part->TransformPoint({local.x, local.y, 0});
        const Vector2 dir = (Vector2{target3.x, target3.y} - from).normalized();
        // Must be paired with the disable call at the end. A return added between them would leave
        // the hit colliders on.
        game::WeaponCartridge::EnableEntityTriggers(1);
        const engine::RaycastHit2D hit = engine::Physics2D::Raycast(from, dir, 20, cartridge.layerBodies);
        if (hit) {
            game::HitBullet h;
            h.raycastHit = hit;
            h.bullet.rayPosition = from;
            h.bullet.rayDirection = dir;
            h.localPoint = hit.collider->transform()->InverseTransformPoint({hit.point.x, hit.point.y, 0});
            h.damage = 1;
            h.scaleDamage = 1;
            h.impulseDirection = dir * 6.0f;
            h.cartridge = &cartridge;
            h.entity = &z;
            h.idShot = frame;
            z.OnHitBullet(h);
        }
        game::WeaponCartridge::DisableEntityTriggers(1);
    }
};

}  // namespace

void BuildDebugZombieScene() {
    PrepareBodyDamages();
    engine::BuildScope scope;
    CreateDebugCamera({1.6f, 1.9f, -10}, 2.7f, engine::Color::FromHex(0x1b1f24));

    auto* floor = engine::GameObject::Create("Floor");
    floor->layer = content::layer::kLevel;
    auto* fr = floor->AddComponent<engine::SpriteRenderer>();
    fr->SetSprite(DebugFloorSprite());
    fr->SetSortingLayerName("Floor");
    floor->transform()->SetLocalScale({2.0f, 1, 1});
    auto* ground = engine::GameObject::Create("Ground", floor->transform());
    ground->layer = content::layer::kLevel;
    auto* box = ground->AddComponent<engine::BoxCollider2D>();
    // One unit high and shifted down by half, the box has its top at y = 0, where both bodies are
    // placed.
    box->SetSize({40, 1});
    box->SetOffset({0, -0.5f});

    // The player, a person in another look facing right.
    BodyRig person = BuildZombieBody(nullptr, {-0.6f, 0, 0}, 1);
    person.root->SetName("Player");
    person.root->transform()->SetLocalScale({-1, 1, 1});
    auto* player = person.root->AddComponent<DebugZombiePlayer>();
    // Without a hand part, hands stays unset and Shoot fires from the person's own position.
    if (const BodyRig::Part* hand = person.Find(BodyPart::Hand)) player->hands = hand->object->transform();
    for (engine::SpriteRenderer* r : person.root->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        r->SetSortingLayerName("Player");
        player->renders.push_back(r);
    }

    game::ZombieInHome* z = BuildZombieKind(nullptr, {5.4f, 0, 0}, ZombieKind::Walker);
    z->ragdollAttackRandom = 0;
    z->aggressionScale = 0;
    z->speedScaleMin = 1.2f;
    z->speedScaleMax = 1.4f;

    auto* script = engine::GameObject::Create("DebugZombieScript")->AddComponent<DebugZombieScript>();
    script->zombie = z;
    script->player = player;
    // Limits the ray to the bodies' layer, so the level's ground cannot stop it.
    script->cartridge.layerBodies = content::layer::Mask(content::layer::kBodies);
}

void RegisterDebugZombieScene() {
    engine::SceneManager::Register("DebugZombie", [] { BuildDebugZombieScene(); });
}

}  // namespace content
