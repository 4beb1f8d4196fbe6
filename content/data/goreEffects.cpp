/*
 * Builds one set of effect templates under a holder object and wires them into the hit effects of
 * the weapon cartridges. PrepareGoreEffects is the full path: it gets the templates, fills one
 * effects asset per cartridge id and attaches it. The assets stay in a map for the whole process,
 * but the templates are usable only while their holder exists. Once the holder is gone the
 * templates are built anew, and the assets must be filled again or they would keep pointers to the
 * old objects. The cartridges have to be registered before that call, since it goes through them
 * once.
 */
#include "content/data/goreEffects.h"

#include <map>
#include <memory>

#include "content/Layers.h"
#include "content/art/goreArt.h"
#include "content/audio/Sounds.h"
#include "content/data/weapons/WeaponCatalog.h"
#include "engine/core/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Area/SourceOfBlood.h"
#include "game/Weapon/WeaponTemplates.h"
#include "game/core/AnimatorSprite.h"
#include "game/damage/WeaponEffectsHits.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector2;

// Tells whether the set in g_templates can still be used: those are plain pointers to objects
// under the holder, so they count only while this reference is set.
engine::ObjectRef<GameObject> g_holder;
GoreTemplates g_templates;

GameObject* Child(const std::string& name, GameObject* parent, int layer = content::layer::kGore) {
    GameObject* g = GameObject::Create(name, parent->transform());
    g->layer = layer;
    return g;
}

// Gives an object a renderer and an animator that plays its frames once and does not start by
// itself, so something else has to set it going.
game::AnimatorSprite* Animated(GameObject* g, const std::vector<game::AnimationSprite>& anims, float fps,
                               const char* layer = "Effects", int order = 0) {
    auto* r = g->AddComponent<engine::SpriteRenderer>();
    r->SetSortingLayerName(layer);
    r->SetSortingOrder(order);
    auto* a = g->AddComponent<game::AnimatorSprite>();
    a->animations = anims;
    a->speed = fps;
    a->loop = false;
    a->playStart = false;
    return a;
}

// The stain gets a renderer of its own because it is drawn in the decal layer, while the flying
// piece above it is drawn in another.
engine::SpriteRenderer* StainChild(GameObject* parent, const char* name) {
    GameObject* s = GameObject::Create(name, parent->transform());
    auto* r = s->AddComponent<engine::SpriteRenderer>();
    r->SetSortingLayerName("Decals");
    return r;
}

