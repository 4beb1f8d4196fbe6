// The animator's pose: each layer's states (or the frozen snapshot of a fade's source) are
// blended into per-layer values, layers are mixed by weight (override or additive), and the
// result is written to the bound properties, only where it changed.
#include "engine/anim/AnimatorImpl.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Adds one clip at normalized time nt to the layer being evaluated. Float curves are accumulated
// by weight, while discrete and sprite curves cannot be averaged, so they are taken only when this
// clip is the dominant one. A negative slot adds nothing.
void Animator::Impl::AddClip(int slot, float nt, float w, bool dominant, bool additive) {
    if (slot < 0) return;
    ClipBind& cb = clips[static_cast<size_t>(slot)];
    const AnimationClip& clip = *cb.clip;
    float L = clip.length();
    // For a clip of length 2, nt 1.25 samples at 0.5 when it loops and at 2, its last moment, when
    // it does not.
    float t = clip.loop && L > 0 ? Frac(nt) * L : Mathf::Clamp01(nt) * L;
    const auto& cs = clip.curves();
    for (size_t i = 0; i < cs.size() && i < cb.curves.size(); ++i) {
        const CurveMap& m = cb.curves[i];
        if (m.kind == kFloat) {
            if (w > 0) AddFloat(m.slot, cs[i].curve.Evaluate(t), cb.reference[i], w, additive);
        } else if (m.kind == kDisc && dominant) {
            TouchD(m.slot);
            dLayer[static_cast<size_t>(m.slot)] = cs[i].curve.Evaluate(t) >= 0.5f ? 1 : 0;
        }
    }
    if (dominant) {
        const auto& ss = clip.spriteCurves();
        for (size_t i = 0; i < ss.size() && i < cb.sprites.size(); ++i) {
            int s = cb.sprites[i];
            if (s < 0) continue;
            TouchS(s);
            // Stores the address of the clip's own sprite, not a copy, so the clip must outlive
            // sLayer and whatever copies the pointer: sPose and the layer snapshots.
            sLayer[static_cast<size_t>(s)] = &ss[i].Evaluate(t);
        }
    }
}

// Adds one playing state, sharing w among its clips by their blend weights. The clips all get the
// same normalized time, so clips of different lengths stay in step. A negative state adds nothing.
void Animator::Impl::AddRun(int li, const StateRun& run, float w, bool dominant, bool additive) {
    if (run.state < 0) return;
    const CState& S = layers[static_cast<size_t>(li)].states[static_cast<size_t>(run.state)];
    if (S.clips.size() == 1) {
        AddClip(S.clips[0], run.time, w, dominant, additive);
        return;
    }
    float cw[64];
    size_t n = std::min<size_t>(S.clips.size(), 64);
    BlendWeights(S, cw);
    size_t best = 0;
    for (size_t i = 1; i < n; ++i)
        if (cw[i] > cw[best]) best = i;
    // With w 0.5 and blend weights 0.7 and 0.3 the clips get 0.35 and 0.15. The heaviest clip is
    // passed on even at weight 0: AddClip then skips its floats but still takes its discrete and
    // sprite values.
    for (size_t i = 0; i < n; ++i)
        if (cw[i] > 0 || i == best) AddClip(S.clips[i], run.time, w * cw[i], dominant && i == best, additive);
}

// Stands in for AddRun when the fade's source is frozen. Snapshot stores offsets for an additive
// layer, which are only scaled here, and absolute values for an override layer, which become
// offsets from the current pose. Angles go the short way round: from 350 to 10 is +20, not -340.
void Animator::Impl::AddSnapshot(const CLayer& L, float w, bool dominant, bool additive) {
    for (size_t k = 0; k < L.snapF.size(); ++k) {
        int b = L.snapF[k];
        TouchF(b);
        size_t i = static_cast<size_t>(b);
        float v = L.snapFV[k];
        if (additive) layerOut[i] += w * v;
        else layerOut[i] += w * (fAngle[i] ? Mathf::DeltaAngle(fPose[i], v) : v - fPose[i]);
    }
    if (!dominant) return;
    for (size_t k = 0; k < L.snapD.size(); ++k) {
        TouchD(L.snapD[k]);
        dLayer[static_cast<size_t>(L.snapD[k])] = L.snapDV[k];
    }
    for (size_t k = 0; k < L.snapS.size(); ++k) {
        TouchS(L.snapS[k]);
        sLayer[static_cast<size_t>(L.snapS[k])] = L.snapSV[k];
    }
}

