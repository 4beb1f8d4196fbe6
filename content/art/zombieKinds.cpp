/*
 * Turns a table of zombie kinds into settings objects and finished zombies. Kinds holds one row
 * per kind; ZombieKindSettings converts the rows once into shared ZombieCharacteristic objects,
 * and BuildZombieKind builds the body for a row's look, then copies values from both the row and
 * the settings onto it. Building also installs the kill camera on the shared animator controller,
 * once per process. ZombieKindPrefab wraps the same build for later use.
 */
#include "content/art/zombieKinds.h"

#include <array>
#include <memory>

#include "content/anim/PlayerAnimator.h"
#include "content/anim/ZombieAnimator.h"
#include "content/art/BodyArt.h"
#include "content/art/ZombieTemplate.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/zombies/ZombieBehaviour.h"
#include "game/zombies/ZombieInHome.h"
#include "game/zombies/ZombieLyingDown.h"
#include "game/zombies/ZombieStateCameraMove.h"

namespace content {

namespace {

using engine::Color;
using game::ZombieCharacteristic;
using namespace zombie_anim;

// One row of the table. The speed range, aggression, look and start parameters are read straight
// from here when a zombie is built, since ZombieKindSettings doesn't carry them over.
struct KindData {
    const char* name;
    ZombieLook look;
    float health;
    int damageStrike;
    float damageBarricade;
    float speedMin, speedMax;
    float aggression;
    std::vector<std::string> start;
    // The default lets a row leave this out; a kind that starts in a plain walk needs no
    // parameters.
    std::vector<game::ZombieAnimatorStartParameter> parameters{};
    std::vector<Color> body, legs;
    // Used twice: any value above 0 switches on damageSkin in the settings, and it is also the
    // chance given to the torso's hole list.
    float startHoleChance;
};

const std::array<KindData, static_cast<size_t>(ZombieKind::Count)>& Kinds() {
    // Data indexes this array by the enum's value, so a row has to stand at the place of its kind.
    // A kind added to the enum without a row would get empty values, including a null name.
    static const std::array<KindData, static_cast<size_t>(ZombieKind::Count)> kinds = {{
        {.name = "walker",
         .look = {.look = 0},
         .health = 100,
         .damageStrike = 1,
         .damageBarricade = 1,
         .speedMin = 0.9f,
         .speedMax = 1.3f,
         .aggression = 0.2f,
         .start = {kWalk},
         .body = {{0.78f, 0.86f, 0.74f, 1}, {0.7f, 0.8f, 0.7f, 1}, {0.85f, 0.85f, 0.8f, 1}},
         .legs = {{0.8f, 0.8f, 0.85f, 1}, {0.7f, 0.72f, 0.8f, 1}},
         .startHoleChance = 0.5f},
        {.name = "runner",
         .look = {.look = 1},
         .health = 80,
         .damageStrike = 1,
         .damageBarricade = 1,
         .speedMin = 1.2f,
         .speedMax = 1.6f,
         .aggression = 0.8f,
         .start = {kWalk},
         .parameters = {{.parameterName = "running", .value = true, .boolValue = true}},
         .body = {{0.95f, 0.85f, 0.85f, 1}, {0.9f, 0.9f, 0.9f, 1}},
         .legs = {{0.75f, 0.75f, 0.8f, 1}},
         .startHoleChance = 0.3f},
        {.name = "crawler",
         .look = {.look = 2},
         .health = 70,
         .damageStrike = 1,
         .damageBarricade = 1,
         .speedMin = 0.8f,
         .speedMax = 1.1f,
         .aggression = 0.1f,
         .start = {kCrawl},
         .parameters = {{.parameterName = "destroyLegAny", .value = true, .boolValue = true},
                        {.parameterName = "destroyFootAny", .value = true, .boolValue = true}},
         .body = {{0.7f, 0.7f, 0.7f, 1}, {0.8f, 0.75f, 0.7f, 1}},
         .legs = {{0.55f, 0.5f, 0.5f, 1}},
         .startHoleChance = 0.9f},
        {.name = "club",
         .look = {.look = 1, .club = true},
         .health = 120,
         .damageStrike = 2,
         .damageBarricade = 2,
         .speedMin = 0.9f,
         .speedMax = 1.2f,
         .aggression = 0.4f,
         .start = {kWalk},
         .body = {{0.9f, 0.8f, 0.75f, 1}},
         .legs = {{0.6f, 0.55f, 0.5f, 1}, {0.65f, 0.6f, 0.55f, 1}},
         .startHoleChance = 0.4f},
        {.name = "ambusher",
         .look = {.look = 2},
         .health = 90,
         .damageStrike = 1,
         .damageBarricade = 1,
         .speedMin = 1.0f,
         .speedMax = 1.4f,
         .aggression = 0.6f,
         .start = {kLieBack},
         .body = {{0.75f, 0.78f, 0.7f, 1}},
         .legs = {{0.6f, 0.62f, 0.58f, 1}},
         .startHoleChance = 0.7f},
        {.name = "armoured",
         .look = {.look = 0, .armor = true},
         .health = 160,
         .damageStrike = 2,
         .damageBarricade = 3,
         .speedMin = 0.8f,
         .speedMax = 1.1f,
         .aggression = 0.3f,
         .start = {kWalk},
         .body = {{0.85f, 0.88f, 0.85f, 1}},
         .legs = {{0.55f, 0.55f, 0.6f, 1}},
         .startHoleChance = 0.2f},
    }};
    return kinds;
}

// Does no range check. Callers must rule out Count and above first, as ZombieKindName and
// BuildZombieKind do.
const KindData& Data(ZombieKind k) { return Kinds()[static_cast<size_t>(k)]; }

// Half-extent rectangles of the start holes on the torso (local units of its sprite).
std::vector<engine::Rect> TorsoHoleRects() {
    return {{0.0f, 0.15f, 0.06f, 0.05f}, {-0.04f, 0.0f, 0.05f, 0.06f}, {0.05f, -0.12f, 0.05f, 0.05f}};
}

}  // namespace

// A value out of range gives an empty string, not null, so the result can always be joined to
// other text.
const char* ZombieKindName(ZombieKind kind) { return kind < ZombieKind::Count ? Data(kind).name : ""; }

std::vector<ZombieKind> AllZombieKinds() {
    std::vector<ZombieKind> all;
    for (int i = 0; i < static_cast<int>(ZombieKind::Count); ++i) all.push_back(static_cast<ZombieKind>(i));
    return all;
}

const ZombieCharacteristic& ZombieKindSettings(ZombieKind kind) {
    // Filled on the first call and kept for the process, so zombies of one kind share one object
    // and the returned reference stays valid.
    static const auto settings = [] {
        std::array<std::shared_ptr<ZombieCharacteristic>, static_cast<size_t>(ZombieKind::Count)> all;
        const BodyArt& art = GetBodyArt();
        for (ZombieKind k : AllZombieKinds()) {
            const KindData& d = Data(k);
            auto c = std::make_shared<ZombieCharacteristic>();
            c->SetName(d.name);
            c->slide = {0.4f, 0.2f};
            c->damageStrike = d.damageStrike;
            c->damageBarricade = d.damageBarricade;
            c->health = static_cast<int>(d.health);
            c->animatorController = ZombieAnimatorController();
            c->animationStart = d.start;
            c->colorsBody = d.body;
            c->colorsLegs = d.legs;
            // Head variants: every look's head may stand in for this look's.
            const auto& heads = art.part(BodyPart::Head).skins;
            if (!heads.empty()) {
                // The remainder keeps the index in range when there are fewer heads than looks:
                // look 2 with two heads takes head 0. An empty list is ruled out above, as it
                // would mean dividing by zero.
                const size_t own = static_cast<size_t>(d.look.look) % heads.size();
                c->randomSprites = {{heads[own], heads, 0}};
            }
            c->damageSkin = d.startHoleChance > 0;
            all[static_cast<size_t>(k)] = c;
        }
        return all;
    }();
    // Returned for a value out of range, so that the caller still gets a valid reference with
    // default settings.
    static const ZombieCharacteristic none;
    return kind < ZombieKind::Count ? *settings[static_cast<size_t>(kind)] : none;
}

void InstallKillCamera() {
    // The controller is shared by all kinds, so a second run would put a second camera behaviour
    // on the same eating state.
    static bool done = false;
    if (done) return;
    done = true;
    const engine::AnimatorControllerPtr& controller = ZombieAnimatorController();
    if (!controller || controller->layers().empty()) return;
    // Only the first layer is searched; without an eating state there, no camera is installed.
    engine::AnimatorState* eat = controller->layers().front().FindState(kEat);
    if (!eat) return;
    auto* cam = eat->AddStateMachineBehaviour<game::ZombieStateCameraMove>();
    // Frames of the eating clip's timeline: the camera closes in over the first 60, zooms from
    // the present size to a close-up and rolls a little, and the background goes dark.
    cam->playerPlayState = playeranim::kDeathEath;
    cam->frameUpdateState = 10;
    cam->audioSourceVolume = 0.75f;
    cam->zombeLocalPosition = {0.9f, 0, 0};
    cam->cameraLocalPosition = {0.5f, 1.3f, 0};
    cam->cameraMoveLerp = engine::AnimationCurve::Polyline({{0, 1}, {60, 0}, {100, 0}});
    // Between the keys the values run in straight lines, so at frame 30 the size is halfway from
    // 5.62 to 2.4, about 4.0, and the roll below is at -2.
    cam->cameraSize = engine::AnimationCurve::Polyline({{0, 5.62f}, {60, 2.4f}, {100, 2.2f}});
    cam->cameraRotation = engine::AnimationCurve::Polyline({{0, 0}, {60, -4}, {100, -6}});
    cam->cameraColor = {0.02f, 0.0f, 0.0f, 1};
    cam->backgroundSortLayer = {"Background", "BackProps"};
}

game::ZombieInHome* BuildZombieKind(engine::Transform* parent, engine::Vector3 position, ZombieKind kind) {
    // Must come before Data, which would read past the table; an unknown kind becomes a walker.
    if (kind >= ZombieKind::Count) kind = ZombieKind::Walker;
    InstallKillCamera();
    engine::BuildScope scope;
    const KindData& d = Data(kind);
    const ZombieCharacteristic& settings = ZombieKindSettings(kind);
    game::ZombieInHome* z = BuildZombie(parent, position, d.look);
    engine::GameObject* root = z->gameObject();
    root->SetName(std::string("Zombie_") + d.name);
    // Health comes from the row as a float; the settings hold it cut to a whole number.
    z->health = d.health;
    z->damageStrike = static_cast<float>(settings.damageStrike);
    z->damageBarricade = settings.damageBarricade;
    z->speedScaleMin = d.speedMin;
    z->speedScaleMax = d.speedMax;
    z->aggressionScale = d.aggression;

    // ---- dressing ----
    auto* behaviour = root->GetComponent<game::ZombieBehaviour>();
    // A body without this component is still returned with its health, damage and speed set, but
    // without start animation, tints, head variants, holes or feet.
    if (behaviour) {
        behaviour->animationStart = settings.animationStart;
        behaviour->animatorParameter = d.parameters;
        behaviour->colorsBody = settings.colorsBody;
        behaviour->colorsLegs = settings.colorsLegs;
        behaviour->randomSprites = settings.randomSprites;
        engine::SpriteRenderer* torso = z->body ? z->body->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (torso && d.startHoleChance > 0) {
            game::BodyDamagePointList holes;
            holes.render = torso;
            holes.random = d.startHoleChance;
            // Matches the three rectangles of TorsoHoleRects, so there can be one hole for each.
            holes.maxHoles = 3;
            holes.localRects = TorsoHoleRects();
            behaviour->bodyDamage = {holes};
        }
        // The feet drive the foot-driven walk and the foot lock.
        for (const auto& r : z->spritesOfLegs) {
            if (!r) continue;
            const std::string& n = r->gameObject()->name();
            // Picks feet by object name, in either spelling; other leg sprites are passed over.
            if (n.find("foot") == std::string::npos && n.find("Foot") == std::string::npos) continue;
            // Sides go by list order, not by name: the first foot found fills leftFoot, the second
            // rightFoot, and further ones are ignored. A foot that is already set is kept.
            if (!behaviour->leftFoot) behaviour->leftFoot = r.get();
            else if (!behaviour->rightFoot) behaviour->rightFoot = r.get();
        }
    }

    // Only this kind gets the lying component. It repeats the kLieBack start from the table row,
    // so a change to one has to be made in the other too.
    if (kind == ZombieKind::Ambusher) {
        auto* lying = root->AddComponent<game::ZombieLyingDown>();
        lying->animationStart = {kLieBack};
        lying->distanceToAttack = 4.5f;
        lying->playStrikeAnimaton = kStrike;
    }
    return z;
}

engine::Prefab ZombieKindPrefab(ZombieKind kind) {
    return engine::Prefab{std::string("Zombie_") + ZombieKindName(kind), [kind](engine::Transform* parent) {
                              // The kind is captured by value because the builder runs later, when
                              // this function's parameter is gone.
                              return BuildZombieKind(parent, {0, 0, 0}, kind)->gameObject();
                          }};
}

}  // namespace content