// Makes each template in its own block. The order matters where one uses another: the chunk comes
// before the blast that throws it, and the wound drop before the organ that bleeds it.
GoreTemplates Build() {
    const GoreArt& art = GetGoreArt();
    GoreTemplates t;
    // Lives until the function returns, so it spans the making of every template below.
    engine::BuildScope scope;
    t.holder = GameObject::Create("GoreTemplates", nullptr, false);
    {
        GameObject* g = Child("bloodDrop", t.holder);
        Animated(g, art.dropAnims, 16);
        auto* b = g->AddComponent<game::Blood>();
        b->dropsNum = 8;
        b->dropsAngle = 35;
        b->dropsSpeed = 4.5f;
        b->dropsTimeDelay = 0.12f;
        b->speedHit = 2;
        b->angleHit = 90;
        b->gravity = {0, -14};
        b->frameRateGravity = 6;
        b->addSpeedInPoint = 1;
        b->maxDistSpeed = 0.6f;
        b->fluidForceRadius = 0.25f;
        b->fluidSourceMin = 2;
        b->fluidNumReplace = 1;
        b->fluidMaxDrop = 3;
        b->fluidSkin = art.streamAnims;
        b->randomGround = 0.15f;
        // This drop has floor sprites and a sorting layer name but no stain child, unlike the
        // wound drop below, which shows its stain through a renderer of its own.
        b->floorSprites = art.dropFloor;
        b->sortingLayerName = "Decals";
        // Switched off so that the template itself does not act as a drop in flight.
        b->SetEnabled(false);
        t.blood = b;
    }
    {
        GameObject* g = Child("woundDrop", t.holder);
        Animated(g, art.dropAnims, 14);
        auto* b = g->AddComponent<game::Blood>();
        b->dropsSpeed = 1.5f;
        b->gravity = {0, -12};
        b->randomGround = 0.1f;
        b->renderOnFloor = StainChild(g, "stain");
        b->sprites = art.stains;
        b->maxDistSpeed = 0.3f;
        b->SetEnabled(false);
        t.woundDrop = b;
    }
    {
        GameObject* g = Child("woundSpray", t.holder);
        Animated(g, art.sprayAnims, 18);
        auto* s = g->AddComponent<game::BloodSpray>();
        s->angleScatter = 20;
        s->impulse = 0.03f;
        s->gravity = {0, -0.05f};
        s->floorSprites = art.sprayFloor;
        s->renderOnFloor = StainChild(g, "stain");
        s->SetEnabled(false);
        t.woundSpray = s;
    }
    {
        GameObject* g = Child("bloodMist", t.holder);
        Animated(g, art.mistAnims, 14);
        auto* c = g->AddComponent<game::CloudBlood>();
        c->randomRotate = true;
        c->flipX = c->flipY = true;
        c->direction = 90;
        c->directionRange = 60;
        c->speed = 0.2f;
        c->maxSpeed = 0.4f;
        c->radiusSpeedMax = 1.2f;
        c->gravity = {0, -0.2f};
        c->parentMoveTime = 0.3f;
        t.mist = c;
    }
    {
        GameObject* g = Child("bloodFountain", t.holder);
        // Drawn among the bodies at order 60 and not in the effects layer; its ground stain still
        // goes to the decals.
        Animated(g, art.fountainAnims, 20, "Bodies", 60);
        auto* f = g->AddComponent<game::HitBloodFountain>();
        f->groundRender = StainChild(g, "fountainGround");
        f->groundSprites = art.fountainGround;
        t.fountain = f;
    }
    {
        GameObject* g = Child("bloodParticles", t.holder);
        auto* ps = g->AddComponent<engine::ParticleSystem>();
        ps->main.loop = false;
        ps->main.duration = 0.2f;
        // Far longer than the 0.2 of emission, so the particles live on after the system has
        // stopped sending out new ones.
        ps->main.startLifetime = 6.0f;
        ps->main.startSpeed = engine::MinMaxFloat(1.0f, 3.5f);
        ps->main.startSize = engine::MinMaxFloat(0.03f, 0.06f);
        ps->main.gravityModifier = 1.0f;
        // In world space, particles already in flight do not follow the emitter when it moves.
        ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
        ps->main.maxParticles = 24;
        ps->main.playOnAwake = false;
        ps->emission.rateOverTime = 0;
        // With the steady rate at 0, this single burst at time 0 is the whole output. Its 14 to 20
        // particles fit under maxParticles at 24; a larger burst needs a higher limit too.
        ps->emission.bursts = {engine::ParticleSystem::Burst(0, engine::MinMaxFloat(14, 20))};
        ps->shape.shapeType = engine::ParticleSystemShapeType::Cone;
        ps->shape.angle = 30;
        ps->shape.radius = 0.02f;
        ps->shape.rotation = 180;  // the emitter points into the surface; blood comes back out
        auto* pr = g->AddComponent<engine::ParticleSystemRenderer>();
        pr->SetSprite(art.particle);
        pr->SetSortingLayerName("Effects");
        auto* bp = g->AddComponent<game::BloodParticle>();
        bp->particles = ps;
        bp->randomGround = {0.4f, 0.05f};
        bp->sortingLayerName = "Decals";
        bp->scale = 1.6f;
        t.particles = bp;
    }
    {
        GameObject* g = Child("meatChunk", t.holder);
        auto* r = g->AddComponent<engine::SpriteRenderer>();
        r->SetSortingLayerName("Corpses");
        r->SetSortingOrder(5);
        auto* m = g->AddComponent<game::Meat>();
        m->skin = art.meatChunks;
        m->angle = 90;
        m->angleScatter = 50;
        m->startSpeed = 3;
        m->speedRotateMax = 720;
        m->randomScale = true;
        m->gravity = {0, -14};
        m->renderOnFloor = StainChild(g, "meatStain");
        m->bloodSkin = art.meatStains;
        m->SetEnabled(false);
        t.meat = m;
        GameObject* b = Child("meatBlast", t.holder);
        auto* mb = b->AddComponent<game::MeatBlast>();
        // The blast throws copies of the chunk made just above, so that chunk must exist first and
        // stay under the same holder.
        mb->meat = m;
        mb->dropsNum = 4;
        mb->dropsAngle = 40;
        mb->dropsSpeed = 3.5f;
        mb->dropsTimeDelay = 0.08f;
        mb->angleHit = 90;
        mb->addSpeedInPoint = 0.5f;
        mb->maxDistSpeed = 0.5f;
        mb->SetEnabled(false);
        t.meatBlast = mb;
    }
    // One recipe for smoke and dust. The two calls differ only in name and frames; both pass white
    // that fades from 0.9 opacity to 0.
    auto smoke = [&](const char* name, const std::vector<game::AnimationSprite>& anims, engine::Color c0, engine::Color c1) {
        GameObject* g = Child(name, t.holder);
        Animated(g, anims, 10);
        auto* s = g->AddComponent<game::CloudSmokeHit>();
        s->randomRotate = true;
        s->direction = 90;
        s->directionRange = 25;
        s->speed = 0.25f;
        s->maxSpeed = 0.25f;
        s->distanceFade = 0.6f;
        s->colorStart = c0;
        s->colorFade = c1;
        s->timeLive = 1.5f;
        s->parentMoveTime = 4;
        return s;
    };
    t.smoke = smoke("smokeHit", art.smokeAnims, {1, 1, 1, 0.9f}, {1, 1, 1, 0});
    t.dust = smoke("dustHit", art.dustAnims, {1, 1, 1, 0.9f}, {1, 1, 1, 0});
    {
        GameObject* g = Child("sparks", t.holder);
        Animated(g, art.sparkAnims, 24, "Effects", 5);
        t.sparks = g->AddComponent<game::HitSmokeFountain>();
    }
    {
        GameObject* g = Child("woundFountain", t.holder);
        game::AnimatorSprite* a = Animated(g, art.woundFountainAnims, 20, "Bodies", 60);
        // The fountain plays whatever its animator holds each time it is switched on, and no
        // one else picks an animation for it.
        if (!art.woundFountainAnims.empty()) a->initialAnimation = art.woundFountainAnims.front().name;
        // The object itself is stored in the set, not this component, as is done for the organ
        // below.
        g->AddComponent<game::BloodBodyFountain>();
        t.woundFountain = g;
    }
    {
        GameObject* g = Child("regrowOrgan", t.holder);
        auto* r = g->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(art.meatOutgrowth);
        r->SetSortingLayerName("Bodies");
        auto* bleed = g->AddComponent<game::SourceOfBlood>();
        // Uses the wound drop made earlier in this function, so this block must stay below that
        // one.
        bleed->drops = t.woundDrop;
        bleed->angle = -90;
        bleed->deviationAngle = 50;
        bleed->totalElements = 8;
        bleed->speedMin = 0.3f;
        bleed->speedMax = 1.2f;
        t.organ = g;
    }
    return t;
}

