// A small zombie for the wound, area-reaction and behaviour tests: a trunk with head and arms,
// two legs with shins, each a physics part with a sprite and a meat layer below it, hinged to
// the trunk; hit areas named after the parts; an animator with the lost-limb bools, a walk,
// a crawl and a pain layer; a stand-in player reached through the zombie services.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/Layers.h"
#include "content/scenes/StandIns.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Area/AreaBodyList.h"
#include "game/damage/DamageTestSupport.h"
#include "game/zombies/ZombieAreaReactions.h"
#include "game/zombies/ZombieInHome.h"
#include "game/zombies/ZombieServices.h"
#include "game/zombies/ZombieWounds.h"

namespace zombierig {

// One list serves both sides: Controller declares these bools and the tests walk through them, so
// a name added here is declared and checked at once.
inline const std::vector<std::string>& LimbBools() {
    static const std::vector<std::string> names{
        "destroyLegLeft",  "destroyLegRight",  "destroyFootLeft", "destroyFootRight", "destroyLegAny",
        "destroyFootAny",  "destroyLegEvery",  "destroyArmLeft",  "destroyArmRight",  "destroyArmEvery",
        "destroyHandLeft", "destroyHandRight", "destroyHandEvery"};
    return names;
}

// Walk ("Идти", tagged "move") to crawl ("ИдтиПолзком") once a leg is lost, the strike, kick
// and eating states, an ambush state; a pain layer.
inline engine::AnimatorControllerPtr Controller() {
    // Each call builds a new controller, so no two rigs share one.
    auto c = std::make_shared<engine::AnimatorController>("rig");
    for (const auto& n : LimbBools()) c->AddBool(n);
    for (const char* f : {"distanceToPlayer", "painLegsScale", "painScale", "aggressionScale", "speedScale"})
        c->AddFloat(f);
    c->AddBool("aggression");
    // Added first and therefore layer 0, the index the tests pass when they ask for the current
    // state.
    auto& base = c->AddLayer("Base Layer");
    base.AddState("Идти").tag = "move";
    base.AddState("ИдтиПолзком").tag = "move";
    base.AddState("Укрыться");
    for (const char* st :
         {"ПолучитьУдар", "ПолучитьУдарПрисесть", "ПолучитьУдарСтоять", "ПолучитьУдарСпина", "Бег", "Удар",
          "УдарГоловой", "ЖратьУдары", "БегБыстрый", "УдарЛежачий", "ИдтиПолзкомБезНог", "Лежать"})
        base.AddState(st);
    base.AddState("Засада").tag = "ambush";
    // With no blend time the crawl state is reached at once; the crawler test looks only two steps
    // after the leg is lost.
    base.AddTransition("Идти", "ИдтиПолзком").If("destroyLegAny").Duration(0);
    auto& pain = c->AddLayer("Pain", 1);
    pain.AddState("Empty");
    pain.AddState("БольГолова");
    return c;
}

// The pointers and map entries refer to objects the engine owns. After Engine::Reset they must not
// be used, so a test that loops over cases makes a new rig each time.
struct Rig {
    game::ZombieInHome* zombie = nullptr;
    game::ZombieWounds* wounds = nullptr;
    game::ZombieAreaReactions* reactions = nullptr;
    game::AreaBodyList* areas = nullptr;
    engine::Animator* animator = nullptr;
    std::map<std::string, engine::Transform*> parts;
    std::map<std::string, engine::HingeJoint2D*> hinges;
    std::map<std::string, engine::SpriteRenderer*> meat;

