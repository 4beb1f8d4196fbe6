/*
 * Turns constant tables of cartridges, weapons and silencers into templates that the game can
 * instantiate. RegisterWeapons runs once: it makes the cartridge objects at once, but for weapons
 * and silencers it stores only prefabs whose builders run when a copy is wanted. A weapon builder
 * then looks up its cartridge, takes its shared clip from WeaponClip and adds the components its
 * kind needs. Strings hold the pieces together: cartridge ids, clip labels, and layer names equal
 * to object names. RunFigures reads the same tables to work out a weapon's score scale without
 * building the weapon.
 */
#include "content/data/weapons/WeaponCatalog.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "content/Layers.h"
#include "content/art/weapons/WeaponArt.h"
#include "content/audio/Sounds.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/AnimatorSprite.h"
#include "game/Weapon/MeleeWeapon.h"
#include "game/Weapon/Musket.h"
#include "game/Weapon/RifleWithMagazine.h"
#include "game/Weapon/WeaponArrow.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/Weapon/WeaponCartridgeArrows.h"
#include "game/Weapon/WeaponLaserLine.h"
#include "game/Weapon/WeaponShotEffect.h"
#include "game/Weapon/WeaponShotEffects.h"
#include "game/Weapon/WeaponSilencer.h"
#include "game/Weapon/WeaponTemplates.h"

