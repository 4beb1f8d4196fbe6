/*
 * Assembles a complete zombie or living person as one object tree: animated sprites, hit
 * colliders, a jointed ragdoll, wound areas and the settings of the game components. BuildZombie
 * takes a sprite rig, adds components to its root, then walks the parts once for colliders and
 * bodies and again for hinges, since a hinge needs both its bodies. Wound and pain areas follow,
 * then an optional club, and last the fields of ZombieInHome and the hit reactions. Rig parts and
 * bodies share one index, which joins the passes. Mouth and club pictures are drawn once and
 * shared.
 */
#include "content/art/ZombieTemplate.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/Layers.h"
#include "content/anim/ZombieAnimator.h"
#include "content/art/BodyArt.h"
#include "content/art/BodyRig.h"
#include "content/art/goreBody.h"
#include "content/data/BodyDamageLists.h"
#include "content/data/goreEffects.h"
#include "content/audio/Sounds.h"
#include "content/data/weapons/WeaponCatalog.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"
#include "game/Area/OrganRegeneration.h"
#include "game/zombies/PlayAnimatorLayer.h"
#include "game/session/AliveDoctorBehaviour.h"
#include "game/zombies/ZombieAreaReactions.h"
#include "game/zombies/ZombieAnimatorPain.h"
#include "game/zombies/ZombieBehaviour.h"
#include "game/zombies/ZombieInHome.h"
#include "game/zombies/ZombieWounds.h"

namespace content {

namespace {

using engine::Color32;
using engine::Vector2;
using engine::Vector3;
using namespace zombie_anim;

// SpriteBox and the belly wound divide by this whatever scale a sprite carries, so it has to equal
// the pixels per unit of the body sprites, or colliders and areas would drift off the pictures.
constexpr float kPpu = 100.0f;
constexpr int kRagdollLayer = layer::kRagdoll;
// Limbs collide with the level only, so the near and far limbs of one body, which overlap in
// a side view, never push each other apart; trunks and heads pile on each other.
constexpr int kLimbLayer = layer::kGore;

// Paints an open mouth over a copy of the head's pixels and leaves the head sprite as it was. A
// higher step gives a larger ellipse.
engine::SpritePtr MouthFrame(const engine::SpritePtr& head, int look, int step) {
    const engine::Texture2D* src = head->texture();
    const int w = src->width(), h = src->height();
    auto tex = engine::Texture2D::Create(w, h, engine::TextureFormat::RGBA32, false,
                                         "zombieMouth" + std::to_string(look) + "_" + std::to_string(step));
    std::vector<Color32> px = src->GetPixels32();
    // The mouth sits low on the face, which looks left.
    const float cx = 15.5f, cy = 24.0f;
    // Step 1 gives radii of 4.2 x 2.4 pixels and step 3 gives 6.6 x 5.6, so the mouth opens mainly
    // in height.
    const float rx = 3.0f + 1.2f * static_cast<float>(step), ry = 0.8f + 1.6f * static_cast<float>(step);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color32& p = px[static_cast<size_t>(y) * w + x];
            // Passes over transparent and faint edge pixels, so the mouth cannot spill past the
            // outline of the head.
            if (p.a < 200) continue;
            const float dx = (static_cast<float>(x) + 0.5f - cx) / rx, dy = (static_cast<float>(y) + 0.5f - cy) / ry;
            const float d = dx * dx + dy * dy;
            if (d <= 1.0f) {
                // From step 2 on, two of every three columns near one end of the ellipse's height
                // become teeth; the skipped column is the dark gap between them.
                const bool teeth = dy > 0.55f && (x % 3) != 0 && step > 1;
                p = teeth ? Color32{196, 188, 150, 255} : Color32{38, 6, 8, 255};
            } else if (d <= 1.45f) {
                // The band just outside the ellipse is darkened rather than replaced, red least,
                // so it reads as a lip on whatever skin the look has.
                p = {static_cast<uint8_t>(p.r * 0.6f), static_cast<uint8_t>(p.g * 0.5f),
                     static_cast<uint8_t>(p.b * 0.5f), p.a};
            }
        }
    tex->SetPixels32(px);
    tex->SetWrapMode(engine::TextureWrapMode::Clamp);
    tex->Apply();
    // Pivot and scale come from the head itself, so swapping frames does not shift or resize the
    // face.
    auto s = engine::Sprite::Create(tex, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)),
                                    head->pivotNormalized(), head->pixelsPerUnit(), 0, engine::SpriteMeshType::FullRect);
    s->SetName(tex->name());
    return s;
}

