/*
 * Assembles the player as a tree of sprite objects and attaches the components that drive it.
 * BuildPlayer lays out the figure, creates the chosen weapons under the hands, then adds the
 * animator, skin switcher, movement and Player, wiring each to the parts made before it.
 * PlayerHandsPose listens to Player's weapon switch and moves the support hand to suit the weapon.
 * The flashlight with its shadows and black panel is added last, if the setup asks for it.
 */
#include "content/art/PlayerRig.h"

#include <cmath>
#include <map>

#include "content/Layers.h"
#include "content/anim/PlayerAnimator.h"
#include "content/art/PlayerArt.h"
#include "content/art/weapons/WeaponArt.h"
#include "content/audio/Sounds.h"
#include "content/data/weapons/WeaponCatalog.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Weapon/WeaponTemplates.h"
#include "game/player/Player.h"
#include "game/player/PlayerFlashlight.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerSkinSwitcher.h"

namespace content {

using engine::GameObject;
using engine::SpriteRenderer;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Puts the support hand on the fore-grip of the weapon in hand and turns its forearm back
// towards the shoulder.
class PlayerHandsPose : public engine::Component {
    ZS_COMPONENT(PlayerHandsPose)
public:
    // Both are plain pointers into the rig's own tree. Without handFront no pose is made; without
    // forearmFront just the hand moves.
    Transform* handFront = nullptr;
    Transform* forearmFront = nullptr;
    Vector2 shoulder{-0.62f, 0.22f};  // in the weapon arm's space

    // The event reports later switches, so the weapon already in hand is posed here directly.
    void Start() override {
        game::Player* p = GetComponent<game::Player>();
        if (!p) return;
        p->onSwitchWeapon.Add([this](game::WeaponHandBase* w) { Pose(w); }, this);
        Pose(p->currentWeapon.get());
    }
    // The handler captures `this`, so it is removed before the component goes away; otherwise a
    // later switch would call into a dead object.
    void OnDestroy() override {
        if (game::Player* p = GetComponent<game::Player>()) p->onSwitchWeapon.RemoveOwner(this);
    }
    // A copied component still points at the source's hand and forearm; the map turns these into
    // the clone's own, or the clone would pose the original.
    void OnCloned(const engine::CloneMap& map) override {
        handFront = map.Remap(handFront);
        forearmFront = map.Remap(forearmFront);
    }

    // With no weapon the hand stays where it was last put.
    void Pose(game::WeaponHandBase* w) {
        if (!handFront || !w) return;
        static const std::map<std::string, Vector2> grips = {
            {"axe", {0.13f, 0.0f}},     {"musket", {0.55f, 0.02f}}, {"bow", {-0.04f, 0.0f}},
            {"pistol", {0.05f, 0.01f}}, {"rifle", {0.42f, 0.0f}},   {"machinegun", {0.42f, 0.0f}},
            {"shotgun", {0.45f, 0.0f}},
        };
        // The key is the weapon object's name, so a renamed weapon falls back to the general grip
        // at 0.3.
        auto it = grips.find(w->gameObject()->name());
        const Vector2 g = it != grips.end() ? it->second : Vector2{0.3f, 0.0f};
        handFront->SetLocalPosition({g.x, g.y, 0});
        if (forearmFront) {
            // The forearm is drawn along +x with its pivot at the fist, so pointing it from
            // shoulder to grip lays the elbow back towards the shoulder. For the musket d is
            // (1.17, -0.20), which gives about -9.7 degrees. The angle is local to handFront,
            // which this class moves but does not turn.
            const Vector2 d = g - shoulder;
            forearmFront->SetLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg});
        }
    }
};

SpriteRenderer* Sprite(GameObject* g, const engine::SpritePtr& s, const char* layer, int order) {
    auto* r = g->AddComponent<SpriteRenderer>();
    r->SetSprite(s);
    r->SetSortingLayerName(layer);
    r->SetSortingOrder(order);
    return r;
}

// Shows skin 0, the picture the skin switcher is later given as the key for its variants. Position
// and rotation are relative to the parent.
Transform* Part(const char* name, Transform* parent, Vector2 local, PlayerPart part, const char* layer, int order,
                float rot = 0) {
    auto* g = GameObject::Create(name, parent);
    g->transform()->SetLocalPosition({local.x, local.y, 0});
    g->transform()->SetLocalEulerAngles({0, 0, rot});
    Sprite(g, GetPlayerArt().Part(part), layer, order);
    return g->transform();
}

