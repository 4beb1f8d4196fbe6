/*
 * Builds a scene with a row for each weapon id, where a shooter fires at boxes of different
 * surfaces in front of a wall. A driver in the row works its weapon's trigger in LateUpdate, and
 * the weapon's hit and shot events come back to that driver, which draws them with tracer lines
 * from one pool shared by the rows. The weapons are registered before the rows ask for them by id.
 * Silencers are mounted afterwards, from a Start that searches the finished scene for their
 * mounts.
 */
#include "content/scenes/DebugWeapons.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/Layers.h"
#include "content/art/weapons/WeaponArt.h"
#include "content/data/weapons/WeaponCatalog.h"
#include "content/scenes/StandIns.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/Weapon/MeleeWeapon.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/Weapon/WeaponLaserLine.h"
#include "game/Weapon/WeaponSilencer.h"
#include "game/Weapon/WeaponTargetBody.h"
#include "game/Weapon/WeaponTemplates.h"

namespace content {

namespace {

using engine::Color;
using engine::Vector3;

constexpr int kLevelLayer = layer::kLevel;
constexpr int kBodiesLayer = layer::kBodies;

// The shooter of one row carries the weapon, its sound and the shells' parent.
using DebugWeaponHolder = StandInWeaponHolder;

// Short-lived lines along the pellets.
class DebugTracers : public engine::Component {
    ZS_COMPONENT(DebugTracers)
public:
    struct Tracer {
        engine::ObjectRef<game::WeaponLaserLine> line;
        // Seconds left to show; at zero or below the slot is idle and Update passes over it.
        float life = 0;
    };
    std::vector<Tracer> pool;
    // Counts up without being reset; the remainder by the pool size picks the slot. With 96 lines,
    // the 97th tracer takes the first line again, even if that one is still fading.
    size_t next = 0;

    void Show(engine::Vector2 from, engine::Vector2 to, Color color) {
        // An empty pool has to leave here, because the remainder below would divide by zero.
        if (pool.empty()) return;
        Tracer& t = pool[next++ % pool.size()];
        if (!t.line) return;
        t.line->start = Vector3(from.x, from.y, 0);
        t.line->end = Vector3(to.x, to.y, 0);
        t.line->color = color;
        t.line->SetEnabled(true);
        t.life = 0.12f;
    }
    void Update() override {
        for (auto& t : pool) {
            if (!t.line || t.life <= 0) continue;
            t.life -= engine::Time::deltaTime;
            Color c = t.line->color;
            // Brightness follows the time left: with 0.06 s to go, alpha is 0.5 * 0.9 = 0.45. The
            // alpha given to Show therefore lasts only until the first Update. The clamp keeps the
            // last step, where life drops below zero, from giving a negative alpha.
            c.a = std::max(t.life / 0.12f, 0.0f) * 0.9f;
            t.line->color = c;
            if (t.life <= 0) t.line->SetEnabled(false);
        }
    }
};

// Works the trigger of one weapon the way the player does after all per-frame work: held
// bursts for automatic weapons, presses with releases for the others.
class DebugWeaponDriver : public engine::Component {
    ZS_COMPONENT(DebugWeaponDriver)
public:
    game::WeaponHandBase* weapon = nullptr;
    DebugTracers* tracers = nullptr;
    float aimDistance = 8;
    // The Time::time value before which the trigger is left alone, so that rows do not open fire
    // together.
    float delay = 0;
    int frame = 0;
    bool held = false;