// Draws a club 0.16 x 0.96 units in size, upright, with its grip at the top.
engine::SpritePtr ClubSprite() {
    const int w = 16, h = 96;
    auto tex = engine::Texture2D::Create(w, h, engine::TextureFormat::RGBA32, false, "zombieClub");
    std::vector<Color32> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Thicker at the striking end (bottom), a dark outline, grain along the length.
            const float half = 3.0f + 4.0f * (1.0f - static_cast<float>(y) / static_cast<float>(h));
            const float d = std::fabs(static_cast<float>(x) + 0.5f - 8.0f);
            if (d > half) continue;
            const bool rim = d > half - 1.2f || y < 1 || y > h - 2;
            // Yields 0, 5, 10, 15 or 20, added to red and green alike; dividing y by 5 makes each
            // shade run five pixels along the wood.
            const uint8_t grain = static_cast<uint8_t>(((x * 7 + y / 5) % 5) * 5);
            px[static_cast<size_t>(y) * w + x] =
                rim ? Color32{40, 26, 14, 255}
                    : Color32{static_cast<uint8_t>(112 + grain), static_cast<uint8_t>(78 + grain), 44, 255};
        }
    tex->SetPixels32(px);
    tex->Apply();
    // The pivot lies 88% of the way up, about 84 pixels from the striking end, so the club turns
    // about the grip.
    auto s =
        engine::Sprite::Create(tex, engine::Rect(0, 0, w, h), {0.5f, 0.88f}, kPpu, 0, engine::SpriteMeshType::FullRect);
    s->SetName("zombieClub");
    return s;
}

// Per-part constants for damage, money and the ragdoll. The limits are hinge angles in degrees,
// and torque is multiplied by mass before it is stored.
struct PartTuning {
    BodyPart kind;
    float mass;
    float health;  // damage on this part that takes the whole health
    float scaleMoney;
    const char* group;
    float torque;  // twitch torque
    float limitMin, limitMax;
};

// Looks a row up by the enum's numeric value and does not compare the row's own kind, so the rows
// must stay in the order of BodyPart; a new part needs its row at the matching place.
const PartTuning& Tuning(BodyPart kind) {
    static const PartTuning table[] = {
        {BodyPart::Head, 3.0f, 4, 3.0f, "head", 0.02f, -35, 35},
        {BodyPart::Torso, 9.0f, 10, 1.0f, "body", 0.0f, 0, 0},
        {BodyPart::UpperArm, 2.0f, 25, 0.5f, "arm", 0.04f, -160, 100},
        {BodyPart::Forearm, 1.4f, 30, 0.5f, "arm", 0.03f, -130, 10},
        {BodyPart::Hand, 0.5f, 40, 0.3f, "arm", 0.005f, -40, 40},
        {BodyPart::Thigh, 4.0f, 14, 0.7f, "leg", 0.06f, -110, 40},
        {BodyPart::Shin, 3.0f, 18, 0.5f, "leg", 0.04f, -5, 140},
        {BodyPart::Foot, 1.0f, 30, 0.3f, "leg", 0.005f, -30, 30},
    };
    return table[static_cast<int>(kind)];
}

// The part's drawn area in its local space (centre and size), from its sprite.
void SpriteBox(const engine::Sprite& s, Vector2& centre, Vector2& size) {
    // The centre is measured from the pivot, because the pivot is the part's local origin. A 40 x
    // 100 sprite with its pivot at (20, 90) gives centre (0, -0.4) and size 0.4 x 1.0.
    const engine::Rect r = s.rect();
    centre = {(r.width * 0.5f - s.pivot().x) / kPpu, (r.height * 0.5f - s.pivot().y) / kPpu};
    size = {r.width / kPpu, r.height / kPpu};
}

}  // namespace

// Builds the shared pictures on the first call and returns the same object afterwards. The mouth
// lists stand in the order of the head skins, because BuildZombie picks one by the look index.
const ZombieArt& GetZombieArt() {
    static const ZombieArt art = [] {
        ZombieArt a;
        const BodyArt& body = GetBodyArt();
        const PartArt& head = body.part(BodyPart::Head);
        for (int look = 0; look < static_cast<int>(head.skins.size()); ++look) {
            const engine::SpritePtr& rest = head.skins[static_cast<size_t>(look)];
            std::vector<engine::SpritePtr> frames{rest};
            std::vector<engine::SpritePtr> open;
            for (int step = 1; step <= 3; ++step) open.push_back(MouthFrame(rest, look, step));
            // The finished cycle is rest, 1, 2, 3, 2, 1, rest. It opens and closes in seven frames
            // from only three drawn ones, and begins and ends on the plain head.
            frames.insert(frames.end(), open.begin(), open.end());
            frames.push_back(open[1]);
            frames.push_back(open[0]);
            frames.push_back(rest);
            a.mouthFrames.push_back(frames);
        }
        a.club = ClubSprite();
        return a;
    }();
    return art;
}

