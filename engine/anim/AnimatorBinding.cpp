// Binding clip curves to what they drive: transform channels, sprite renderer colour,
// enabled flag and sprite, object activity and registered component fields, each given a
// slot in the pose buffers.
#include "engine/anim/AnimatorImpl.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Float slot for a transform channel etc.; the default is the value found now.
int Animator::Impl::NewFloat(float v, bool angle) {
    // The slot is the index in fDefault, and fAngle grows with it so that one slot number serves
    // both. After Bind clears them, the third call returns 2.
    fDefault.push_back(v);
    fAngle.push_back(angle ? 1 : 0);
    return static_cast<int>(fDefault.size()) - 1;
}

// On/off values have their own slot numbering, apart from the floats, so a slot means nothing
// without its kind.
int Animator::Impl::NewDisc(bool v) {
    dDefault.push_back(v ? 1 : 0);
    return static_cast<int>(dDefault.size()) - 1;
}

// One entry per transform, so curves of different clips that drive the same object share its
// channel slots. The reference points into a vector: another call may grow it and leave the
// reference dangling, so use it up first.
auto Animator::Impl::TargetOf(Transform* t) -> TransformTarget& {
    for (auto& x : transforms)
        if (x.t.get() == t) return x;
    transforms.push_back({});
    transforms.back().t = t;
    return transforms.back();
}

// Null when the object has no sprite renderer. The pointer is into the renderers vector and lasts
// only until the next entry is added.
auto Animator::Impl::RendererOf(Transform* t) -> RendererTarget* {
    SpriteRenderer* r = t->gameObject()->GetComponent<SpriteRenderer>();
    if (!r) return nullptr;
    for (auto& x : renderers)
        if (x.r.get() == r) return &x;
    renderers.push_back({});
    renderers.back().r = r;
    return &renderers.back();
}

// Finds or creates the slot for one curve and returns it with its kind. Existing slots are looked
// for first, so two clips animating the same property write to one slot and its default is read
// once. A missing object, renderer or component gives an empty map, not an error.
auto Animator::Impl::BindCurve(const FloatCurveBinding& b) -> CurveMap {
    Transform* root = self->transform();
    Transform* t = b.path.empty() ? root : root->Find(b.path);
    if (!t) return {};
    switch (b.property) {
        case AnimProperty::LocalPositionX:
        case AnimProperty::LocalPositionY:
        case AnimProperty::LocalPositionZ:
        case AnimProperty::LocalRotationZ:
        case AnimProperty::LocalScaleX:
        case AnimProperty::LocalScaleY:
        case AnimProperty::LocalScaleZ: {
            // Depends on the transform properties being consecutive in the enum in the order of
            // these cases: rotation is channel 3 and LocalScaleX channel 4. Reordering them would
            // bind curves to the wrong channel.
            int ch = static_cast<int>(b.property) - static_cast<int>(AnimProperty::LocalPositionX);
            TransformTarget& tt = TargetOf(t);
            if (tt.ch[ch] < 0) {
                float v = 0;
                Vector3 p = t->localPosition(), s = t->localScale();
                switch (ch) {
                    case 0: v = p.x; break;
                    case 1: v = p.y; break;
                    case 2: v = p.z; break;
                    case 3: v = t->localRotation().z; break;
                    case 4: v = s.x; break;
                    case 5: v = s.y; break;
                    default: v = s.z; break;
                }
                // Only channel 3, the rotation, is marked as an angle.
                tt.ch[ch] = NewFloat(v, ch == 3);
            }
            return {tt.ch[ch], kFloat};
        }
        case AnimProperty::ColorR:
        case AnimProperty::ColorG:
        case AnimProperty::ColorB:
        case AnimProperty::ColorA: {
            RendererTarget* rt = RendererOf(t);
            if (!rt) return {};
            // The same enum arithmetic: red is 0 and alpha 3, so the colour properties must stay
            // together and in order.
            int ch = static_cast<int>(b.property) - static_cast<int>(AnimProperty::ColorR);
            if (rt->color[ch] < 0) {
                Color c = rt->r->color();
                float v = ch == 0 ? c.r : ch == 1 ? c.g : ch == 2 ? c.b : c.a;
                rt->color[ch] = NewFloat(v, false);
            }
            return {rt->color[ch], kFloat};
        }
        case AnimProperty::RendererEnabled: {
            RendererTarget* rt = RendererOf(t);
            if (!rt) return {};
            if (rt->enabled < 0) rt->enabled = NewDisc(rt->r->enabled());
            return {rt->enabled, kDisc};
        }
        case AnimProperty::GameObjectActive: {
            GameObject* g = t->gameObject();
            // Matched by object, since an object has one active flag however many clips drive it.
            for (auto& a : actives)
                if (a.g.get() == g) return {a.slot, kDisc};
            actives.push_back({});
            actives.back().g = g;
            actives.back().slot = NewDisc(g->activeSelf());
            return {actives.back().slot, kDisc};
        }
        case AnimProperty::ComponentFloat: {
            const AnimatedField* f = AnimatedFields::Find(b.typeName, b.fieldName);
            if (!f) return {};
            for (auto& c : t->gameObject()->components()) {
                // The first component that the field's cast accepts is bound; others of the same
                // type on the object are not animated. The cast pointer is kept for reading and
                // writing the field.
                void* obj = f->cast ? f->cast(c.get()) : nullptr;
                if (!obj) continue;
                for (auto& x : fields)
                    if (x.c.get() == c.get() && x.field == f) return {x.slot, kFloat};
                fields.push_back({});
                FieldTarget& ft = fields.back();
                ft.c = c.get();
                ft.field = f;
                ft.obj = obj;
                ft.slot = NewFloat(f->get(obj), false);
                return {ft.slot, kFloat};
            }
            return {};
        }
    }
    return {};
}

