/*
 * Wraps a layered 2D body in physics pieces and hit areas, so that wounds can tear, cut or bend
 * its parts. AddGoreToBody makes a kinematic body and a trigger per part, hinges each to the part
 * above, then lets AddWoundAreas hang reactions and their areas on the sprite objects. The
 * listeners added to those reactions call Free, after which GorePartFollow copies the falling
 * body's pose onto the sprite. Bodies have to exist before hinges, and the parts list has to be
 * complete before pointers into it are handed out. AddWoundAreas can also serve a caller with its
 * own bodies.
 */
#include "content/art/goreBody.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/Layers.h"
#include "content/art/goreArt.h"
#include "content/data/goreEffects.h"
#include "content/data/weapons/WeaponCatalog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Joint2D.h"
#include "game/Area/BreakSpriteRender.h"
#include "game/Area/DestroyJoint.h"
#include "game/Area/SourceOfBlood.h"
#include "game/Area/SpliceBody.h"

namespace content {

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int kRagdollLayer = layer::kRagdoll;
// Limbs meet the floor only: in side view the near and far arm and leg overlap, and limbs that
// pushed each other apart would fling a freed part away.
constexpr int kLimbLayer = layer::kGore;
constexpr int kBodiesLayer = layer::kBodies;

// A sprite that takes its body's pose once the body is freed (dynamic).
class GorePartFollow : public engine::Component {
    ZS_COMPONENT(GorePartFollow)
public:
    engine::ObjectRef<engine::Rigidbody2D> body;
    void LateUpdate() override {
        engine::Rigidbody2D* b = body.get();
        // A kinematic body leaves the sprite's own pose alone; copying starts once Free has made
        // the body dynamic.
        if (!b || b->bodyType() != engine::RigidbodyType2D::Dynamic) return;
        transform()->SetPosition(b->transform()->position());
        transform()->SetRotation(b->transform()->rotation());
    }
    // A cloned sprite has to follow the cloned body, so the reference is mapped from the original
    // to its copy.
    void OnCloned(const engine::CloneMap& map) override { body = map.Remap(body); }
};

// Frees a body and every body hanging from it: they fall as ragdoll pieces.
void Free(engine::Rigidbody2D* b) {
    // The dynamic check ends the recursion: a body already freed is skipped together with what
    // hangs from it. A caller holding a dynamic body whose chain still has to fall must make it
    // kinematic first.
    if (!b || b->bodyType() == engine::RigidbodyType2D::Dynamic) return;
    // Done before the walk, so a hinge that led back to this body would stop at the check above.
    b->SetBodyType(engine::RigidbodyType2D::Dynamic);
    // A hinge sits on the hanging part and names the part above as its connected body, so the walk
    // only goes down. Freeing a forearm also frees its hand, while the upper arm stays kinematic.
    for (auto* j : engine::FindObjectsOfType<engine::HingeJoint2D>())
        if (j->connectedBody() == b) Free(j->attachedRigidbody());
}

// Takes the sprite's bounds at full height but trims 12% of the width from each side. A sprite
// reaching from x -0.25 to 0.25 is 0.5 wide, loses 0.06 on both sides and gets an outline from
// -0.19 to 0.19.
std::vector<Vector2> Outline(const engine::Sprite& s) {
    const engine::Bounds b = s.bounds();
    const Vector3 mn = b.min(), mx = b.max();
    const float ix = (mx.x - mn.x) * 0.12f;
    // The corners run round the rectangle, so 0 and 2 are opposite; AddWoundAreas takes their
    // midpoint as the centre.
    return {{mn.x + ix, mn.y}, {mx.x - ix, mn.y}, {mx.x - ix, mx.y}, {mn.x + ix, mx.y}};
}

// Registers a hit circle that belongs to the given object and triggers the listed reactions.
// Returns the registered area, not the local one, so that the caller can still set its events.
game::AreaBody& AddArea(const BodyRig& rig, engine::GameObject* at, const std::string& name, Vector2 pos, float radius,
                        float health, std::vector<game::ComponentArea*> comps) {
    game::AreaBody a(name);
    a.transform = at->transform();
    a.position = pos;
    a.radius = radius;
    a.health = health;
    for (auto* c : comps) a.listComps.emplace_back(c);
    return rig.areas->Add(a);
}

// Parts that get a cut across the middle besides their tear; the forearm and the shin among them
// also get a bend.
bool IsLimb(BodyPart k) {
    return k == BodyPart::UpperArm || k == BodyPart::Forearm || k == BodyPart::Thigh || k == BodyPart::Shin;
}

bool IsLimbEnd(BodyPart k) { return k == BodyPart::Hand || k == BodyPart::Foot; }

}  // namespace