// Builds one body under parent at the given position and returns its ZombieInHome, which sits on
// the root. A person shares rig, ragdoll and wounds with the zombies but gets another controller
// and behaviour, and no mouth frames.
game::ZombieInHome* BuildZombie(engine::Transform* parent, Vector3 position, const ZombieLook& look) {
    engine::BuildScope scope;
    const BodyArt& art = GetBodyArt();
    const int looks = look.person ? kPersonLooks : kBodyLooks;
    // The second modulo brings negative numbers into range, since % keeps the sign in C++: with 4
    // looks, -1 becomes -1 + 4 = 3, and 6 becomes 2.
    const int lookIndex = ((look.look % looks) + looks) % looks;
    BodyRig rig = BuildZombieBody(parent, position, lookIndex, look.person);
    engine::GameObject* root = rig.root;
    root->SetName("Zombie");
    const auto flesh = SurfaceMaterial("Flesh");
    const auto meat = SurfaceMaterial("Meat");
    const auto armor = SurfaceMaterial("Armor");

    // The bone layer lies under the meat layer, so a wound that opens the meat finds it.
    // Both stay hidden until a wound opens them (a hole, a damaged copy, a cut).
    for (BodyRig::Part& p : rig.parts) {
        if (p.bone && p.meat) p.bone->transform()->SetParent(p.meat->transform(), true);
        // Either layer may be absent from a part, hence the separate checks.
        if (p.meat) p.meat->gameObject()->SetActive(false);
        if (p.bone) p.bone->gameObject()->SetActive(false);
    }

    auto* group = root->AddComponent<engine::SortingGroup>();
    group->SetSortingLayerName("Bodies");
    auto* animator = root->AddComponent<engine::Animator>();
    // The state names used further down depend on this choice: a person's reactions start from
    // kPersonRun, a zombie's from kWalk.
    animator->SetRuntimeAnimatorController(look.person ? PersonAnimatorController() : ZombieAnimatorController());
    auto* sound = root->AddComponent<engine::AudioSource>();
    sound->playOnAwake = false;
    auto* layers = root->AddComponent<game::PlayAnimatorLayer>();
    auto* pain = root->AddComponent<game::ZombieAnimatorPain>();
    // Stays null for a person; the foot settings near the end test it before use.
    game::ZombieBehaviour* behaviour = nullptr;
    if (look.person) root->AddComponent<game::AliveDoctorBehaviour>();
    else behaviour = root->AddComponent<game::ZombieBehaviour>();
    auto* legs = root->AddComponent<game::ZombieAnimatorEntityLegs>();
    auto* z = root->AddComponent<game::ZombieInHome>();
    // Lost limbs and the deaths they bring, for every zombie a spawner makes.
    root->AddComponent<game::ZombieWounds>();
    auto* reactions = root->AddComponent<game::ZombieAreaReactions>();
    // Heavy hits on a leg knock the zombie down; more aggressive ones take more.
    reactions->playRagdollArea = {{"thigh", game::BodyMoveState::IsStand, 6, 10, 0},
                                  {"shin", game::BodyMoveState::IsStand, 6, 10, 0}};
    reactions->areaAnimatorParameters = {{"painLegsScale", false, 1, "shin"}};
    // Pain: a wounded leg plays its pain on the pain layer, a hurt head or trunk staggers the
    // zombie. Hits on those areas also count for the cover and aggression reactions: a calm
    // zombie ducks after head hits, an aggressive one rushes after hits on its trunk.
    using Chance = game::AreaEntityRandomEnable;
    const Chance always{false, Chance::FloatValueCondition::Less, 1, true};
    using Stand = game::BodyMoveState;
    // The area names have to match the events the pain areas send: "painLegs" comes from thighs
    // and shins, "pain" from head and trunk.
    reactions->playAnimationArea = {
        {.state = kPainLegs,
         .stateLayerName = kPainLayer,
         .area = "painLegs",
         .timeToReplay = 0.1f,
         .timeCenter = 0.4f,
         .timeComplete = 0.8f,
         .crossFadeTime = 0.1f,
         .bodyState = Stand::IsStand,
         .freezeTime = 0.3f,
         .randomEnable = always},
        {.state = kKickStand,
         .stateLayerName = kBaseLayer,
         .area = "pain",
         .bodyState = Stand::IsStand,
         .freezeTime = 2.0f,
         .randomEnable = always},
    };
    // Here too the event names pair with the pain areas made below, and the health values 3 and 4
    // repeat those of the head and trunk areas. The conditions use below 0.6 and above 0.7, so a
    // value between them meets neither.
    reactions->playAgressionAnimation = {
        {.areaEventName = "painHead",
         .health = 3,
         .reuseHealth = 4,
         .bodyState = Stand::IsStand,
         .state = kKickSit,
         .transitionDuration = 0.1f,
         .randomEnable = {true, Chance::FloatValueCondition::Less, 0.6f, true},
         .aggressionParameter = {"againPain", true, 1.2f}},
        {.areaEventName = "painBody",
         .health = 4,
         .reuseHealth = 6,
         .bodyState = Stand::IsStand,
         .state = kRunFast,
         .transitionDuration = 0.2f,
         .randomEnable = {true, Chance::FloatValueCondition::Greater, 0.7f, true},
         .aggressionParameter = {"running", true, 3.0f}},
    };

    // Holds all physics bodies side by side; they are not nested like the sprites, and only the
    // joints tie them together.
    engine::GameObject* physics = engine::GameObject::Create("ragdoll", root->transform());
    std::vector<engine::Rigidbody2D*> bodies(rig.parts.size(), nullptr);
    // Finds a body by the part's address, so the pointer must point into rig.parts itself and that
    // vector must not grow or be reordered during the build. A part whose body is not made yet
    // gives null.
    auto bodyOf = [&](const BodyRig::Part* p) -> engine::Rigidbody2D* {
        for (size_t i = 0; i < rig.parts.size(); ++i)
            if (&rig.parts[i] == p) return bodies[i];
        return nullptr;
    };

    for (size_t i = 0; i < rig.parts.size(); ++i) {
        BodyRig::Part& p = rig.parts[i];
        const PartTuning& tune = Tuning(p.kind);
        const engine::Sprite& sprite = *p.skin->sprite();
        Vector2 centre, size;
        SpriteBox(sprite, centre, size);

        // The hit collider on the sprite.
        engine::Collider2D* hit;
        if (p.kind == BodyPart::Head) {
            auto* c = p.object->AddComponent<engine::CircleCollider2D>();
            // The circle is centred 0.41 above the head's pivot, the neck joint, and so covers the
            // skull rather than the neck. The head's pain area repeats both numbers.
            c->SetRadius(0.25f);
            c->SetOffset({0, 0.41f});
            hit = c;
        } else {
            auto* c = p.object->AddComponent<engine::BoxCollider2D>();
            // Smaller than the picture, so shots through the empty margin beside a limb do not
            // count as hits.
            c->SetSize({size.x * 0.72f, size.y * 0.86f});
            c->SetOffset(centre);
            hit = c;
        }
        // A trigger reports contacts without pushing, so the animated parts never shove each other
        // or the ragdoll.
        hit->SetIsTrigger(true);
        // Armour covers the trunk only; head and limbs of an armoured zombie still answer as
        // flesh.
        hit->SetSharedMaterial(look.armor && p.kind == BodyPart::Torso ? armor : flesh);
        game::PartBodyDamage entry(hit);
        entry.health = tune.health;
        entry.scaleMoney = tune.scaleMoney;
        // The parts of one limb share a group and the far limb has its own: the near shin and
        // thigh are both "leg", the far ones "legBack".
        entry.groupHitIgrone = std::string(tune.group) + (p.back ? "Back" : "");
        z->triggetHealth.push_back(entry);

        // The physics part, where the sprite's pivot (its joint) is.
        engine::GameObject* bo = engine::GameObject::Create("phys_" + p.object->name(), physics->transform());
        const bool trunk = p.kind == BodyPart::Torso || p.kind == BodyPart::Head;
        bo->layer = trunk ? kRagdollLayer : kLimbLayer;
        // World position and angle are copied because this object hangs under the ragdoll
        // container and inherits nothing from the sprite's part.
        bo->transform()->SetPosition(p.object->transform()->position());
        bo->transform()->SetEulerAngles({0, 0, p.object->transform()->WorldAngle()});
        auto* rb = bo->AddComponent<engine::Rigidbody2D>();
        // The body takes no part in the simulation while the zombie is animated; it has to be
        // switched on before the ragdoll can fall.
        rb->SetSimulated(false);
        rb->SetMass(tune.mass);
        rb->SetAngularDrag(1.5f);
        rb->SetDrag(0.1f);
        if (p.kind == BodyPart::Head) {
            auto* c = bo->AddComponent<engine::CircleCollider2D>();
            c->SetRadius(0.23f);
            c->SetOffset({0, 0.4f});
            c->SetSharedMaterial(meat);
        } else {
            auto* c = bo->AddComponent<engine::BoxCollider2D>();
            // The edge radius of 0.02 adds 0.04 to each dimension, so that much is taken off
            // first: a 0.2 wide part gives 0.07 here and 0.11 with its edge. The lower bound keeps
            // thin parts from a zero or negative size; 0.1 wide would give 0.015 and gets 0.04.
            c->SetSize(
                {engine::Mathf::Max(size.x * 0.55f - 0.04f, 0.04f), engine::Mathf::Max(size.y * 0.8f - 0.04f, 0.04f)});
            c->SetEdgeRadius(0.02f);
            c->SetOffset(centre);
            c->SetSharedMaterial(meat);
        }
        bodies[i] = rb;
        // These three lists run in parallel, one entry per body. Whoever adds a body must add to
        // all three, as the club does, or sprites and impulses would go to the wrong bodies.
        z->rigidbodies.push_back(rb);
        z->spritesRigidbodies.push_back(p.skin);
        // Scaling by mass lets heavy parts twitch too: a thigh gets 0.06 x 4 = 0.24, a hand only
        // 0.0025.
        z->angleImpulseDeath.push_back(tune.torque * tune.mass);
    }

    // Hinges: every part hangs from the part its sprite hangs from.
    for (size_t i = 0; i < rig.parts.size(); ++i) {
        BodyRig::Part& p = rig.parts[i];
        engine::Transform* parentT = p.object->transform()->parent();
        const BodyRig::Part* parentPart = nullptr;
        for (const BodyRig::Part& q : rig.parts)
            if (q.object->transform() == parentT) parentPart = &q;
        // A part that hangs from no other part is the top of the chain and gets no hinge.
        if (!parentPart) continue;
        const PartTuning& tune = Tuning(p.kind);
        auto* hinge = bodies[i]->gameObject()->AddComponent<engine::HingeJoint2D>();
        hinge->SetConnectedBody(bodyOf(parentPart));
        // The body's origin was placed on the sprite's pivot, so zero is the anatomical joint.
        hinge->SetAnchor({0, 0});
        hinge->SetUseLimits(true);
        hinge->SetLimits({tune.limitMin, tune.limitMax});
    }

    // Trunk, head and both shins are used below without a null check, so every rig has to supply
    // them.
    const BodyRig::Part* torso = rig.Find(BodyPart::Torso);
    const BodyRig::Part* headPart = rig.Find(BodyPart::Head);
    const BodyRig::Part* shin = rig.Find(BodyPart::Shin);
    const BodyRig::Part* shinBack = rig.Find(BodyPart::Shin, true);
    // The spring that keeps the legs together while the body lies.
    auto* spring = bodyOf(shinBack)->gameObject()->AddComponent<engine::SpringJoint2D>();
    spring->SetConnectedBody(bodyOf(shin));
    spring->SetAnchor({0, -0.4f});
    // Automatic setup is off for the anchor and the distance, so the values given here hold:
    // points 0.4 below each knee, kept 0.12 apart.
    spring->SetAutoConfigureConnectedAnchor(false);
    spring->SetConnectedAnchor({0, -0.4f});
    spring->SetAutoConfigureDistance(false);
    spring->SetDistance(0.12f);
    spring->SetFrequency(2.0f);
    spring->SetDampingRatio(0.4f);
    // Starts disabled, because it is meant for a lying body only.
    spring->SetEnabled(false);

    // The wound areas act on these physics parts; the zombie's wound listeners answer them.
    AddWoundAreas(rig,
                  [&](const BodyRig::Part& p) {
                      // Compares the part's object instead of its address, so this also works when
                      // the part handed in is a copy.
                      for (size_t i = 0; i < rig.parts.size(); ++i)
                          if (rig.parts[i].object == p.object) return bodies[i];
                      return static_cast<engine::Rigidbody2D*>(nullptr);
                  },
                  {});
    // The belly wound grows a lump of flesh back a few seconds after it opened; hit again once
    // grown, the lump bleeds and goes.
    {
        const game::ListDamagesSpritesPtr& list = BodyDamageList(BodyPart::Torso);
        const game::ParametersDamageSprites belly = list->GetDamage("torsoBelly");
        const engine::Sprite& sprite = *list->spriteSource;
        // The wound's position counts pixels from the top of the picture while the pivot counts
        // from the bottom, so y is flipped first. With height 100, wound y 60 and pivot y 10 the
        // result is (100 - 60 - 10) / 100 = 0.3.
        const Vector2 at{(static_cast<float>(belly.position.x) - sprite.pivot().x) / kPpu,
                         (static_cast<float>(sprite.texture()->height() - belly.position.y) - sprite.pivot().y) / kPpu};
        const GoreTemplates& fx = PrepareGoreTemplates();
        auto* organ = torso->object->AddComponent<game::OrganRegeneration>();
        organ->organTemplate = fx.organ;
        organ->parent = torso->skin;
        organ->moveSortingOrder = 1;
        organ->localPosition = {at.x + 0.02f, at.y, 0};
        organ->localScale = {0.2f, 0.2f, 1};
        organ->targetPosition = {at.x - 0.03f, at.y - 0.02f, 0};
        organ->blood = fx.woundDrop;
        game::AreaBody a("regrow.torso");
        a.transform = torso->object->transform();
        a.position = at;
        a.radius = 0.1f;
        a.health = 3;
        a.reuse = true;
        a.events = {"regrow"};
        // Links the area to the organ component, so the area has something to act on besides its
        // event.
        a.listComps = {organ};
        rig.areas->Add(a);
    }
    // Reusable pain areas without reactions: the pain and cover reactions listen to them.
    // Each sits on the middle of its part's picture (the head's on its hit circle).
    auto painArea = [&](const BodyRig::Part* p, const char* event, float health) {
        if (!p) return;
        Vector2 centre, size;
        SpriteBox(*p->skin->sprite(), centre, size);
        game::AreaBody a(std::string(event) + "." + p->object->name());
        a.transform = p->object->transform();
        a.position = p->kind == BodyPart::Head ? Vector2{0, 0.41f} : centre;
        // Half the shorter side keeps the circle within the picture's width: a part of 0.3 x 0.9
        // gets a radius of 0.15.
        a.radius = p->kind == BodyPart::Head ? 0.25f : 0.5f * std::min(size.x, size.y);
        a.health = health;
        a.reuse = true;
        a.events = {event};
        // Head and trunk also send the general "pain" event that starts the stagger; legs are left
        // out, as they have their own reaction on the pain layer.
        if (std::string(event) != "painLegs") a.events.push_back("pain");
        rig.areas->Add(a);
    };
    painArea(headPart, "painHead", 3.0f);
    painArea(torso, "painBody", 4.0f);
    for (bool back : {false, true}) {
        painArea(rig.Find(BodyPart::Thigh, back), "painLegs", 2.0f);
        painArea(rig.Find(BodyPart::Shin, back), "painLegs", 2.0f);
    }
    // A shot face moves its mouth no more.
    for (game::AreaBody& a : rig.areas->list)
        if (a.transform.get() == headPart->object->transform() && !a.listComps.empty() && a.name.rfind("head", 0) == 0)
            a.events.push_back(z->faceAreaDisableName);

    if (look.club) {
        const BodyRig::Part* hand = rig.Find(BodyPart::Hand);
        // As a child of the near hand the club follows its animation; the physics copy below takes
        // over its place and angle.
        engine::GameObject* club = engine::GameObject::Create("club", hand->object->transform());
        club->transform()->SetLocalPosition({0, -0.14f, 0});
        club->transform()->SetLocalEulerAngles({0, 0, 70});
        auto* cr = club->AddComponent<engine::SpriteRenderer>();
        cr->SetSprite(GetZombieArt().club);
        cr->SetSortingLayerName("Bodies");
        cr->SetSortingOrder(hand->skin->sortingOrder() + 1);
        engine::GameObject* cb = engine::GameObject::Create("phys_club", physics->transform());
        cb->layer = kLimbLayer;
        cb->transform()->SetPosition(club->transform()->position());
        cb->transform()->SetEulerAngles({0, 0, club->transform()->WorldAngle()});
        auto* rb = cb->AddComponent<engine::Rigidbody2D>();
        rb->SetSimulated(false);
        rb->SetMass(1.2f);
        auto* box = cb->AddComponent<engine::BoxCollider2D>();
        box->SetSize({0.1f, 0.9f});
        // The sprite's middle lies about 0.365 below the grip, so this offset lays the box over
        // the drawn wood, from 0.09 above the grip to 0.81 below.
        box->SetOffset({0, -0.36f});
        box->SetSharedMaterial(SurfaceMaterial("Wood"));
        auto* joint = cb->AddComponent<engine::HingeJoint2D>();
        joint->SetConnectedBody(bodyOf(hand));
        joint->SetAnchor({0, 0});
        joint->SetUseLimits(true);
        // Five degrees either way holds the club almost rigid in the hand.
        joint->SetLimits({-5, 5});
        z->bat = joint;
        z->rigidbodies.push_back(rb);
        z->spritesRigidbodies.push_back(cr);
        // No twitch of its own; the entry is still needed to keep the three lists equally long.
        z->angleImpulseDeath.push_back(0);
        z->damageBatScale = 1.5f;
    }

    // ---- the zombie ----
    z->health = 100;
    // The height the body is built at counts as its ground, so position must be a point on the
    // floor.
    z->floor = position.y;
    z->materialBody = flesh;
    z->materialMeat = meat;
    z->materialHolesSkin = art.skinHolesMaterial;
    z->materialMeatHoles = art.meatHolesMaterial;
    z->bloodList = art.skinBlood;
    z->bloodRadius = 0.12f;
    z->armorHoleRadius = look.armor ? 0.12f : 0.0f;
    z->ragdollAttackRandom = 0.3f;
    z->body = torso->object->transform();
    z->head = headPart->object->transform();
    // Left means the far limbs of the side view and right the near ones. The arm fields take the
    // upper arms and the hand fields the forearms, not the Hand parts.
    z->leftArmHand = rig.Find(BodyPart::UpperArm, true)->object->transform();
    z->rightArmHand = rig.Find(BodyPart::UpperArm)->object->transform();
    z->leftHand = rig.Find(BodyPart::Forearm, true)->object->transform();
    z->rightHand = rig.Find(BodyPart::Forearm)->object->transform();
    z->leftLeg = rig.Find(BodyPart::Thigh, true)->object->transform();
    z->rightLeg = rig.Find(BodyPart::Thigh)->object->transform();
    z->leftShin = shinBack->object->transform();
    z->rightShin = shin->object->transform();
    z->headRigidbody = bodyOf(headPart);
    z->bodyRigidbody = bodyOf(torso);
    for (const BodyRig::Part& p : rig.parts) {
        const bool leg = p.kind == BodyPart::Thigh || p.kind == BodyPart::Shin || p.kind == BodyPart::Foot;
        (leg ? z->spritesOfLegs : z->spritesOfBody).push_back(p.skin);
    }

    // The hands can be hit only while raised for a blow.
    game::AnimationColliderTrigger hands;
    hands.nameOrTag = "attack";
    hands.layerName = kBaseLayer;
    hands.minTime = 0.2f;
    hands.maxTime = 0.8f;
    // Takes the trigger colliders of both sprite hands; the solid ones sit on separate physics
    // objects and are not touched.
    for (bool back : {false, true})
        for (engine::Collider2D* c : rig.Find(BodyPart::Hand, back)->object->GetComponents<engine::Collider2D>())
            hands.triggers.push_back(c);
    // The list stores a copy, so hands must be complete by now.
    z->animationTriggers.push_back(hands);

    // Get-up poses: where the head lies (root under the trunk), and the trunk and thigh to
    // tell two equally near poses apart.
    auto pose = [](const char* state, const char* param, bool value, Vector3 headPos, float dir) {
        // Passing dir as 1 or -1 mirrors the body along x: with the head at 1.42 the trunk is
        // expected at 0.5 and the thigh at -0.45, and with the head at -1.42 the signs swap.
        game::StateBodyTransfrom s;
        s.stateName = state;
        s.parameter = param;
        s.value = value;
        s.position = headPos;
        s.childObjects = {{"torso", {0.5f * dir, 0.22f, 0}, 0}, {"thigh", {-0.45f * dir, 0.2f, 0}, 0}};
        return s;
    };
    // The crawl pose has its head only 0.06 higher than the front one; what sets it apart is the
    // destroyLegAny parameter, which must be true.
    z->stateBodyTransfrom = {pose(kGetUpBack, "", false, {1.42f, 0.24f, 0}, 1.0f),
                             pose(kGetUpFront, "", false, {-1.42f, 0.24f, 0}, -1.0f),
                             pose(kCrawl, "destroyLegAny", true, {-1.42f, 0.3f, 0}, -1.0f)};
    // Flat tangents at both ends make the move start and stop softly: a quarter of the way in time
    // it has covered about 0.16.
    z->bodyMoveRagdollCurve = engine::AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}});
    // Rises from 0.2 to 0.8 and falls back within 5 seconds. Equal end values let the loop repeat
    // without a jump; at 6.25 it is again at 0.5.
    z->blendScaleCurve = engine::AnimationCurve::Polyline({{0, 0.2f}, {2.5f, 0.8f}, {5, 0.2f}});
    z->blendScaleCurve.postWrapMode = engine::WrapMode::Loop;

    z->soundsAssault = Sounds::Group("zombie_groan_");
    z->soundsPain = Sounds::Group("zombie_pain_");
    z->soundsStrike = Sounds::Group("zombie_strike_");
    z->soundsRage = Sounds::Group("zombie_rage_");
    z->soundsDie = Sounds::Group("zombie_die_");
    z->soundsSliceJoints = Sounds::Group("zombie_tear_");
    // A person's face does not move: the mouth frames are the zombies'.
    if (!look.person) z->faceAnimation = {{"mouth", GetZombieArt().mouthFrames[static_cast<size_t>(lookIndex)]}};

    // ---- hit reactions and pain ----
    layers->head = z->head;
    // Taken from the pose the rig was built in and relative to the root, so the value holds
    // wherever the zombie stands later.
    const Vector3 headLocal = root->transform()->InverseTransformPoint(headPart->object->transform()->position());
    game::AnimationHitBody hitHead;
    hitHead.stateName = kHitHead;
    hitHead.layerName = kHitLayer;
    hitHead.weight = 1;
    hitHead.weightTime = 0.5f;
    hitHead.crossFadeTime = 0.1f;
    hitHead.damageMax = 3;
    hitHead.headTargetPosition = {headLocal.x, headLocal.y, 0.9f};
    hitHead.triggers = {headPart->object};
    // Starts as a copy, so layer, cross-fade and the x and y of the head target are shared; a
    // change made to hitHead after this line would not reach the trunk's reaction.
    game::AnimationHitBody hitBody = hitHead;
    hitBody.stateName = kHitBody;
    hitBody.weight = 0.8f;
    hitBody.weightTime = 0.6f;
    hitBody.damageMax = 4;
    hitBody.headTargetPosition.z = 1.3f;
    hitBody.triggers = {torso->object};
    layers->stateList = {hitHead, hitBody};
    // Hits on the trunk or either thigh feed the "painScale" parameter, which the stagger
    // transition below reads.
    game::AnimatorParameterMove painMove;
    painMove.stateName = "move";
    painMove.parameterName = "painScale";
    painMove.damageMax = 6;
    painMove.round = 0.9f;
    painMove.runTime = 0.1f;
    painMove.time = 1.0f;
    painMove.triggers = {torso->object, rig.Find(BodyPart::Thigh)->object, rig.Find(BodyPart::Thigh, true)->object};
    layers->playAnimatorParameter = {painMove};
    game::AnimatorTransitionStateName stagger;
    stagger.from = look.person ? kPersonRun : kWalk;
    stagger.to = kKick;
    stagger.transitionDuration = 0.1f;
    stagger.parameter = "painScale";
    stagger.painScaleMax = 0.95f;
    stagger.painSpeedScale = "againPainSpeed";
    stagger.painParameterScale = "painScale";
    // The stagger may end in a fall: the ragdoll follows the transition.
    stagger.ragdollAfterTransition = true;
    layers->playPainTransitions = {stagger};

    pain->layerName = kPainLayer;
    pain->speedMultiplierParameters = {"speedMove"};
    using RT = game::AnimatorStateEventRange::RangeType;
    const char* walkState = look.person ? kPersonRun : kWalk;
    // The walking cycle is split in halves: the zombie halts in the first and moves in the second,
    // which gives a limp. A strike leaves the pain handling throughout.
    pain->stateEventsRange = {{walkState, 0.0f, 0.5f, RT::AnimatorPainStop, ""},
                              {walkState, 0.5f, 1.0f, RT::AnimatorPainMoveState, ""},
                              {kStrike, 0.0f, 1.0f, RT::AnimatorPainExit, ""},
                              {kStand, 0.0f, 1.0f, RT::None, ""}};

    // The planted foot drives the walk while the legs hurt.
    if (behaviour) {
        // The behaviour takes the feet's renderers, while the legs component below takes their
        // transforms; left is again the far foot.
        behaviour->leftFoot = rig.Find(BodyPart::Foot, true)->skin;
        behaviour->rightFoot = rig.Find(BodyPart::Foot)->skin;
    }

    legs->parameterName = "legLeading";
    legs->leftLegFoot = rig.Find(BodyPart::Foot, true)->object->transform();
    legs->rightLegFoot = rig.Find(BodyPart::Foot)->object->transform();
    return z;
}

// The look is captured by value, so the prefab stays usable after the caller's object is gone.
// Each call builds a new body at the origin, so its floor starts at 0.
engine::Prefab ZombiePrefab(const ZombieLook& look) {
    return engine::Prefab{"Zombie", [look](engine::Transform* parent) {
                              return BuildZombie(parent, {0, 0, 0}, look)->gameObject();
                          }};
}

}  // namespace content