// Held by pointer so that an asset keeps its address while the map grows. Cartridges store that
// address, so entries must not be removed while a cartridge refers to them.
std::map<std::string, std::unique_ptr<game::WeaponEffectsHits>>& Assets() {
    static std::map<std::string, std::unique_ptr<game::WeaponEffectsHits>> a;
    return a;
}

// What a hit plays on each surface: blood, mist and a fountain on flesh; chunks and settling
// particles on meat; sparks and smoke on armour and metal; dust on wood and concrete.
void Fill(game::WeaponEffectsHits& fx, const GoreTemplates& t) {
    // The asset outlives the templates, so old rows go first. Without this each call would add
    // another set, with the earlier ones pointing to templates that may be gone.
    fx.effectsHitsMaterials.clear();
    auto add = [&](const char* material, game::BloodBase* drops, int max) {
        game::EffectHitMaterial e;
        e.material = SurfaceMaterial(material);
        e.drops = drops;
        e.max = max;
        fx.effectsHitsMaterials.push_back(e);
    };
    // A material may have several rows: flesh has three, for blood, mist and fountain. Metal gets
    // sparks without smoke, and concrete gets sparks as well as dust.
    add("Flesh", t.blood, 6);
    add("Meat", t.meatBlast, 4);
    add("Flesh", t.mist, 6);
    add("Flesh", t.fountain, 4);
    add("Meat", t.particles, 3);
    add("Armor", t.sparks, 4);
    add("Armor", t.smoke, 3);
    add("Wood", t.dust, 4);
    add("Metal", t.sparks, 4);
    add("Concrete", t.dust, 4);
    add("Concrete", t.sparks, 3);
    fx.soundsHit.clear();
    for (const char* m : {"Flesh", "Meat", "Armor", "Wood", "Metal", "Concrete"}) {
        std::string s = std::string("hit_") + m;
        // Clip names are in lower case, so "Flesh" becomes "hit_flesh". The cast to unsigned char
        // is needed because tolower is undefined for negative values other than EOF. A name
        // unknown to Sounds would put a null clip in the list.
        for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        fx.soundsHit.push_back({SurfaceMaterial(m), Sounds::Get(s), 0.8f});
    }
    fx.parent = nullptr;  // pools are built again in this scene
}

}  // namespace

// Builds only when the holder is missing, so repeated calls are cheap while it lives. The returned
// reference stays the same but its contents are replaced by the next build, so do not keep
// pointers copied from it beyond the holder's life.
const GoreTemplates& PrepareGoreTemplates() {
    if (!g_holder) {
        g_templates = Build();
        g_holder = g_templates.holder;
    }
    return g_templates;
}

// Makes a named but empty asset the first time an id is asked for and returns the same pointer
// afterwards. The rows come only from PrepareGoreEffects, and only for ids that a cartridge has;
// it may be called before or after that.
game::WeaponEffectsHits* GoreEffectsFor(const std::string& id) {
    auto& a = Assets();
    auto it = a.find(id);
    if (it == a.end()) {
        auto fx = std::make_unique<game::WeaponEffectsHits>();
        fx->SetName(id + ".hits");
        it = a.emplace(id, std::move(fx)).first;
    }
    return it->second.get();
}

const GoreTemplates& PrepareGoreEffects() {
    const GoreTemplates& t = PrepareGoreTemplates();
    for (game::WeaponCartridge* c : game::WeaponTemplates::Cartridges()) {
        if (!c) continue;
        // Cartridges with the same id share one asset. It is then filled more than once, which
        // does no harm since Fill starts by clearing it.
        game::WeaponEffectsHits* fx = GoreEffectsFor(c->idString);
        Fill(*fx, t);
        // A cartridge that already has other effects keeps them. One without any takes this asset,
        // and on later calls it already points here and simply sees the new rows.
        if (!c->effectsHits || c->effectsHits == fx) c->effectsHits = fx;
    }
    return t;
}

}  // namespace content