bool Animator::Impl::Additive(int li) const {
    // Layer 0 counts as override whatever its definition says, since there is no layer below it to
    // add to.
    return li > 0 && layers[static_cast<size_t>(li)].def->blendingMode == AnimatorLayerBlendingMode::Additive;
}

// Fills layerOut / dLayer / sLayer with one layer's contribution over the current pose.
void Animator::Impl::EvaluateLayer(int li) {
    // A new stamp makes the marks of the previous layer stale without clearing the arrays. After a
    // wrap they are cleared to 0 and counting restarts at 1, so that no cleared entry looks
    // touched.
    ++stamp;
    if (stamp == 0) {  // wrapped: old stamps could match again
        std::fill(fStamp.begin(), fStamp.end(), 0);
        std::fill(dStamp.begin(), dStamp.end(), 0);
        std::fill(sStamp.begin(), sStamp.end(), 0);
        stamp = 1;
    }
    touchedF.clear();
    touchedD.clear();
    touchedS.clear();
    const CLayer& L = layers[static_cast<size_t>(li)];
    bool add = Additive(li);
    // A transition at 0.1 of 0.4 gives t 0.25: the source weighs 0.75 and the next state 0.25. A
    // zero duration counts as finished, which also avoids dividing by zero. Discrete and sprite
    // values switch to the next state at t 0.5.
    float t = L.inTransition ? (L.transDuration > 0 ? Mathf::Clamp01(L.transTime / L.transDuration) : 1.0f) : 0.0f;
    bool nextDominant = L.inTransition && t >= 0.5f;
    if (L.frozen) AddSnapshot(L, 1 - t, !nextDominant, add);
    else AddRun(li, L.cur, 1 - t, !nextDominant, add);
    if (L.inTransition) AddRun(li, L.next, t, nextDominant, add);
}

// layerOut holds offsets from the pose, so one sum serves both modes: pose 2, offset 4 and weight
// 0.5 give 4. Discrete and sprite values are replaced whole, from weight 0.5 up. Layer 0 ignores
// its weight and applies in full.
void Animator::Impl::MixLayer(int li) {
    const CLayer& L = layers[static_cast<size_t>(li)];
    float w = li == 0 ? 1.0f : L.weight;
    for (int b : touchedF) fPose[static_cast<size_t>(b)] += w * layerOut[static_cast<size_t>(b)];
    if (li == 0 || w >= 0.5f) {
        for (int b : touchedD) dPose[static_cast<size_t>(b)] = dLayer[static_cast<size_t>(b)];
        for (int b : touchedS) sPose[static_cast<size_t>(b)] = sLayer[static_cast<size_t>(b)];
    }
}

void Animator::Impl::ResetPose() {
    fPose = fDefault;
    dPose = dDefault;
    // sPose points into sDefault, so sDefault must not be resized while the pose is in use.
    for (size_t i = 0; i < sPose.size(); ++i) sPose[i] = &sDefault[i];
}

// Builds the pose from layers 0 to upTo - 1. The order matters, because an override layer measures
// its offsets from the pose that the layers below have left.
void Animator::Impl::EvaluatePose(int upTo) {
    ResetPose();
    for (int li = 0; li < upTo; ++li) {
        if (li > 0 && layers[static_cast<size_t>(li)].weight <= 0) continue;
        EvaluateLayer(li);
        MixLayer(li);
    }
}

// Keeps what a layer shows now, so an interrupted fade can fade on from it.
void Animator::Impl::Snapshot(int li) {
    CLayer& L = layers[static_cast<size_t>(li)];
    L.snapF.clear();
    L.snapFV.clear();
    L.snapD.clear();
    L.snapDV.clear();
    L.snapS.clear();
    L.snapSV.clear();
    if (!bound) return;
    // Only the layers below are mixed into fPose; the layer itself is evaluated but not mixed, so
    // its own weight does not enter the stored values. This overwrites the shared pose, which must
    // be evaluated again before it is written.
    EvaluatePose(li);
    EvaluateLayer(li);
    bool add = Additive(li);
    for (int b : touchedF) {
        size_t i = static_cast<size_t>(b);
        L.snapF.push_back(b);
        // With 2 below and an offset of 3, an override layer keeps 5. AddSnapshot subtracts the
        // pose of its own time, so the target stays 5 even when the lower layers move on.
        L.snapFV.push_back(add ? layerOut[i] : fPose[i] + layerOut[i]);
    }
    for (int b : touchedD) {
        L.snapD.push_back(b);
        L.snapDV.push_back(dLayer[static_cast<size_t>(b)]);
    }
    for (int b : touchedS) {
        L.snapS.push_back(b);
        L.snapSV.push_back(sLayer[static_cast<size_t>(b)]);
    }
}

