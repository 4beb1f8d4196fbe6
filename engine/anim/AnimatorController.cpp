/*
 * Fills in the controller asset and answers lookups on it. The asset owns layers, layers own
 * states, and states own transitions, which name their destination by string; nothing here checks
 * those names, so a bad one shows up only as -1 or null from a find call. The Add calls return
 * references into deques, so adding further layers, states or transitions at the end leaves
 * earlier references valid. Names are not forced to be unique among states or layers, and the find
 * calls return the first match.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace engine {

float AnimatorState::MotionLength() const {
    if (!blendTree.children.empty()) {
        // The first child as added stands for the whole tree, whatever its threshold. If it has no
        // clip the length is 0, and `motion` is not consulted.
        const auto& c = blendTree.children.front().clip;
        return c ? c->length() : 0.0f;
    }
    return motion ? motion->length() : 0.0f;
}

bool AnimatorState::MotionLoops() const {
    if (!blendTree.children.empty()) {
        const auto& c = blendTree.children.front().clip;
        return c && c->loop;
    }
    return motion && motion->loop;
}

AnimatorState& AnimatorControllerLayer::AddState(const std::string& stateName, AnimationClipPtr clip) {
    states.emplace_back();
    AnimatorState& s = states.back();
    s.name = stateName;
    s.motion = std::move(clip);
    return s;
}

AnimatorState* AnimatorControllerLayer::FindState(std::string_view stateName) {
    // An empty layer or an unknown name gives null, which AddTransition uses to detect a missing
    // source state.
    for (auto& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

const AnimatorState* AnimatorControllerLayer::FindState(std::string_view stateName) const {
    for (auto& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

int AnimatorControllerLayer::FindStateIndex(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

AnimatorStateTransition& AnimatorControllerLayer::AddTransition(const std::string& from, const std::string& to) {
    if (AnimatorState* s = FindState(from)) return s->AddTransition(to);
    // Clearing the shared spare drops settings left by an earlier failed call. It also means a
    // reference returned by that call now refers to this transition.
    orphan_ = {};
    orphan_.destination = to;
    return orphan_;
}

void AnimatorController::AddParameter(AnimatorControllerParameter p) {
    // The hash is always derived from the name here, overwriting whatever the caller put in
    // nameHash.
    p.nameHash = Animator::StringToHash(p.name);
    for (auto& q : parameters_)
        if (q.name == p.name) {
            // Replacing in place keeps the parameter's index, and the indices of those after it,
            // unchanged.
            q = std::move(p);
            return;
        }
    parameters_.push_back(std::move(p));
}

void AnimatorController::AddFloat(const std::string& n, float def) {
    AnimatorControllerParameter p;
    p.name = n;
    p.type = AnimatorControllerParameterType::Float;
    p.defaultFloat = def;
    AddParameter(std::move(p));
}

void AnimatorController::AddInt(const std::string& n, int def) {
    AnimatorControllerParameter p;
    p.name = n;
    p.type = AnimatorControllerParameterType::Int;
    p.defaultInt = def;
    AddParameter(std::move(p));
}

void AnimatorController::AddBool(const std::string& n, bool def) {
    AnimatorControllerParameter p;
    p.name = n;
    p.type = AnimatorControllerParameterType::Bool;
    p.defaultBool = def;
    AddParameter(std::move(p));
}

void AnimatorController::AddTrigger(const std::string& n) {
    AnimatorControllerParameter p;
    p.name = n;
    p.type = AnimatorControllerParameterType::Trigger;
    AddParameter(std::move(p));
}

int AnimatorController::FindParameter(std::string_view n) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == n) return static_cast<int>(i);
    return -1;
}

AnimatorControllerLayer& AnimatorController::AddLayer(const std::string& layerName, float defaultWeight,
                                                      AnimatorLayerBlendingMode mode) {
    layers_.emplace_back();
    AnimatorControllerLayer& l = layers_.back();
    l.name = layerName;
    l.defaultWeight = defaultWeight;
    l.blendingMode = mode;
    return l;
}

int AnimatorController::FindLayer(std::string_view layerName) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == layerName) return static_cast<int>(i);
    return -1;
}

std::vector<AnimationClipPtr> AnimatorController::animationClips() const {
    std::vector<AnimationClipPtr> out;
    auto add = [&out](const AnimationClipPtr& c) {
        // Clips are compared by pointer, so two separate clips with equal content are both listed.
        // Null clips are skipped, and order follows first use.
        if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    };
    for (auto& l : layers_)
        for (auto& s : l.states) {
            // `motion` is listed even when the blend tree has children and plays instead of it.
            add(s.motion);
            for (auto& ch : s.blendTree.children) add(ch.clip);
        }
    return out;
}

}  // namespace engine