WoundAreas AddWoundAreas(const BodyRig& rig, const PartBodyOf& bodyOfPart, const PartTriggerOf& triggerOf) {
    WoundAreas out;
    // Without a root or an area list there is nothing to attach to, so both result lists come back
    // empty.
    if (!rig.root || !rig.areas) return out;
    const GoreArt& art = GetGoreArt();
    const GoreTemplates& fx = PrepareGoreTemplates();
    engine::BuildScope scope;
    // Finds the part whose object is the direct transform parent. An object in between would make
    // the part count as a topmost one, which gets no tear.
    auto parentPart = [&](const BodyRig::Part& p) -> const BodyRig::Part* {
        const engine::Transform* t = p.object->transform()->parent();
        for (const BodyRig::Part& q : rig.parts)
            if (q.object->transform() == t) return &q;
        return nullptr;
    };

    for (const BodyRig::Part& p : rig.parts) {
        engine::Rigidbody2D* body = bodyOfPart(p);
        // A part without a body is skipped whole: no tear, no cut and no bend.
        if (!body) continue;
        const PartArt& pa = GetBodyArt().part(p.kind);
        const engine::Sprite& s = *p.skin->sprite();
        // The art gives the far joint in sprite pixels, so it is turned into local units measured
        // from the pivot. With the pivot at y 50, the joint at y 10 and 100 pixels per unit,
        // joint.y is -0.4.
        const Vector2 joint{(pa.joint.x - s.pivot().x) / s.pixelsPerUnit(), (pa.joint.y - s.pivot().y) / s.pixelsPerUnit()};
        const BodyRig::Part* up = parentPart(p);
        engine::Rigidbody2D* parentBody = up ? bodyOfPart(*up) : nullptr;
        // The tear at the part's own pivot.
        if (parentBody) {
            auto* tear = p.object->AddComponent<game::DestroyJoint>();
            tear->body = body;
            tear->connectedBody = parentBody;
            // A part of mass 3 a few tenths of a unit long: about 1 unit per second of push and
            // under one turn per second of spin, not a part flung off the screen.
            tear->impulse = 3;
            tear->torque = 0.15f;
            tear->impulseType = engine::ForceMode2D::Impulse;
            // Only the head's tear carries the kill flag; limbs can be torn off without it.
            tear->entityKill = p.kind == BodyPart::Head;
            auto* bleed = p.object->AddComponent<game::SourceOfBlood>();
            bleed->drops = fx.woundDrop;
            bleed->angle = 90;
            bleed->deviationAngle = 40;
            bleed->totalElements = 12;
            bleed->speedMin = 1.0f;
            bleed->speedMax = 2.5f;
            bleed->timePulse = 0.25f;
            bleed->bloodFountain = fx.woundFountain;
            // A hand or a foot is mostly hit far from its joint (the fingers or toes face the
            // shot), so its tear takes hits anywhere on the part; other tears sit on the joint.
            Vector2 at{0, 0};
            float radius = 0.16f;
            if (IsLimbEnd(p.kind)) {
                const std::vector<Vector2> outline = Outline(s);
                // The circle is centred on the outline and reaches its corners. An outline 0.16
                // wide and 0.3 high gives a radius of 0.17, the root of 0.08 squared plus 0.15
                // squared.
                at = (outline[0] + outline[2]) * 0.5f;
                radius = 0;
                for (const Vector2& q : outline) radius = std::max(radius, Vector2::Distance(at, q));
            }
            game::AreaBody& a = AddArea(rig, p.object, "tear." + p.object->name(), at, radius, 2.5f, {tear, bleed});
            // The event name tells the three kinds of area apart: "joint" for tears, "cut" for
            // cuts and "bend" for bends.
            a.events = {"joint"};
            out.tears.push_back(tear);
        }
        if (!IsLimb(p.kind)) continue;
        // A cut across the middle of the limb.
        const float line = joint.y * 0.5f;
        auto* cut = p.object->AddComponent<game::SpliceBody>();
        cut->action = game::SpliceBody::Action::Split;
        cut->body = body;
        cut->splicePoint = {0, line};
        cut->impulse = 4;
        cut->angleImpulse = 0.8f;
        cut->blood = art.cutBlood;
        cut->hole = art.cutHole;
        cut->meatOutgrowth1 = art.meatOutgrowth;
        cut->meatOutgrowth2 = art.meatOutgrowth;
        // Bone and meat layers are optional. With a bone, a second render on the bone's object is
        // chained to the cut, so that it is handled along with the skin.
        if (p.bone) {
            auto* overlay = p.bone->gameObject()->AddComponent<game::SpliceRender>();
            overlay->blood = art.cutBlood;
            cut->nextRender = overlay;
        }
        if (p.meat) cut->childRender.render = p.meat;
        auto* bleed = p.object->AddComponent<game::SourceOfBlood>();
        bleed->drops = fx.woundSpray;
        bleed->localPosition = {0, line};
        bleed->angle = -90;
        bleed->deviationAngle = 30;
        bleed->totalElements = 10;
        bleed->speedMin = 0.02f;
        bleed->speedMax = 0.05f;
        AddArea(rig, p.object, "cut." + p.object->name(), {0, line}, 0.2f, 1.5f, {cut, bleed}).events = {"cut"};
        out.cuts.push_back(cut);
        // The bend sits at 35% of the way to the joint, above the cut at 50%. For a joint.y of
        // -0.4 that is -0.14, and its circle of 0.07 lies within the cut's, which spans -0.4 to 0,
        // so one hit can fall into both.
        if (p.kind == BodyPart::Forearm || p.kind == BodyPart::Shin) {
            auto* bend = p.object->AddComponent<game::BreakSpriteRender>();
            bend->pivotPoint = {0, 0};
            bend->pivotChild = joint;
            bend->splicePoint = {0.03f, joint.y * 0.35f};
            bend->bloodHolePoint = {0, joint.y * 0.35f};
            bend->blood = art.breakBlood;
            bend->hole = art.breakHole;
            // An empty triggerOf function can't be called, so it is tested first; the bend then
            // has no outline to reshape.
            bend->trigger = triggerOf ? triggerOf(p) : nullptr;
            bend->meatRender = p.meat;
            bend->boneRender = p.bone;
            AddArea(rig, p.object, "bend." + p.object->name(), {0, joint.y * 0.35f}, 0.07f, 1.5f, {bend}).events = {
                "bend"};
        }
    }
    return out;
}