// Writes the pose; false when a write took the animator away.
bool Animator::Impl::WritePose() {
    const auto& life = self->LifeToken();
    for (auto& tt : transforms) {
        Transform* t = tt.t.get();
        if (!t) continue;
        if (tt.ch[0] >= 0 || tt.ch[1] >= 0 || tt.ch[2] >= 0) {
            Vector3 p = t->localPosition(), q = p;
            // A negative channel is not animated; q began as a copy of p, so that axis keeps its
            // present value.
            if (tt.ch[0] >= 0) q.x = fPose[static_cast<size_t>(tt.ch[0])];
            if (tt.ch[1] >= 0) q.y = fPose[static_cast<size_t>(tt.ch[1])];
            if (tt.ch[2] >= 0) q.z = fPose[static_cast<size_t>(tt.ch[2])];
            if (q.x != p.x || q.y != p.y || q.z != p.z) t->SetLocalPosition(q);
        }
        if (tt.ch[3] >= 0) {
            float a = fPose[static_cast<size_t>(tt.ch[3])];
            if (t->localRotation().z != a) t->SetLocalEulerAngles({0, 0, a});
        }
        if (tt.ch[4] >= 0 || tt.ch[5] >= 0 || tt.ch[6] >= 0) {
            Vector3 s = t->localScale(), q = s;
            if (tt.ch[4] >= 0) q.x = fPose[static_cast<size_t>(tt.ch[4])];
            if (tt.ch[5] >= 0) q.y = fPose[static_cast<size_t>(tt.ch[5])];
            if (tt.ch[6] >= 0) q.z = fPose[static_cast<size_t>(tt.ch[6])];
            if (q.x != s.x || q.y != s.y || q.z != s.z) t->SetLocalScale(q);
        }
    }
    for (auto& rt : renderers) {
        SpriteRenderer* r = rt.r.get();
        if (!r) continue;
        if (rt.color[0] >= 0 || rt.color[1] >= 0 || rt.color[2] >= 0 || rt.color[3] >= 0) {
            Color c = r->color(), n = c;
            if (rt.color[0] >= 0) n.r = fPose[static_cast<size_t>(rt.color[0])];
            if (rt.color[1] >= 0) n.g = fPose[static_cast<size_t>(rt.color[1])];
            if (rt.color[2] >= 0) n.b = fPose[static_cast<size_t>(rt.color[2])];
            if (rt.color[3] >= 0) n.a = fPose[static_cast<size_t>(rt.color[3])];
            if (n.r != c.r || n.g != c.g || n.b != c.b || n.a != c.a) r->SetColor(n);
        }
        if (rt.sprite >= 0) {
            const SpritePtr* s = sPose[static_cast<size_t>(rt.sprite)];
            if (s && r->sprite() != *s) r->SetSprite(*s);
        }
        if (rt.enabled >= 0) {
            bool e = dPose[static_cast<size_t>(rt.enabled)] != 0;
            if (r->enabled() != e) {
                r->SetEnabled(e);
                if (!*life) return false;
            }
        }
    }
    for (auto& ft : fields) {
        if (!ft.c.get() || !ft.field) continue;
        float v = fPose[static_cast<size_t>(ft.slot)];
        if (ft.field->get(ft.obj) != v) ft.field->set(ft.obj, v);
    }
    // Activation comes last, so an object switched on here already has this pass's transform,
    // renderer and field values.
    for (auto& at : actives) {
        GameObject* g = at.g.get();
        if (!g) continue;
        bool a = dPose[static_cast<size_t>(at.slot)] != 0;
        if (g->activeSelf() != a) {
            g->SetActive(a);
            if (!*life) return false;
        }
    }
    return true;
}

// Puts every bound property back to its default value.
void Animator::Impl::WriteDefaults() {
    if (!bound) return;
    ResetPose();
    WritePose();
}

}  // namespace engine