// A leg: thigh at the hip, shin at the knee, foot at the ankle. The far leg is drawn darker.
void Leg(const char* side, Transform* root, Vector2 hip, int order, bool back) {
    const std::string s = side;
    // The parts are nested, so turning the thigh carries shin and foot, and turning the shin
    // carries the foot. The foot is one order higher to cover the end of the shin.
    Transform* thigh = Part(("Thigh" + s).c_str(), root, hip, PlayerPart::Thigh, "Player", order);
    Transform* shin = Part(("Shin" + s).c_str(), thigh, {0, -playerrig::kKnee}, PlayerPart::Shin, "Player", order);
    Transform* foot = Part(("Foot" + s).c_str(), shin, {0, -playerrig::kKnee}, PlayerPart::Foot, "Player", order + 1);
    if (back)
        for (Transform* t : {thigh, shin, foot})
            t->GetComponent<SpriteRenderer>()->SetColor(engine::Color{0.72f, 0.72f, 0.72f, 1});
}

// Creates the light's objects under one child of the root and hands their renderers to
// PlayerFlashlight, whose fields must be filled here.
game::PlayerFlashlight* BuildFlashlight(Transform* root) {
    const PlayerArt& art = GetPlayerArt();
    auto* g = GameObject::Create("Flashlight", root);
    auto* light = g->AddComponent<game::PlayerFlashlight>();
    auto lightSprite = [&](const char* name, const engine::SpritePtr& s, const char* layer, int order) {
        auto* o = GameObject::Create(name, g->transform());
        return Sprite(o, s, layer, order);
    };
    light->lightRender = lightSprite("Cone", art.lightCone, "Light", 0);
    // The glow and the muzzle light ride on the cone, which the light places at the weapon.
    auto onCone = [&](const char* name, const engine::SpritePtr& s, int order, float x) {
        // Being children of the cone, these follow its place and angle; x is the distance along
        // the beam from the lamp.
        auto* o = GameObject::Create(name, light->lightRender->transform());
        o->transform()->SetLocalPosition({x, 0, 0});
        return Sprite(o, s, "Light", order);
    };
    light->lightClosest = onCone("Glow", art.lightGlow, 1, 0.2f);
    light->lightShot = onCone("ShotLight", art.lightShot, 2, 0.9f);
    // The muzzle light starts switched off, so it does not show before a shot.
    light->lightShot->gameObject()->SetActive(false);
    const char* shadows[] = {"Shadow", "ShadowBack", "ShadowStand", "ShadowDead"};
    // Names and slots are paired by index, so both lists must keep the same order and the length
    // of 4 that the loop uses.
    SpriteRenderer** slots[] = {&light->shadowEntity, &light->shadowBackEntity, &light->shadowStandEntity,
                                &light->shadowDeadEntity};
    for (int i = 0; i < 4; ++i) {
        *slots[i] = lightSprite(shadows[i], art.shadow, "Effects", -10);
        (*slots[i])->SetEnabled(false);
    }
    auto* panel = GameObject::Create("BlackPanel", g->transform());
    Sprite(panel, art.blackPanel, "Foreground", 50);
    light->leftBlackBackground = panel->transform();
    const WeaponArt& weapons = GetWeaponArt();
    // An empty flash list or a null first sprite leaves fireTexture as it was.
    if (!weapons.flash.empty() && weapons.flash[0]) light->fireTexture = weapons.flash[0]->texturePtr();
    // The shot's flash drops from 1 through 0.6 at 0.06 to nothing at 0.14, while the rocket's
    // starts at 0.6 and lasts to 0.3.
    light->fireShotCurve = engine::AnimationCurve::Polyline({{0, 1}, {0.06f, 0.6f}, {0.14f, 0}});
    light->rocketFlashCurve = engine::AnimationCurve::Polyline({{0, 0.6f}, {0.3f, 0}});
    light->lightColorCurve = engine::AnimationCurve::Linear(0, 0.2f, 1, 1);
    light->closestColorCurve = engine::AnimationCurve::Linear(0, 0.35f, 1, 1);
    return light;
}

}  // namespace