namespace content {

using engine::Vector3;

// ================================================================ surfaces

const std::vector<std::string>& SurfaceNames() {
    // The order is a contract with CartridgeDef::factors, which are matched to these names by
    // index. A new surface goes at the end, with a factor added to every cartridge row.
    static const std::vector<std::string> names = {"Flesh", "Meat", "Armor", "Wood", "Metal", "Concrete", "Glass"};
    return names;
}

// One material object per name for the whole process, so the cartridges' damage lists and the
// arrow's body material hold the very same pointer for "Flesh". The lookup inserts an empty entry
// that is filled at once. Any string is accepted, so a misspelt name yields a new material instead
// of a null.
engine::PhysicsMaterial2DPtr SurfaceMaterial(const std::string& name) {
    static std::map<std::string, engine::PhysicsMaterial2DPtr> all;
    auto& m = all[name];
    if (!m) m = engine::PhysicsMaterial2D::Create(name);
    return m;
}

namespace {

// ================================================================ cartridges

// Factor of the hit, of what passes through (0 stops), and the running scale below which the
// pellet stops; per surface in SurfaceNames() order.
struct Factor {
    float first, through, stop;
};

// One row of the cartridge table. The shell is a pointer to a member of WeaponArt, not a sprite,
// so the table can be built without touching the art; RegisterCartridges resolves it. Null means
// that no shell is set, as for the blade and the arrow.
struct CartridgeDef {
    const char* id;
    const char* uiName;
    int stock;  // -1 unlimited
    int bullets;
    // Degrees of the shot's spread; for a projectile row angleRandom is also handed on as the
    // arrows' scatter.
    float angleRandom, angleSpread;
    float damage, impulse, velocityMax, distance;
    game::HitsBullet hits;
    std::vector<Factor> factors;  // Flesh, Meat, Armor, Wood, Metal, Concrete, Glass
    engine::SpritePtr WeaponArt::*shell = nullptr;
    bool projectile = false;  // flies as arrows, traced where they meet something
};

// The ids here are the keys that WeaponDef::cartridge, WeaponDef::pattern and the store's
// ammunition rows refer to. Damage is per bullet: buckshot has 8 bullets of 12, which RunFigures
// counts as 96.
const std::vector<CartridgeDef>& CartridgeDefs() {
    using game::HitsBullet;
    using game::ModeHit;
    static const std::vector<CartridgeDef> defs = {
        {.id = "blade",
         .uiName = "Blade",
         .stock = -1,
         .bullets = 3,
         .angleRandom = 25,
         .angleSpread = 1,
         .damage = 15,
         .impulse = 8,
         .velocityMax = 0,
         .distance = 1.0f,
         .hits = HitsBullet(1, 2, 0, 0.6f, ModeHit::FIRST),
         .factors = {{1, 0.4f, 0.3f}, {1.2f, 0.5f, 0.3f}, {0.2f, 0, 0}, {0.5f, 0, 0}, {0.1f, 0, 0}, {0.05f, 0, 0}, {1, 0.2f, 0}}},
        {.id = "ball",
         .uiName = "Musket ball",
         .stock = -1,
         .bullets = 1,
         .angleRandom = 1.5f,
         .angleSpread = 0,
         .damage = 9,
         .impulse = 10,
         .velocityMax = 6,
         .distance = 45,
         .hits = HitsBullet(1, 2, 0, 3, ModeHit::FIRST),
         .factors =
             {{1, 0.5f, 0.4f}, {1.1f, 0.5f, 0.4f}, {0.6f, 0, 0}, {0.7f, 0.3f, 0.3f}, {0.3f, 0, 0}, {0.1f, 0, 0}, {1, 0.9f, 0}},
         .shell = &WeaponArt::shellPaper},
        {.id = "arrow",
         .uiName = "Arrow",
         .stock = -1,
         .bullets = 1,
         .angleRandom = 0.5f,
         .angleSpread = 0,
         .damage = 7,
         .impulse = 6,
         .velocityMax = 4,
         .distance = 1.5f,
         .hits = HitsBullet(1, 1, 0, 0, ModeHit::FIRST),
         .factors = {{1.2f, 0, 0}, {1.2f, 0, 0}, {0.4f, 0, 0}, {0.8f, 0, 0}, {0.1f, 0, 0}, {0.05f, 0, 0}, {1, 0.5f, 0}},
         .projectile = true},
        {.id = "9x19",
         .uiName = "9x19",
         .stock = -1,
         .bullets = 1,
         .angleRandom = 1,
         .angleSpread = 0,
         .damage = 3,
         .impulse = 4,
         .velocityMax = 5,
         .distance = 40,
         .hits = HitsBullet(1, 2, 0, 2, ModeHit::FIRST),
         .factors =
             {{1, 0.5f, 0.3f}, {1.1f, 0.6f, 0.3f}, {0.3f, 0, 0}, {0.6f, 0.3f, 0.3f}, {0.2f, 0, 0}, {0.1f, 0, 0}, {1, 0.9f, 0}},
         .shell = &WeaponArt::shellBrass},
        {.id = "5.45x39",
         .uiName = "5.45x39",
         .stock = -1,
         .bullets = 1,
         .angleRandom = 1.5f,
         .angleSpread = 0,
         .damage = 4,
         .impulse = 5,
         .velocityMax = 6,
         .distance = 60,
         .hits = HitsBullet(1, 3, 0, 4, ModeHit::FIRST),
         .factors = {{1, 0.7f, 0.3f},
                     {1.1f, 0.7f, 0.3f},
                     {0.5f, 0.3f, 0.4f},
                     {0.8f, 0.5f, 0.3f},
                     {0.3f, 0.1f, 0.5f},
                     {0.2f, 0, 0},
                     {1, 0.95f, 0}},
         .shell = &WeaponArt::shellBrass},
        {.id = "5.45x39 AP",
         .uiName = "5.45x39 armour-piercing",
         .stock = 90,
         .bullets = 1,
         .angleRandom = 1,
         .angleSpread = 0,
         .damage = 4.5f,
         .impulse = 5,
         .velocityMax = 6,
         .distance = 70,
         .hits = HitsBullet(1, 4, 0, 6, ModeHit::FIRST),
         .factors = {{1, 0.85f, 0.2f},
                     {1.1f, 0.85f, 0.2f},
                     {0.9f, 0.6f, 0.3f},
                     {0.9f, 0.7f, 0.2f},
                     {0.6f, 0.4f, 0.3f},
                     {0.3f, 0.1f, 0.5f},
                     {1, 0.95f, 0}},
         .shell = &WeaponArt::shellBrass},
        {.id = "12x70",
         .uiName = "12x70 buckshot",
         .stock = -1,
         .bullets = 8,
         .angleRandom = 7,
         .angleSpread = 0.5f,
         .damage = 12,
         .impulse = 14,
         .velocityMax = 8,
         .distance = 25,
         .hits = HitsBullet(1, 1, 0, 0, ModeHit::FIRST),
         .factors = {{1, 0, 0}, {1.1f, 0, 0}, {0.2f, 0, 0}, {0.5f, 0, 0}, {0.1f, 0, 0}, {0.05f, 0, 0}, {1, 0.6f, 0}},
         .shell = &WeaponArt::shellShotgun},
        {.id = "12x70 slug",
         .uiName = "12x70 slug",
         .stock = 24,
         .bullets = 1,
         .angleRandom = 1,
         .angleSpread = 0,
         .damage = 10,
         .impulse = 14,
         .velocityMax = 8,
         .distance = 40,
         .hits = HitsBullet(1, 2, 0, 2, ModeHit::FIRST),
         .factors = {{1, 0.4f, 0.4f},
                     {1.1f, 0.5f, 0.4f},
                     {0.7f, 0.2f, 0.4f},
                     {0.8f, 0.4f, 0.3f},
                     {0.4f, 0, 0},
                     {0.15f, 0, 0},
                     {1, 0.9f, 0}},
         .shell = &WeaponArt::shellShotgun},
    };
    return defs;
}

// Finds what RegisterCartridges has put in the registry, so registration has to come first.
// RunFigures still allows for a null result.
game::WeaponCartridge* Cartridge(const std::string& id) { return game::WeaponTemplates::FindCartridge(id); }

// One flying arrow: the projectile object with its picture as a child.
engine::GameObject* BuildArrow(engine::Transform* parent) {
    // Runs for each copy made from the arrow prefab, not at registration. The root object carries
    // the flight logic and the physics, while the child carries the picture.
    const WeaponArt& art = GetWeaponArt();
    auto* g = engine::GameObject::Create("arrow", parent);
    auto* arrow = g->AddComponent<game::WeaponArrow>();
    auto* picture = engine::GameObject::Create("picture", g->transform());
    auto* r = picture->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(art.arrow);
    r->SetSortingLayerName("Weapons");
    // The arrow component sits on the root, so it has to be told which renderer on the child is
    // its own.
    arrow->render = r;
    arrow->spriteHit = art.arrow;
    // Has to come from SurfaceMaterial, since a second material with the same name would be a
    // different object from the one on the damage lists.
    arrow->materialBody = SurfaceMaterial("Flesh");
    arrow->pointTip = Vector3(0.066f, 0, 0);
    arrow->speed = 30;
    arrow->scaleGravity = 0.15f;
    // The physics shaft a dropped arrow falls and rolls on; out of the simulation in flight.
    // "Projectiles" is no body layer, so the arrow's own look-ahead ray never meets it.
    g->layer = layer::kProjectiles;
    auto* rb = g->AddComponent<engine::Rigidbody2D>();
    rb->SetSimulated(false);
    rb->SetMass(2);
    rb->SetAngularDrag(3);
    auto* shaft = g->AddComponent<engine::BoxCollider2D>();
    shaft->SetSize({0.6f, 0.06f});
    // The box is 0.6 long and centred at -0.27, so it spans -0.57 to 0.03 along the arrow. The tip
    // at 0.066 therefore sticks out 0.036 ahead of the collider; moving one means checking the
    // other.
    shaft->SetOffset({-0.27f, 0});
    return g;
}

// Makes one cartridge object per row and hands it to the registry. RegisterWeapons guards it
// against a second run, which would register each id again.
void RegisterCartridges() {
    // By number, not by name: the cartridges may be made before the layer names are looked up.
    const int layers = layer::Mask(layer::kLevel) | layer::Mask(layer::kBodies) | layer::Mask(layer::kProps);
    const WeaponArt& art = GetWeaponArt();
    for (const CartridgeDef& d : CartridgeDefs()) {
        // Fields that exist only in the derived type are set through the derived pointer inside
        // the branch; after that the common fields are filled through this base pointer for both
        // types.
        std::shared_ptr<game::WeaponCartridge> c;
        if (d.projectile) {
            auto arrows = std::make_shared<game::WeaponCartridgeArrows>();
            // The prefab stores a function, so no arrow object exists until somebody instantiates
            // it under a parent.
            arrows->originalArrow = engine::Prefab{"arrow", [](engine::Transform* parent) { return BuildArrow(parent); }};
            arrows->numArrows = 1;
            arrows->angleScatter = d.angleRandom;
            // Set apart from the row's distance, which is 1.5 for the arrow and is copied below
            // like that of any other cartridge.
            arrows->distHitArrow = 30;
            c = arrows;
        } else {
            auto line = std::make_shared<game::WeaponBulletLine>();
            // Reads the member the row points at. A row without a shell leaves shellSkin as it was
            // constructed.
            if (d.shell) line->shellSkin = art.*d.shell;
            c = line;
        }
        // The object's name and its id string are the same text; uiName is separate, as "12x70" is
        // shown as "12x70 buckshot".
        c->SetName(d.id);
        c->idString = d.id;
        c->uiName = d.uiName;
        c->totalStockNum = d.stock;
        c->bullets = d.bullets;
        c->angleRandom = d.angleRandom;
        c->angleSpread = d.angleSpread;
        c->damage = d.damage;
        c->impulse = d.impulse;
        c->velocityMax = d.velocityMax;
        c->distance = d.distance;
        c->hitsBullet = d.hits;
        c->layerBodies = layers;
        // Pairs factors with surfaces by index and stops at the shorter list, so a row with too
        // few factors simply has no entry for the last surfaces. For "9x19" index 2 gives the
        // entry Armor, 0.3, 0, 0: 3 damage times 0.3 is the 0.9 that the store shows for the
        // pistol.
        for (size_t i = 0; i < SurfaceNames().size() && i < d.factors.size(); ++i)
            c->damageMultiply.push_back(
                {SurfaceMaterial(SurfaceNames()[i]), d.factors[i].first, d.factors[i].through, d.factors[i].stop, 0});
        game::WeaponTemplates::RegisterCartridge(c);
    }
}

// ================================================================ clips

// Builds a clip: layers keyed at frames (x, y in curve units of 50 per unit, rotation in
// degrees, sprite index), labels and frame sounds.
class ClipBuilder {
public:
    // With 50 curve units to one scene unit, a kick of 5 moves the weapon by 0.1 and a magazine
    // pulled down by 40 drops 0.8.
    ClipBuilder() : clip_(std::make_shared<game::AnimationCurveClip>()) { clip_->pixelPerUnit = 50; }
    // The reference points into the clip's own list of layers. MagazineClip finishes the weapon's
    // layer before it asks for the magazine's, so no reference is held while the list grows; keep
    // that order when adding layers.
    game::LayerTimeline& Layer(const std::string& name) {
        clip_->layers.emplace_back(name);
        return clip_->layers.back();
    }
    // Sets all four curves at the same frame, so a pose is complete at every key. The sprite index
    // defaults to 0, which keeps the picture constant in clips that do not change it.
    static void Key(game::LayerTimeline& l, float frame, float x, float y, float rot, float sprite = 0) {
        l.curveX.AddKey(frame, x);
        l.curveY.AddKey(frame, y);
        l.curveRotation.AddKey(frame, rot);
        l.curveSprite.AddKey(frame, sprite);
    }
    // Both frames belong to the range: a is its start and b its last frame. Equal numbers mark a
    // single pose, as "fire" and "empty" do.
    void Label(const char* name, int a, int b) { clip_->frameLabels.emplace_back(name, a, b); }
    // A sound that Sounds::Get does not find is left out, so the clip holds no entry with a null
    // sound and the animation still works silently.
    void Sound(int frame, const char* name) {
        game::AnimationCurveSound s(frame);
        s.sound = Sounds::Get(name);
        if (s.sound) clip_->sounds.push_back(s);
    }
    // Returns the shared clip itself, not a copy or a final state. BowClip and ShotgunClip rely on
    // this: they call it midway to reach the layer and go on editing.
    game::AnimationCurveClipPtr Done() { return clip_; }

private:
    game::AnimationCurveClipPtr clip_;
};

// Weapon pose in the hands: a small offset so the layer always shows (a layer whose three
// curves are all 0 at a frame hides).
constexpr float kHold = 1.0f;

// Rifle, pistol and machine gun: a kick for the shot, a full reload with the magazine out
// and in, an empty reload with the bolt pulled, the resume range and the empty frame.
game::AnimationCurveClipPtr MagazineClip(const std::string& id, Vector3 magazine, bool bolt) {
    // The layer names, the id and the id with "_magazine", are the names BuildWeapon gives the
    // weapon object and its magazine child; change them together.
    ClipBuilder b;
    auto& w = b.Layer(id);
    ClipBuilder::Key(w, 0, kHold, 0, 0);
    // The shot: x goes from 1 to -4, which is 0.1 scene units back, with the muzzle 5 degrees up,
    // and the pose is back at rest by frame 4.
    ClipBuilder::Key(w, 1, kHold - 5, 0.5f, 5);
    ClipBuilder::Key(w, 4, kHold, 0, 0);
    ClipBuilder::Key(w, 10, kHold, 0, 0);
    // Equal poses at 16 and 40 keep the weapon tilted while the magazine leaves and returns. The
    // empty reload does the same from 66 to 90.
    ClipBuilder::Key(w, 16, kHold, 2, 25);
    ClipBuilder::Key(w, 40, kHold, 2, 25);
    ClipBuilder::Key(w, 55, kHold, 0, 0);
    ClipBuilder::Key(w, 60, kHold, 0, 0);
    ClipBuilder::Key(w, 66, kHold, 2, 25);
    ClipBuilder::Key(w, 90, kHold, 2, 25);
    // The extra part of the empty reload: a short pull back by 2 units at a 10 degree tilt, around
    // the bolt sound at frame 103. It lies outside the plain reload, which ends at 55.
    ClipBuilder::Key(w, 100, kHold - 2, 1, 10);
    ClipBuilder::Key(w, 108, kHold, 1, 10);
    ClipBuilder::Key(w, 115, kHold, 0, 0);
    // Starts low, with the muzzle 40 degrees down, and rises to the hold pose; this is the
    // "reloadEnable" range.
    ClipBuilder::Key(w, 118, kHold, -6, -40);
    ClipBuilder::Key(w, 126, kHold, 0, 0);
    ClipBuilder::Key(w, 130, kHold, 0, 0);
    auto& m = b.Layer(id + "_magazine");
    const float mx = magazine.x, my = magazine.y;
    // The same magazine movement is keyed for both reloads. Base 10 gives keys at 10, 16, 24, 32
    // and 40, base 60 gives 60, 66, 74, 82 and 90; the magazine labels below use these very
    // frames, so a changed offset has to be carried over to them.
    for (int base : {10, 60}) {
        ClipBuilder::Key(m, static_cast<float>(base), mx, my, 0);
        ClipBuilder::Key(m, static_cast<float>(base + 6), mx, my, 0);
        ClipBuilder::Key(m, static_cast<float>(base + 14), mx - 2, my - 40, -20);  // out and down
        ClipBuilder::Key(m, static_cast<float>(base + 22), mx - 2, my - 40, -20);
        ClipBuilder::Key(m, static_cast<float>(base + 30), mx, my, 0);  // the new one in
    }
    // Rest keys at both ends keep the magazine seated outside the reloads. They are added after
    // later frames, so the clip relies on AddKey sorting by time. The seat must not be 0, 0, since
    // an all-zero layer hides.
    ClipBuilder::Key(m, 0, mx, my, 0);
    ClipBuilder::Key(m, 130, mx, my, 0);
    b.Label("fire", 0, 0);
    b.Label("shot", 1, 4);
    // RunFigures measures this range for the reload time: 55 - 10 = 45 frames, divided by the
    // clip's frame rate.
    b.Label("reload", 10, 55);
    b.Label("magazineMove", 16, 24);
    b.Label("magazineReplace", 32, 40);
    b.Label("reloadEmpty", 60, 115);
    b.Label("magazineEmpty", 66, 74);
    b.Label("magazineNew", 82, 90);
    b.Label("reloadEnable", 118, 126);
    b.Label("empty", 128, 128);
    // Each sound falls one frame inside its movement: 17 just after the magazine starts out at 16,
    // and 39 just before it is seated at 40. The empty reload repeats this at 67 and 89.
    b.Sound(17, "reload_mag_out");
    b.Sound(39, "reload_mag_in");
    b.Sound(67, "reload_mag_out");
    b.Sound(89, "reload_mag_in");
    if (bolt) b.Sound(103, "reload_bolt");
    b.Sound(128, "empty_click");
    return b.Done();
}

// A single layer, as the musket has no magazine object; the two magazine labels only mark stages
// of loading inside "reload". That range is 80 - 10 = 70 frames, and there is no separate empty
// reload.
game::AnimationCurveClipPtr MusketClip(const std::string& id) {
    ClipBuilder b;
    auto& w = b.Layer(id);
    ClipBuilder::Key(w, 0, kHold, 0, 0);
    ClipBuilder::Key(w, 1, kHold - 8, 1, 8);
    ClipBuilder::Key(w, 6, kHold, 0, 0);
    ClipBuilder::Key(w, 10, kHold, 0, 0);
    ClipBuilder::Key(w, 18, kHold, -4, 70);  // muzzle up to load
    ClipBuilder::Key(w, 70, kHold, -4, 70);
    ClipBuilder::Key(w, 80, kHold, 0, 0);
    ClipBuilder::Key(w, 90, kHold, 0, 0);
    b.Label("fire", 0, 0);
    b.Label("shot", 1, 6);
    b.Label("reload", 10, 80);
    b.Label("magazineMove", 20, 40);
    b.Label("magazineReplace", 44, 64);
    b.Label("empty", 90, 90);
    // The two loading sounds lie inside the stages: 30 within "magazineMove" and 56 within
    // "magazineReplace".
    b.Sound(30, "reload_shell");
    b.Sound(56, "reload_bolt");
    b.Sound(90, "empty_click");
    return b.Done();
}

game::AnimationCurveClipPtr BowClip(const std::string& id) {
    ClipBuilder b;
    auto& w = b.Layer(id);
    // Sprite 1 is the drawn bow: shown while an arrow is on the string.
    ClipBuilder::Key(w, 0, kHold, 0, 0, 1);
    // The string is let go at frame 3, so the picture changes to the plain bow at the end of
    // "shot" and stays so until the new arrow is on at 20.
    ClipBuilder::Key(w, 3, kHold, 0, 0, 0);
    ClipBuilder::Key(w, 4, kHold, 0, 0, 0);
    ClipBuilder::Key(w, 12, kHold, -2, -20, 0);
    ClipBuilder::Key(w, 20, kHold, 0, 0, 1);
    ClipBuilder::Key(w, 24, kHold, 0, 0, 1);
    ClipBuilder::Key(w, 30, kHold, 0, 0, 0);
    for (auto* c : {&w.curveSprite}) {
        // Steps, not blends, between pictures.
        auto keys = c->keys();
        // An infinite tangent holds a key's value until the next key. Without it the curve would
        // pass through values between 1 and 0, which are no picture's index. The keys are a copy,
        // so they have to be written back with SetKeys.
        for (auto& k : keys) k.inTangent = k.outTangent = engine::Mathf::Infinity;
        c->SetKeys(keys);
    }
    // Done gives the clip under construction, so this is the layer keyed above. The order of the
    // sprites is the meaning of the sprite curve: 0 is the plain bow, 1 the drawn one.
    auto& layer = b.Done()->layers.back();
    layer.sprites = {GetWeaponArt().bow, GetWeaponArt().bowDrawn};
    b.Label("fire", 0, 0);
    b.Label("shot", 1, 3);
    b.Label("reload", 4, 24);
    // Frame 30 shows sprite 0, the bow with no arrow on the string.
    b.Label("empty", 30, 30);
    b.Sound(14, "reload_shell");
    return b.Done();
}

// The reload is split into stages, so that the part for adding a shell, "addBullet", has a range
// of its own between the start and the bolt. No label is called plain "reload", which matters to
// RunFigures.
game::AnimationCurveClipPtr ShotgunClip(const std::string& id) {
    ClipBuilder b;
    auto& w = b.Layer(id);
    ClipBuilder::Key(w, 0, kHold, 0, 0);
    ClipBuilder::Key(w, 1, kHold - 8, 1, 9);
    ClipBuilder::Key(w, 8, kHold, 0, 0);
    ClipBuilder::Key(w, 10, kHold, 0, 0);
    ClipBuilder::Key(w, 16, kHold, 3, 30);
    ClipBuilder::Key(w, 56, kHold, 3, 30);
    ClipBuilder::Key(w, 66, kHold, 0, 0);
    ClipBuilder::Key(w, 70, kHold, 0, 0);
    b.Label("fire", 0, 0);
    b.Label("shot", 1, 8);
    // The frames of this label are keyed only at the end of the function.
    b.Label("reloadOnce", 72, 96);
    b.Label("shotgunReload", 10, 24);
    b.Label("addBullet", 26, 40);
    b.Label("bolt", 42, 56);
    b.Label("complete", 58, 66);
    b.Label("empty", 70, 70);
    b.Sound(20, "reload_shell");
    b.Sound(34, "reload_shell");
    b.Sound(48, "reload_bolt");
    b.Sound(62, "reload_bolt");
    b.Sound(70, "empty_click");
    // The same layer as w, reached through the clip. These keys give "reloadOnce" its movement:
    // tilted by 30 degrees from 80 to 90 and back at rest by 96. Without them the weapon would
    // stay still throughout that range.
    auto& w2 = b.Done()->layers.back();
    ClipBuilder::Key(w2, 72, kHold, 0, 0);
    ClipBuilder::Key(w2, 80, kHold, 3, 30);
    ClipBuilder::Key(w2, 90, kHold, 3, 30);
    ClipBuilder::Key(w2, 96, kHold, 0, 0);
    return b.Done();
}

// Two strikes that start and end near the same carry pose of 40 degrees, so either may follow the
// other. The labels "strike1" and "strike2" are the names BuildWeapon lists in strikeAnimations.
game::AnimationCurveClipPtr AxeClip(const std::string& id) {
    ClipBuilder b;
    auto& w = b.Layer(id);
    ClipBuilder::Key(w, 0, kHold, 0, 40);
    // The blade meets its target level (0 degrees) when the strike's hit comes, 0.15 s in.
    ClipBuilder::Key(w, 1, kHold, 4, 110);  // raised
    ClipBuilder::Key(w, 4.5f, kHold + 6, 2, 0);
    ClipBuilder::Key(w, 7, kHold + 6, 0, -40);  // down through the strike
    ClipBuilder::Key(w, 12, kHold, 0, 40);
    ClipBuilder::Key(w, 14, kHold, -2, -30);
    // The second strike passes 0 degrees as well, coming from below: from -30 up to 70, where the
    // first goes from 110 down to -40.
    ClipBuilder::Key(w, 18.5f, kHold + 6, 1, 0);
    ClipBuilder::Key(w, 21, kHold + 6, 2, 70);  // the back swing
    ClipBuilder::Key(w, 25, kHold, 0, 40);
    ClipBuilder::Key(w, 28, kHold, -10, -60);
    ClipBuilder::Key(w, 36, kHold, 0, 40);
    b.Label("fire", 0, 0);
    b.Label("strike1", 1, 12);
    b.Label("strike2", 14, 25);
    // The weapon comes up from 60 degrees below when it is taken in hand.
    b.Label("onEnable", 28, 36);
    b.Sound(2, "swing_melee");
    b.Sound(15, "swing_melee");
    return b.Done();
}

// ================================================================ weapons

enum class Kind { Melee, Musket, Bow, Rifle, Shotgun };

// One row of the weapon table, from which the scene object, the clip and the run figures are all
// derived. Sprites are pointers to WeaponArt members, resolved when a copy is built. Rows use
// designated initializers, so their fields have to follow the order of declaration here.
struct WeaponDef {
    std::string id;
    Kind kind;
    engine::SpritePtr WeaponArt::*sprite;
    engine::SpritePtr WeaponArt::*magazineSprite = nullptr;
    Vector3 magazineAt{};  // curve units in the hands' space
    const char* cartridge;
    // Cartridge ids of a mixed load, in order. Empty means that the weapon has no pattern.
    std::vector<const char*> pattern{};
    const char* sound;
    int shotsInMinute;
    bool automat = false;
    // Rounds in the weapon itself, apart from the magazine. Weapons without a magazine keep 0
    // there and live on this one.
    int chamber;
    int magazine;
    // The muzzle point in the weapon's local units, in spite of the name: the flash, the start of
    // the laser and the silencer's seat are all placed here.
    Vector3 bolt;
    float recoilMax, recoilSteps, recoilDecrease, shotDirection;
    float noise;
    const char* silencerGroup = "";  // which silencers fit (none: it takes none)
    bool laser = false;
    bool beltFeeder = false;
    int shellFrame;  // 0 = at the shot
};

// The order of the rows is the order WeaponIds reports. Builders keep pointers to the rows, so the
// vector has to stay constant once it is made.
const std::vector<WeaponDef>& WeaponDefs() {
    static const std::vector<WeaponDef> defs = {
        {.id = "axe",
         .kind = Kind::Melee,
         .sprite = &WeaponArt::axe,
         .cartridge = "blade",
         .sound = "swing_melee",
         .shotsInMinute = 90,
         .chamber = 1,
         .magazine = 0,
         .bolt = {0.5f, 0, 0},
         .recoilMax = 0,
         .recoilSteps = 1,
         .recoilDecrease = 0,
         .shotDirection = 0,
         .noise = 1,
         .shellFrame = 0},
        {.id = "musket",
         .kind = Kind::Musket,
         .sprite = &WeaponArt::musket,
         .cartridge = "ball",
         .sound = "shot_musket",
         .shotsInMinute = 60,
         .chamber = 1,
         .magazine = 0,
         .bolt = {1.03f, 0.045f, 0},
         .recoilMax = 14,
         .recoilSteps = 1,
         .recoilDecrease = 25,
         .shotDirection = 3,
         .noise = 12,
         .shellFrame = 0},
        {.id = "bow",
         .kind = Kind::Bow,
         .sprite = &WeaponArt::bow,
         .cartridge = "arrow",
         .sound = "shot_bow",
         .shotsInMinute = 120,
         .chamber = 1,
         .magazine = 0,
         .bolt = {0.1f, 0, 0},
         .recoilMax = 3,
         .recoilSteps = 1,
         .recoilDecrease = 20,
         .shotDirection = 1,
         .noise = 1,
         .shellFrame = 0},
        {.id = "pistol",
         .kind = Kind::Rifle,
         .sprite = &WeaponArt::pistol,
         .magazineSprite = &WeaponArt::pistolMagazine,
         .magazineAt = {3, -1, 0},
         .cartridge = "9x19",
         .sound = "shot_pistol",
         .shotsInMinute = 400,
         .chamber = 1,
         .magazine = 12,
         .bolt = {0.35f, 0.065f, 0},
         .recoilMax = 8,
         .recoilSteps = 2,
         .recoilDecrease = 40,
         .shotDirection = 1.5f,
         .noise = 6,
         .silencerGroup = "pistol",
         .laser = true,
         .shellFrame = 0},
        {.id = "rifle",
         .kind = Kind::Rifle,
         .sprite = &WeaponArt::rifle,
         .magazineSprite = &WeaponArt::rifleMagazine,
         .magazineAt = {14, -1, 0},
         .cartridge = "5.45x39",
         .pattern = {"5.45x39", "5.45x39", "5.45x39 AP"},
         .sound = "shot_rifle",
         .shotsInMinute = 650,
         .automat = true,
         .chamber = 1,
         .magazine = 30,
         .bolt = {0.82f, 0.03f, 0},
         .recoilMax = 10,
         .recoilSteps = 6,
         .recoilDecrease = 45,
         .shotDirection = 2,
         .noise = 8,
         .silencerGroup = "rifle",
         .laser = true,
         .shellFrame = 0},
        {.id = "machinegun",
         .kind = Kind::Rifle,
         .sprite = &WeaponArt::rifle,
         .magazineSprite = &WeaponArt::rifleMagazine,
         .magazineAt = {14, -1, 0},
         .cartridge = "5.45x39",
         .sound = "shot_smg",
         .shotsInMinute = 800,
         .automat = true,
         .chamber = 1,
         .magazine = 100,
         .bolt = {0.82f, 0.03f, 0},
         .recoilMax = 12,
         .recoilSteps = 8,
         .recoilDecrease = 50,
         .shotDirection = 3,
         .noise = 9,
         .beltFeeder = true,
         .shellFrame = 0},
        {.id = "shotgun",
         .kind = Kind::Shotgun,
         .sprite = &WeaponArt::shotgun,
         .cartridge = "12x70",
         .pattern = {"12x70", "12x70", "12x70 slug"},
         .sound = "shot_shotgun",
         .shotsInMinute = 70,
         .chamber = 1,
         .magazine = 6,
         .bolt = {0.94f, 0.03f, 0},
         .recoilMax = 16,
         .recoilSteps = 1,
         .recoilDecrease = 30,
         .shotDirection = 3,
         .noise = 10,
         .shellFrame = 0},
    };
    return defs;
}

// A linear search over a handful of rows. The pointer leads into the static table and stays valid
// for the process; an unknown id gives null, which callers have to check.
const WeaponDef* FindDef(const std::string& id) {
    for (const auto& d : WeaponDefs())
        if (d.id == id) return &d;
    return nullptr;
}

// The id is passed on as the name of the clip's layer. Pistol, rifle and machine gun share one
// clip shape; the pistol differs in its magazine seat and in having no bolt sound.
game::AnimationCurveClipPtr BuildClip(const WeaponDef& d) {
    switch (d.kind) {
        case Kind::Melee: return AxeClip(d.id);
        case Kind::Musket: return MusketClip(d.id);
        case Kind::Bow: return BowClip(d.id);
        case Kind::Shotgun: return ShotgunClip(d.id);
        case Kind::Rifle: return MagazineClip(d.id, d.magazineAt, d.id != "pistol");
    }
    return nullptr;
}

// The muzzle flash (and its smoke) at the bolt.
game::WeaponShotEffect* BuildFlash(engine::Transform* parent, Vector3 at) {
    // Smoke is made first because the flash links to it as its next effect. The caller gets only
    // the flash, which is enough to set off both.
    const WeaponArt& art = GetWeaponArt();
    auto* smokeObj = engine::GameObject::Create("smoke", parent);
    smokeObj->transform()->SetLocalPosition(at);
    auto* sr = smokeObj->AddComponent<engine::SpriteRenderer>();
    sr->SetSortingLayerName("Effects");
    auto* sa = smokeObj->AddComponent<game::AnimatorSprite>();
    sa->animations = {{"smoke", art.smoke}};
    sa->initialAnimation = "smoke";
    // Neither effect plays on creation; they wait for a shot, and without looping each run ends by
    // itself.
    sa->playStart = false;
    sa->loop = false;
    sa->speed = 20;
    auto* smoke = smokeObj->AddComponent<game::WeaponShotEffect>();
    smoke->direction = 80;
    smoke->directionRange = 20;
    smoke->speedMin = 0.2f;
    smoke->speedMax = 0.3f;
    smoke->randomRotate = true;

    auto* flashObj = engine::GameObject::Create("flash", parent);
    flashObj->transform()->SetLocalPosition(at);
    auto* fr = flashObj->AddComponent<engine::SpriteRenderer>();
    fr->SetSortingLayerName("Effects");
    auto* fa = flashObj->AddComponent<game::AnimatorSprite>();
    // The second animation is the same three pictures started one further on, so the art has to
    // supply at least three flash frames.
    fa->animations = {{"flash", art.flash}, {"flash2", {art.flash[1], art.flash[2], art.flash[0]}}};
    fa->initialAnimation = "flash";
    fa->playStart = false;
    fa->loop = false;
    fa->speed = 40;
    auto* flash = flashObj->AddComponent<game::WeaponShotEffect>();
    flash->speedMin = 0.01f;  // a speed keeps its per-frame work on, so it hides when done
    flash->flipY = true;
    flash->nextEffectShot = smoke;
    return flash;
}

// An inactive shell template under the weapon; the ejector copies it.
game::WeaponShell* BuildShellTemplate(engine::Transform* parent, const engine::SpritePtr& skin) {
    // The last argument creates the object inactive, so the template itself is neither drawn nor
    // moved.
    auto* g = engine::GameObject::Create("shell", parent, false);
    auto* r = g->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(skin);
    r->SetSortingLayerName("Weapons");
    auto* s = g->AddComponent<game::WeaponShell>();
    s->ground = -0.05f;
    s->timeSlide = 0.6f;
    s->slideOnGround = 0.6f;
    s->rotationGroundMin = -20;
    s->rotationGroundMax = 20;
    return s;
}

// Builds one hand weapon: the pictures, the component for its kind, the common figures, and last
// the extras of firearms. Called through the prefab, so the cartridges are already registered by
// then.
engine::GameObject* BuildWeapon(const WeaponDef& d, engine::Transform* parent) {
    const WeaponArt& art = GetWeaponArt();
    auto* g = engine::GameObject::Create(d.id, parent);
    auto* r = g->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(art.*d.sprite);
    r->SetSortingLayerName("Weapons");
    r->SetSortingOrder(5);
    // Only the magazine-fed rows have this child. Sorting order 4 puts it behind the weapon's 5,
    // so the upper part of the magazine is covered; a silencer uses 6 and lies in front.
    if (d.magazineSprite) {
        auto* mag = engine::GameObject::Create(d.id + "_magazine", g->transform());
        auto* mr = mag->AddComponent<engine::SpriteRenderer>();
        mr->SetSprite(art.*d.magazineSprite);
        mr->SetSortingLayerName("Weapons");
        mr->SetSortingOrder(4);
    }

    // Two views of one component: w takes the settings common to all weapons, while firearm stays
    // null for the axe and so guards everything about shots, shells, lasers and silencers.
    game::WeaponHandBase* w = nullptr;
    game::Musket* firearm = nullptr;
    switch (d.kind) {
        case Kind::Melee: {
            auto* m = g->AddComponent<game::MeleeWeapon>();
            // These have to be labels in AxeClip. The 0.15 s delay goes with the keys there at
            // which the blade is level.
            m->strikeAnimations = {"strike1", "strike2"};
            m->delayBullet = 0.15f;
            w = m;
            break;
        }
        case Kind::Musket: firearm = g->AddComponent<game::Musket>(); break;
        case Kind::Bow: firearm = g->AddComponent<game::WeaponArrowBow>(); break;
        case Kind::Rifle: {
            auto* rifle = g->AddComponent<game::RifleWithMagazine>();
            rifle->magazineMax = d.magazine;
            rifle->beltFeeder = d.beltFeeder;
            firearm = rifle;
            break;
        }
        case Kind::Shotgun: {
            auto* gun = g->AddComponent<game::Shotgun>();
            gun->magazineMax = d.magazine;
            firearm = gun;
            break;
        }
    }
    // After this w is set for all five kinds: the axe set it in the switch, the others do so here.
    if (firearm) w = firearm;
    w->cartridge = Cartridge(d.cartridge);
    // The hand weapon's own pattern is plain: a mixed one would fill the first magazine before
    // the start screen hands over the pattern edited in the store (that one then waited for the
    // first reload).
    w->cartridgesList.assign(d.pattern.size(), w->cartridge);
    // The list filled above keeps the length of the pattern: three places for the rifle, none for
    // the pistol.
    w->audioShot = Sounds::Get(d.sound);
    // The clip is shared by all copies of this weapon, so it must not be changed through one of
    // them.
    w->animationClip = WeaponClip(d.id);
    w->shotsInMinute = d.shotsInMinute;
    w->automat = d.automat;
    w->bulletsChamber = d.chamber;
    w->bolt = d.bolt;
    w->recoilMax = d.recoilMax;
    w->recoilSteps = static_cast<int32_t>(d.recoilSteps);
    w->recoilDecrease = d.recoilDecrease;
    w->shotDirection = d.shotDirection;
    w->noiseVolume = d.noise;
    // The shake grows with the recoil: 10 for the rifle gives 0.04, 0.04 and 1, the shotgun's 16
    // gives 0.064, 0.064 and 1.6, and the axe's 0 gives none.
    w->cameraSnake = Vector3(0.04f * d.recoilMax / 10, 0.04f * d.recoilMax / 10, d.recoilMax / 10);
    w->snakeTime = 0.15f;
    // The axe speeds its bearer up; a magazine of 30 or more slows him down, which covers the
    // rifle and the machine gun. All others leave the speed alone.
    w->playerScaleMove = d.kind == Kind::Melee ? 1.1f : (d.magazine >= 30 ? 0.85f : 1.0f);

    if (firearm) {
        // One entry is always made, so index 0 in the line for the flash exists. "shot" is the
        // label found in each firearm clip.
        firearm->shotAnimations = {game::NameAnimationFire{"shot", nullptr, 0.02f}};
        // The single-round weapons, musket and bow, get step 1; those fed from a magazine get 0.
        firearm->chamberAnimationStep = d.kind == Kind::Musket || d.kind == Kind::Bow ? 1 : 0;
        if (d.kind != Kind::Bow) firearm->shotAnimations[0].fire = BuildFlash(g->transform(), d.bolt);
        if (d.kind == Kind::Rifle || d.kind == Kind::Shotgun || d.kind == Kind::Musket) {
            game::WeaponCartridge* c = Cartridge(d.cartridge);
            // Shells are an optional ability of a cartridge, asked for by a cast: a type without
            // the interface gives null, and so does a null cartridge. Either way the weapon ends
            // up without an ejector.
            auto* withShell = dynamic_cast<game::IPatronWithShell*>(c);
            engine::SpritePtr skin = withShell ? withShell->GetShellSkin() : nullptr;
            if (skin) {
                // The template becomes a child of the weapon, so it goes away together with it.
                firearm->shell.original = BuildShellTemplate(g->transform(), skin);
                firearm->shell.numCreate = 6;
                firearm->shell.skin = skin;
                firearm->shell.position = {0.05f, 0.04f};
                firearm->shell.angle = 100;
                firearm->shell.angleScatter = 30;
                firearm->shell.impulse = 2.2f;
                firearm->shell.angleSpeedMin = 300;
                firearm->shell.angleSpeedMax = 900;
                firearm->shell.frame = d.shellFrame;
            }
        }
        if (d.laser) {
            auto* laser = g->AddComponent<game::WeaponLaserLine>();
            laser->SetSortingLayerName("Effects");
            // The line is laid from the muzzle to a point one unit ahead at the same height; for
            // the pistol that is from 0.35 to 1.35 at 0.065.
            laser->start = Vector3(d.bolt.x, d.bolt.y, 0);
            laser->end = Vector3(d.bolt.x + 1, d.bolt.y, 0);
            firearm->distLaser = 12;
        }
        // Looks at the first character, so an empty group means no mount. The pointer itself must
        // not be null, which the field's default sees to.
        if (*d.silencerGroup) {
            auto* mod = g->AddComponent<game::WeaponSilencerMod>();
            mod->localPoint = {d.bolt.x, d.bolt.y};
        }
    }
    return g;
}

// Makes a silencer with its smoke burst, both inactive. It is not attached here: the seat belongs
// to the weapon's WeaponSilencerMod.
engine::GameObject* BuildSilencer(const SilencerRow& row, engine::Transform* parent) {
    const WeaponArt& art = GetWeaponArt();
    auto* g = engine::GameObject::Create(row.id, parent, false);
    auto* r = g->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(art.*row.sprite);
    r->SetSortingLayerName("Weapons");
    r->SetSortingOrder(6);
    auto* burst = engine::GameObject::Create("burst", g->transform(), false);
    burst->AddComponent<engine::SpriteRenderer>()->SetSortingLayerName("Effects");
    auto* anim = burst->AddComponent<game::AnimatorSprite>();
    // The burst reuses the smoke pictures of the muzzle effect.
    anim->animations = {{"burst", art.smoke}};
    anim->initialAnimation = "burst";
    anim->playStart = false;
    anim->loop = false;
    auto* s = g->AddComponent<game::WeaponSilencer>();
    s->noiseScale = row.noiseScale;
    s->coolingSpeed = row.coolingSpeed;
    s->serviceLifeShot = row.serviceLifeShot;
    s->audioShot = Sounds::Get("shot_silencer");
    s->soundVolume = engine::AnimationCurve{{0, 0.35f}, {0.3f, 0.12f}, {1, 0}};
    s->soundTimeShift = 0.004f;
    s->speedRotate = 540;
    s->angleDropMove = 100;
    return g;
}

}  // namespace

// ================================================================ registry

const std::vector<SilencerRow>& SilencerRows() {
    // The short one fits pistols; the rifle takes the standard one or the heavy one, which is
    // quieter and lasts longer but cools no faster per shot.
    static const std::vector<SilencerRow> rows = {
        {.id = "silencer",
         .group = "rifle",
         .sprite = &WeaponArt::silencer,
         .noiseScale = 0.3f,
         .coolingSpeed = 90,
         .serviceLifeShot = 150},
        {.id = "silencer_heavy",
         .group = "rifle",
         .sprite = &WeaponArt::silencerHeavy,
         .noiseScale = 0.2f,
         .coolingSpeed = 140,
         .serviceLifeShot = 400},
        {.id = "silencer_short",
         .group = "pistol",
         .sprite = &WeaponArt::silencerShort,
         .noiseScale = 0.45f,
         .coolingSpeed = 60,
         .serviceLifeShot = 100},
    };
    return rows;
}

// Tells which silencers fit a weapon and where they sit, without building the weapon. An unknown
// id and a weapon that takes none both give the default mount. The point is the same as the one
// BuildWeapon gives the mod, so the two have to stay in step.
SilencerMount SilencerMountOf(const std::string& id) {
    SilencerMount m;
    const WeaponDef* d = FindDef(id);
    // The null test has to come first, as the second test reads the row.
    if (!d || !*d->silencerGroup) return m;
    m.group = d->silencerGroup;
    m.muzzle = {d->bolt.x, d->bolt.y};
    return m;
}

// Filled once, by the lambda, from the weapon table; later calls return the same list.
const std::vector<std::string>& WeaponIds() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> v;
        for (const auto& d : WeaponDefs()) v.push_back(d.id);
        return v;
    }();
    return ids;
}