    void Start() override {
        if (!weapon) return;
        weapon->onHitBullet.Add(
            [this](const game::HitBullet& h) {
                // Amber marks a hit on an entity, pale blue a hit on anything else, such as the
                // wall.
                const Color c = h.entity ? Color(1, 0.85f, 0.3f, 0.9f) : Color(0.7f, 0.8f, 1, 0.9f);
                if (tracers) tracers->Show(h.bullet.rayPosition, h.raycastHit.point, c);
            },
            this);
        weapon->onShot.Add(
            [this](game::WeaponHandBase* w) {
                // Pellets that met nothing fly out to their full range.
                if (!tracers || !w->cartridge) return;
                // Only a shot with no recorded hits gets its line here; hits draw theirs through
                // onHitBullet. The length is capped at 20 units, so a range of 50 is drawn as 20
                // and a range of 12 as 12.
                const auto& last = w->cartridge->lastRayHits;
                if (last.empty()) {
                    const auto& b = w->cartridge->shotBullet;
                    tracers->Show(b.rayPosition, b.rayPosition + b.rayDirection * std::min(w->cartridge->distance, 20.0f),
                                  Color(1, 1, 1, 0.5f));
                }
            },
            this);
    }
    void LateUpdate() override {
        if (!weapon) return;
        // Counted during the delay too, so the delay does not shift the trigger pattern: a later
        // row joins it part-way through.
        ++frame;
        if (engine::Time::time < delay) return;
        const bool wasHeld = held;
        // An automatic weapon is held for 36 frames of every 60. The others are held for 5 of
        // every 8, and the 3 released frames give them a new press each cycle.
        held = weapon->automat ? (frame % 60) < 36 : (frame % 8) < 5;
        // The press is reported on the change from released to held, not on every held frame, and
        // before the recoil step and the shot test of the same frame.
        if (held && !wasHeld) weapon->OnShotTriggerPress();
        weapon->UpdateRecoil(engine::Time::deltaTime);
        // The weapon is asked on released frames as well and decides itself whether a shot is due;
        // the driver keeps no fire rate of its own.
        if (weapon->IsTriggerShot(held)) weapon->Shot(aimDistance);
    }
};

// The rifle and the pistol carry silencers, mounted once the weapons are set up; the
// pistol's is nearly worn out, so it bursts and drops within the first seconds.
class DebugSilencerMount : public engine::Component {
    ZS_COMPONENT(DebugSilencerMount)
public:
    void Start() override {
        game::WeaponSilencer* silencer = game::WeaponTemplates::FindSilencer("silencer");
        // The search goes through the whole scene and tells the pistol by its object name, so
        // renaming that object would give it a fresh silencer.
        for (auto* mod : engine::FindObjectsOfType<game::WeaponSilencerMod>()) {
            const bool pistol = mod->gameObject()->name() == "pistol";
            // Leaves the pistol's silencer six shots: with a service life of 100 it starts at 94
            // used. The null test guards the read of serviceLifeShot, and the other mounts start
            // at zero.
            const float used = pistol && silencer ? static_cast<float>(silencer->serviceLifeShot - 6) : 0.0f;
            mod->SkinUpdate(silencer, used);
        }
    }
};

// The size is kept in the box's own scale, so a child of the box would be stretched with it.
// Callers put colliders on a separate object for that reason.
engine::SpriteRenderer* Box(engine::Transform* parent, const std::string& name, Vector3 at, engine::Vector2 size,
                            Color color, const char* layer) {
    auto* g = engine::GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(at);
    // A width of 0.5 becomes a scale of 50, and 50 times 0.01 units is 0.5 again.
    g->transform()->SetLocalScale({size.x * 100, size.y * 100, 1});  // the 1-pixel sprite at 100 per unit
    auto* r = g->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(GetWeaponArt().tracer);
    r->SetColor(color);
    r->SetSortingLayerName(layer);
    return r;
}

struct Surface {
    const char* material;
    Color color;
};

// A target body: a coloured box with one hit collider of its surface.
game::WeaponTargetBody* TargetBody(const std::string& name, Vector3 at, const Surface& s, float width) {
    auto* g = engine::GameObject::Create(name);
    g->layer = kBodiesLayer;
    g->transform()->SetPosition(at);
    auto* col = g->AddComponent<engine::BoxCollider2D>();
    col->SetSize({width, 1.2f});
    col->SetIsTrigger(true);
    col->SetSharedMaterial(SurfaceMaterial(s.material));
    auto* body = g->AddComponent<game::WeaponTargetBody>();
    body->health = 60;
    body->triggerList.push_back(col);
    body->keepHits = 0;
    // The body material is flesh for every target; the surface under test is set on the collider
    // instead.
    body->materialBody = SurfaceMaterial("Flesh");
    // The picture is a child so its scale leaves the collider alone.
    body->flash = Box(g->transform(), name + ".picture", {0, 0, 0}, {width, 1.2f}, s.color, "Bodies");
    return body;
}

}  // namespace

void BuildDebugWeaponsScene() {
    // Called here as well as in RegisterWeaponContent, so the scene can be built directly. Loading
    // it by name runs the registration a second time, which therefore has to bear repeating.
    RegisterWeapons();
    engine::BuildScope scope;
    auto* camGo = engine::GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition({-1.5f, 5.6f, -10});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->SetOrthographicSize(6.6f);
    cam->SetBackgroundColor(Color::FromHex(0x1b1e23));

    auto* tracersGo = engine::GameObject::Create("Tracers");
    auto* tracers = tracersGo->AddComponent<DebugTracers>();
    // The lines start disabled with no life left, so Update ignores them until Show picks them.
    for (int i = 0; i < 96; ++i) {
        auto* g = engine::GameObject::Create("tracer", tracersGo->transform());
        auto* line = g->AddComponent<game::WeaponLaserLine>();
        line->width = 0.03f;
        line->SetSortingLayerName("Effects");
        line->SetEnabled(false);
        tracers->pool.push_back({line, 0});
    }

    const std::vector<Surface> surfaces = {{"Flesh", Color::FromHex(0x6f8f5a)},
                                           {"Meat", Color::FromHex(0x8a2a22)},
                                           {"Armor", Color::FromHex(0x59636e)},
                                           {"Wood", Color::FromHex(0x7a5230)},
                                           {"Glass", Color(0.6f, 0.8f, 0.9f, 0.55f)}};
    const int wallLayer = kLevelLayer;
    const auto& ids = WeaponIds();
    for (size_t row = 0; row < ids.size(); ++row) {
        const std::string& id = ids[row];
        // Rows go downwards 1.7 units apart: row 0 lies at 11, row 3 at 11 - 5.1 = 5.9.
        const float y = 11.0f - 1.7f * static_cast<float>(row);
        const bool melee = id == "axe";
        // The axe has to stand close: its shooter is 1.1 units from the first target, while a gun
        // is 5.5 units away.
        const float gunX = melee ? -2.4f : -11.0f;

        // The strip's top is 0.65 below the row's centre, just under the targets, which reach down
        // 0.6. It is a picture without a collider.
        Box(nullptr, "floor." + id, {0, y - 0.68f, 0}, {30, 0.06f}, Color::FromHex(0x3a3630), "Floor");
        auto* shooter = engine::GameObject::Create("shooter." + id);
        shooter->transform()->SetPosition({gunX, y, 0});
        shooter->AddComponent<engine::AudioSource>()->SetVolume(0.6f);
        shooter->AddComponent<DebugWeaponHolder>();
        Box(shooter->transform(), "shooter.mark", {-0.25f, 0, 0}, {0.12f, 0.9f}, Color::FromHex(0x9a9a9a), "Player");
        auto* hands = engine::GameObject::Create("hands", shooter->transform());
        game::WeaponHandBase* weapon = game::WeaponTemplates::InstantiateWeapon(id, hands->transform());
        // An id that yields no weapon keeps its floor and shooter but gets no targets, wall or
        // driver.
        if (!weapon) continue;

        for (size_t i = 0; i < surfaces.size(); ++i) {
            // Gun targets stand at -5.5, -3.5, -1.5, 0.5 and 2.5. The axe's are packed from -1.3
            // to 0.5 in steps of 0.45, and their 0.3 width leaves gaps of 0.15.
            const float x = (melee ? -1.3f : -5.5f) + static_cast<float>(i) * (melee ? 0.45f : 2.0f);
            TargetBody("target." + id + "." + surfaces[i].material, {x, y, 0}, surfaces[i], melee ? 0.3f : 0.5f);
        }
        auto* wall = engine::GameObject::Create("wall." + id);
        wall->layer = wallLayer;
        wall->transform()->SetPosition({6.5f, y, 0});
        auto* wc = wall->AddComponent<engine::BoxCollider2D>();
        wc->SetSize({0.6f, 1.5f});
        wc->SetSharedMaterial(SurfaceMaterial("Concrete"));
        Box(wall->transform(), "wall.picture", {0, 0, 0}, {0.6f, 1.5f}, Color::FromHex(0x6e6a64), "BackProps");

        auto* driver = shooter->AddComponent<DebugWeaponDriver>();
        driver->weapon = weapon;
        driver->tracers = tracers;
        driver->aimDistance = melee ? 0.6f : 6.0f;
        // Row 4, for example, starts at 0.4 s.
        driver->delay = 0.1f * static_cast<float>(row);
    }
    engine::GameObject::Create("SilencerMount")->AddComponent<DebugSilencerMount>();
}

void RegisterWeaponContent() {
    RegisterWeapons();
    engine::SceneManager::Register("DebugWeapons", [] { BuildDebugWeaponsScene(); });
}

}  // namespace content