PlayerRigParts BuildPlayer(const PlayerSetup& setup) {
    // Has to come before the weapons are instantiated by name further down.
    RegisterWeapons();
    PlayerRigParts rig;
    const PlayerArt& art = GetPlayerArt();
    GameObject* root = GameObject::Create("Player", setup.parent);
    rig.root = root;
    root->layer = layer::kPlayer;
    root->tag = "Player";
    root->transform()->SetPosition(setup.position);
    auto* audio = root->AddComponent<engine::AudioSource>();
    audio->playOnAwake = false;
    Transform* r = root->transform();

    // Figure, back to front.
    Leg("Back", r, playerrig::kThighBackPos, 1, true);
    // Orders leave room for the layers between: far leg 1 and 2, torso 3, near leg 5 and 6, head
    // 7, upper arm 8, forearm 9.
    Transform* body = Part("Body", r, playerrig::kBodyPos, PlayerPart::Torso, "Player", 3);
    Leg("Front", r, playerrig::kThighFrontPos, 5, false);
    Transform* head = Part("Head", r, playerrig::kHeadPos, PlayerPart::Head, "Player", 7);
    // A child of the torso, so it leans with it; the head and the hands hang from the root and
    // need their own movement.
    Part("UpperArm", body, {0.02f, 0.9f}, PlayerPart::UpperArm, "Player", 8, playerrig::kUpperArmRot);

    // The weapon arm: its origin is the grip, where each weapon's pivot sits.
    auto* handsObj = GameObject::Create("Hands", r);
    Transform* hands = handsObj->transform();
    hands->SetLocalPosition({playerrig::kHandsPos.x, playerrig::kHandsPos.y, 0});
    Part("Forearm", hands, {0, 0}, PlayerPart::Forearm, "Player", 9, 8);
    // The fists sort in the Weapons layer, unlike the rest of the body, so that they can lie over
    // the gun they hold.
    Part("Hand", hands, {0, 0}, PlayerPart::Hand, "Weapons", 10);
    // The 0.4 is a starting place; PlayerHandsPose replaces it once there is a weapon.
    Transform* handFront = Part("HandFront", hands, {0.4f, 0}, PlayerPart::Hand, "Weapons", 10);
    // Order 2 puts this forearm behind the torso, as the arm on the far side of the body.
    Transform* forearmFront = Part("ForearmFront", handFront, {0, 0}, PlayerPart::Forearm, "Player", 2);

    // Editor weapons, made before the player wakes so they are set up when it selects them.
    game::WeaponHandBase* main =
        setup.mainWeapon.empty() ? nullptr : game::WeaponTemplates::InstantiateWeapon(setup.mainWeapon, hands);
    game::WeaponHandBase* backup =
        setup.backupWeapon.empty() ? nullptr : game::WeaponTemplates::InstantiateWeapon(setup.backupWeapon, hands);

    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(PlayerController());

    auto* skins = root->AddComponent<game::PlayerSkinSwitcher>();
    // list[0] is the sprite Part has put on the rig, so it identifies which renderers take the
    // variants in the list.
    for (int p = 0; p < kPlayerPartCount; ++p) {
        const auto& list = art.parts[static_cast<size_t>(p)];
        skins->skin.push_back({list[0], list});
    }

    rig.mover = root->AddComponent<game::PlayerMove>();
    rig.mover->leftWall = setup.leftWall;
    rig.mover->rightWall = setup.rightWall;
    rig.mover->speedMove = 3.2f;
    rig.mover->speedMax = 6.5f;
    rig.mover->legStrikeTimeRange = {0.25f, 0.55f};
    rig.mover->stateMove = playeranim::kWalk;
    rig.mover->stateMoveFree = playeranim::kWalk;
    rig.mover->stateMoveBack = playeranim::kWalkBack;
    rig.mover->stateStand = playeranim::kStand;
    rig.mover->soundLeg = Sounds::Get("kick_swing");
    rig.mover->soundHitLeg = Sounds::Get("kick_hit");

    rig.player = root->AddComponent<game::Player>();
    game::Player* p = rig.player;
    p->head = head;
    p->body = body;
    p->hands = hands;
    p->mainWeapon = main;
    // Without a backup both slots hold the main weapon; with neither chosen both are null.
    p->backupWeapon = backup ? backup : main;
    p->soundDamage = Sounds::Get("player_hurt");
    p->soundDeath = Sounds::Get("player_death");
    p->soundEathDeath = Sounds::Get("zombie_eat");
    // Heavy shots rock the body and hold the kick back for the shot.
    p->rotateBodyShot = {{"musket", 7}, {"shotgun", 6}};

    // Must sit on the same object as Player, since it finds it there with GetComponent.
    auto* pose = root->AddComponent<PlayerHandsPose>();
    pose->handFront = handFront;
    pose->forearmFront = forearmFront;

    if (setup.flashlight) rig.flashlight = BuildFlashlight(r);
    return rig;
}

}  // namespace content