GoreBody AddGoreToBody(const BodyRig& rig) {
    GoreBody gb;
    if (!rig.root) return gb;
    engine::BuildScope scope;
    // The floor line of the body's wounds.
    if (!rig.root->GetComponent<engine::AudioSource>())
        rig.root->AddComponent<engine::AudioSource>()->playOnAwake = false;
    // All bodies are direct children of this object, whatever the sprite hierarchy looks like. The
    // chain from part to part is held by the hinges alone, and those are what Free walks.
    engine::GameObject* ragdoll = engine::GameObject::Create("Ragdoll", rig.root->transform());

    for (const BodyRig::Part& p : rig.parts) {
        GoreBody::Part gp;
        gp.kind = p.kind;
        gp.back = p.back;
        gp.sprite = p.object;
        const engine::Sprite& s = *p.skin->sprite();
        auto* bodyObj = engine::GameObject::Create("Body." + p.object->name(), ragdoll->transform());
        bodyObj->layer = p.kind == BodyPart::Torso || p.kind == BodyPart::Head ? kRagdollLayer : kLimbLayer;
        engine::Transform* st = p.object->transform();
        bodyObj->transform()->SetPosition(st->position());
        bodyObj->transform()->SetRotation(st->rotation());
        gp.body = bodyObj->AddComponent<engine::Rigidbody2D>();
        // Kinematic until a listener frees it, so gravity and the hinges don't move the body
        // before a wound does.
        gp.body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        // The torso outweighs any other part by 20 to 3, so a hanging piece can hardly drag it.
        gp.body->SetMass(p.kind == BodyPart::Torso ? 20.0f : 3.0f);
        gp.body->SetAngularDrag(1.5f);
        bodyObj->AddComponent<engine::PolygonCollider2D>()->SetPoints(Outline(s));
        gp.trigger = p.object->AddComponent<engine::PolygonCollider2D>();
        gp.trigger->SetPoints(Outline(s));
        // The sprite's collider only reports hits; solid contact is left to the collider on the
        // separate body.
        gp.trigger->SetIsTrigger(true);
        gp.trigger->SetSharedMaterial(SurfaceMaterial("Flesh"));
        p.object->layer = kBodiesLayer;
        p.object->AddComponent<GorePartFollow>()->body = gp.body;
        gb.triggers.push_back(gp.trigger);
        gb.parts.push_back(gp);
    }
    // Returns a pointer into gb.parts. It stays valid because the list is already full and nothing
    // is added to it later in this function.
    auto partOf = [&](const BodyRig::Part& p) -> GoreBody::Part* {
        for (auto& gp : gb.parts)
            if (gp.sprite == p.object) return &gp;
        return nullptr;
    };
    // Every part hangs from the part its sprite hangs from.
    for (const BodyRig::Part& p : rig.parts) {
        GoreBody::Part* gp = partOf(p);
        GoreBody::Part* up = nullptr;
        for (auto& q : gb.parts)
            if (q.sprite->transform() == p.object->transform()->parent()) up = &q;
        // The topmost part has no parent among the parts and gets no hinge, so Free reaches it
        // only when called on it directly.
        if (!gp || !up) continue;
        auto* hinge = gp->body->gameObject()->AddComponent<engine::HingeJoint2D>();
        hinge->SetConnectedBody(up->body);
        hinge->SetAnchor({0, 0});
        // The part's pivot expressed in the parent body's space. Both anchors then name the same
        // world point, so the hinge is already satisfied and doesn't jerk when the part is freed.
        const Vector3 local = up->body->transform()->InverseTransformPoint(p.object->transform()->position());
        hinge->SetConnectedAnchor({local.x, local.y});
        hinge->SetUseLimits(true);
        hinge->SetLimits({-35, 35});
    }

    const WoundAreas wounds = AddWoundAreas(
        rig,
        [&](const BodyRig::Part& p) {
            GoreBody::Part* gp = partOf(p);
            return gp ? gp->body : nullptr;
        },
        [&](const BodyRig::Part& p) {
            GoreBody::Part* gp = partOf(p);
            return gp ? gp->trigger : nullptr;
        });
    // Nothing here answers the reactions as a zombie would: freed parts simply fall.
    for (game::DestroyJoint* tear : wounds.tears)
        tear->onActivationListener.Append(game::ComponentListener<game::DestroyJoint>(
            [](game::AreaBody&, game::DestroyJoint& r) { Free(r.body.get()); }));
    for (game::SpliceBody* cut : wounds.cuts)
        cut->onActivationListener.Append(game::ComponentListener<game::SpliceBody>([](game::AreaBody&, game::SpliceBody& r) {
            // The lower half becomes a ragdoll piece of its own.
            engine::Rigidbody2D* nb = r.newBody.get();
            // A cut that made no second body leaves nothing to drop.
            if (!nb) return;
            nb->SetBodyType(engine::RigidbodyType2D::Kinematic);  // so Free walks the chain below it
            Free(nb);
            // Pushed only after Free, as a kinematic body doesn't respond to forces. With the
            // values set in AddWoundAreas, an impulse of 4 gives 1.2 sideways and 0.8 down, and an
            // angleImpulse of 0.8 gives a torque of -0.08.
            nb->AddForce({r.impulse * 0.3f, -0.2f * r.impulse}, engine::ForceMode2D::Impulse);
            nb->AddTorque(-r.angleImpulse / 10.0f, engine::ForceMode2D::Impulse);
            // The cut-off half has a render of its own, which needs its own follower; the original
            // sprite keeps following the original body.
            if (engine::SpriteRenderer* lower = r.createdRender.get())
                lower->gameObject()->AddComponent<GorePartFollow>()->body = nb;
        }));
    return gb;
}

}  // namespace content