    bool Bool(const std::string& n) const { return animator->GetBool(n); }
    // A name that is not found gives the first area, which is the trunk's, so a misspelt name
    // shows up as a hit on the trunk. The list must not be empty, and Make sees to that.
    game::AreaBody& Area(const std::string& name) {
        for (auto& a : areas->list)
            if (a.name == name) return a;
        return areas->list.front();
    }
    // The name must be one of the parts Make built: operator[] would add an empty entry for any
    // other, and the null pointer would then be followed.
    engine::Rigidbody2D* Body(const std::string& part) { return parts[part]->GetComponent<engine::Rigidbody2D>(); }
};

// `configure` runs inside the build, before the zombie's set-up.
inline Rig Make(float x, const std::function<void(Rig&)>& configure) {
    Rig rig;
    // Stays open until Make returns, which is what lets `configure` run before the set-up.
    engine::BuildScope scope;
    auto* root = engine::GameObject::Create("zombie");
    root->transform()->SetPosition({x, 0, 0});
    rig.animator = root->AddComponent<engine::Animator>();
    rig.animator->SetRuntimeAnimatorController(Controller());
    root->AddComponent<engine::AudioSource>();
    rig.areas = root->AddComponent<game::AreaBodyList>();

    struct PartDef {
        const char* name;
        const char* parent;
        engine::Vector3 at;
    };
    // Parents must come before their children, because the loop looks them up among the parts
    // already built, and the trunk must come before the legs that are hinged to it. Positions are
    // relative to the parent: the left shin hangs at 0.8 - 0.45 = 0.35 above the root.
    const PartDef defs[] = {{"body", "", {0, 1.5f, 0}},
                            {"head", "body", {0, 0.9f, 0}},
                            {"leftArmHand", "body", {-0.3f, 0.4f, 0}},
                            {"rightArmHand", "body", {0.3f, 0.4f, 0}},
                            {"leftLeg", "", {-0.15f, 0.8f, 0}},
                            {"leftShin", "leftLeg", {0, -0.45f, 0}},
                            {"rightLeg", "", {0.15f, 0.8f, 0}},
                            {"rightShin", "rightLeg", {0, -0.45f, 0}}};
    // Added before the loop, which fills its lists part by part.
    auto* z = root->AddComponent<game::ZombieInHome>();
    for (const auto& d : defs) {
        engine::Transform* parent = std::string(d.parent).empty() ? root->transform() : rig.parts[d.parent];
        auto* g = engine::GameObject::Create(d.name, parent);
        g->layer = content::layer::kBodies;
        g->transform()->SetLocalPosition(d.at);
        auto* rb = g->AddComponent<engine::Rigidbody2D>();
        auto* box = g->AddComponent<engine::BoxCollider2D>();
        box->SetSize({0.3f, 0.5f});
        box->SetIsTrigger(true);
        auto* r = g->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(damage_test::SolidSprite(30, 50, {150, 170, 140, 255}, d.name));
        // Created inactive, so meat is seen only after something has switched it on.
        auto* m = engine::GameObject::Create(std::string(d.name) + "Meat", g->transform(), false);
        auto* mr = m->AddComponent<engine::SpriteRenderer>();
        mr->SetSprite(damage_test::SolidSprite(30, 50, {120, 20, 20, 255}, std::string(d.name) + "Meat"));
        rig.meat[d.name] = mr;
        rig.parts[d.name] = g->transform();
        // This list and the next grow together, so one index means the same part in both;
        // angleImpulseDeath is sized to match after the loop.
        z->rigidbodies.push_back(rb);
        z->spritesRigidbodies.push_back(r);
        // True for all parts but the trunk, which has nothing to hang on.
        if (!std::string(d.parent).empty() || std::string(d.name) != "body") {
            auto* parentBody = parent->gameObject()->GetComponent<engine::Rigidbody2D>();
            // The legs are children of the root but hinge to the trunk: when the parent has no
            // rigidbody, the trunk's is taken.
            if (!parentBody) parentBody = rig.parts["body"]->GetComponent<engine::Rigidbody2D>();
            auto* hinge = g->AddComponent<engine::HingeJoint2D>();
            hinge->SetConnectedBody(parentBody);
            rig.hinges[d.name] = hinge;
        }
        // The area carries the name of its part, so Area, Body and the maps all answer to the same
        // string.
        game::AreaBody area(d.name);
        area.transform = g->transform();
        area.radius = 0.3f;
        area.health = 10;
        rig.areas->Add(area);
    }
    z->head = rig.parts["head"];
    z->body = rig.parts["body"];
    z->leftArmHand = rig.parts["leftArmHand"];
    z->rightArmHand = rig.parts["rightArmHand"];
    z->leftLeg = rig.parts["leftLeg"];
    z->leftShin = rig.parts["leftShin"];
    z->rightLeg = rig.parts["rightLeg"];
    z->rightShin = rig.parts["rightShin"];
    z->headRigidbody = rig.Body("head");
    z->bodyRigidbody = rig.Body("body");
    z->angleImpulseDeath.assign(z->rigidbodies.size(), 0.0f);
    z->colorShadowTime = 0;
    // Half a second of sound, 22050 samples at 44100 a second, so it is still playing when a test
    // asks one step after the tear.
    z->soundsSliceJoints.push_back(engine::AudioClip::Create("slice", 22050, 1, 44100));
    rig.zombie = z;
    rig.wounds = root->AddComponent<game::ZombieWounds>();
    rig.reactions = root->AddComponent<game::ZombieAreaReactions>();
    // Comes last, so that the callback finds every part, area and component in place and can hang
    // its own onto them.
    configure(rig);
    return rig;
}

inline Rig Make(float x = 5) {
    return Make(x, [](Rig&) {});
}

// The player as the zombies see it, with what it was struck by.
using FakePlayer = content::StandInZombiePlayer;

// Installs a stand-in player at x until the scope ends.
struct PlayerScope {
    // The installed function points at this object, so the scope must not be copied or moved while
    // it is in use.
    FakePlayer player;
    explicit PlayerScope(float x) {
        player.t = engine::GameObject::Create("player")->transform();
        player.t->SetPosition({x, 0, 0});
        game::ZombieServices::player = [this]() -> game::IZombiePlayer* { return &player; };
    }
    // Leaves no player installed and does not bring back an earlier one, so these scopes are not
    // meant to be nested.
    ~PlayerScope() { game::ZombieServices::player = nullptr; }
};

}  // namespace zombierig