// The slot is an index into sDefault, or -1 when the path or the renderer is not found.
int Animator::Impl::BindSprite(const SpriteCurveBinding& b) {
    Transform* root = self->transform();
    Transform* t = b.path.empty() ? root : root->Find(b.path);
    if (!t) return -1;
    RendererTarget* rt = RendererOf(t);
    if (!rt) return -1;
    if (rt->sprite < 0) {
        sDefault.push_back(rt->r->sprite());
        rt->sprite = static_cast<int>(sDefault.size()) - 1;
    }
    return rt->sprite;
}

// Rebuilds all slots from nothing, taking the values the objects hold at this moment as defaults.
// Callers that want the original pose must restore it first. Without a ready machine or an object
// it ends unbound, with the slot lists empty.
void Animator::Impl::Bind() {
    transforms.clear();
    renderers.clear();
    actives.clear();
    fields.clear();
    fDefault.clear();
    fAngle.clear();
    dDefault.clear();
    sDefault.clear();
    if (!machineReady || !self->gameObject()) {
        bound = false;
        return;
    }
    for (auto& cb : clips) {
        const AnimationClip& c = *cb.clip;
        // Remembered so that ClipsChanged can tell when the clip has been edited.
        cb.revision = c.revision();
        cb.curves.clear();
        cb.reference.clear();
        for (auto& fc : c.curves()) {
            // Curves that found no target are stored too, so that index i here stays curve i of
            // the clip.
            cb.curves.push_back(BindCurve(fc));
            cb.reference.push_back(fc.curve.Evaluate(0.0f));
        }
        cb.sprites.clear();
        for (auto& sc : c.spriteCurves()) cb.sprites.push_back(BindSprite(sc));
    }
    // The pose buffers are sized from the defaults, so a slot number is valid in each buffer of
    // its kind.
    fPose = fDefault;
    layerOut.assign(fDefault.size(), 0.0f);
    fStamp.assign(fDefault.size(), 0);
    dPose = dDefault;
    dLayer.assign(dDefault.size(), 0);
    dStamp.assign(dDefault.size(), 0);
    sPose.assign(sDefault.size(), nullptr);
    sLayer.assign(sDefault.size(), nullptr);
    sStamp.assign(sDefault.size(), 0);
    // A layer touches each slot at most once: with room for all of them, and for a few events
    // and state changes, the steps that follow do not allocate.
    touchedF.reserve(fDefault.size());
    touchedD.reserve(dDefault.size());
    touchedS.reserve(sDefault.size());
    events.reserve(8);
    notes.reserve(8);
    // The counter goes back to 0 together with the stamps cleared above; the two must be reset as
    // a pair.
    stamp = 0;
    bound = true;
}

// Compares one number per clip, cheap enough for Update to ask every step.
bool Animator::Impl::ClipsChanged() const {
    for (auto& cb : clips)
        if (cb.clip->revision() != cb.revision) return true;
    return false;
}

}  // namespace engine