// Makes a clip on first request and keeps it for the process, so built weapons and RunFigures
// share one object per id. It works from the table alone and does not need RegisterWeapons.
game::AnimationCurveClipPtr WeaponClip(const std::string& id) {
    static std::map<std::string, game::AnimationCurveClipPtr> clips;
    auto it = clips.find(id);
    if (it != clips.end()) return it->second;
    const WeaponDef* d = FindDef(id);
    // An unknown id returns before the map is written to, so no null clip is stored for it.
    if (!d) return nullptr;
    return clips[id] = BuildClip(*d);
}

// Works out the figures of a run: the cartridges and a score scale taken from the time to kill. An
// unknown id gives the defaults; when no time can be computed, the cartridges are filled in and
// the scale keeps its default.
WeaponRunFigures RunFigures(const std::string& id) {
    // The cartridge lookups below need the registry filled, and this call costs nothing after the
    // first time.
    RegisterWeapons();
    WeaponRunFigures f;
    const WeaponDef* d = FindDef(id);
    if (!d) return f;
    for (const char* p : d->pattern) f.pattern.push_back(Cartridge(p));
    f.cartridge = Cartridge(d->cartridge);
    const game::WeaponCartridge* c = f.cartridge;
    // Damage of a whole shot, with at least one bullet counted: buckshot gives 12 * 8 = 96.
    const float damage = c ? c->damage * static_cast<float>(std::max(c->bullets, 1)) : 0.0f;
    // Without damage or a rate of fire there is no meaningful time to kill, so the computation
    // stops before it.
    if (damage <= 0.0f || d->shotsInMinute <= 0) return f;
    // A single-chamber weapon fires its one round per load.
    const float rounds = static_cast<float>(std::max({d->magazine, d->chamber, 1}));
    // Stays 0 for a clip with no "reload" label, which is the case for the axe and the shotgun.
    // The frame rate is tested as well, since it is the divisor.
    float reload = 0;
    if (game::AnimationCurveClipPtr clip = WeaponClip(id); clip && clip->frameRate > 0 && clip->HasKeyframe("reload"))
        reload = static_cast<float>(clip->GetLastFrame("reload") - clip->GetStartFrame("reload")) / clip->frameRate;
    const float ttk =
        game::WeaponHandBase::GetTimeToKill(damage, rounds, static_cast<float>(d->shotsInMinute), reload, d->automat);
    // A hundredth of the time, rounded to four decimals: 2.345678 gives 0.02345678, then 234.5678,
    // then 235 and at last 0.0235.
    f.scoreScale = static_cast<float>(std::nearbyint(static_cast<double>(ttk) / 100.0 * 10000.0) / 10000.0);
    return f;
}

// May be called from anywhere and any number of times; the flag is set before the work, so a call
// made during registration returns at once.
void RegisterWeapons() {
    static bool done = false;
    if (done) return;
    done = true;
    // Comes first, so that the cartridges exist before a weapon prefab can be instantiated.
    RegisterCartridges();
    for (const WeaponDef& d : WeaponDefs()) {
        // The builder copies this pointer, not the row. It stays good after the loop because the
        // row lives in the static table.
        const WeaponDef* def = &d;
        game::WeaponTemplates::RegisterWeapon(
            d.id, engine::Prefab{d.id, [def](engine::Transform* parent) { return BuildWeapon(*def, parent); }});
    }
    // The same scheme for silencers, relying on the static table of SilencerRows.
    for (const SilencerRow& row : SilencerRows()) {
        const SilencerRow* r = &row;
        game::WeaponTemplates::RegisterSilencer(
            row.id, engine::Prefab{row.id, [r](engine::Transform* parent) { return BuildSilencer(*r, parent); }});
    }
}

}  // namespace content
