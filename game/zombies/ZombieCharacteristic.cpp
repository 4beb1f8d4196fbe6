/*
 * Works out the editor outline of a zombie kind from its slide, and tests whether an animator
 * stands in a state from which a strike may begin.
 */
#include "game/zombies/ZombieCharacteristic.h"

#include "engine/anim/Animator.h"
#include "game/zombies/ZombieInHome.h"

namespace game {

ZombieOutline ZombieCharacteristic::Outline(const ZombieInHome& zombie) const {
    const engine::Vector3 p = zombie.transform()->position();
    return {engine::Color{0, 1, 0.25f, 1}, p, {2 * slide.x, 2 * slide.y, 0}, p, p + engine::Vector3{slide.x, slide.y, 0}};
}

bool AnimatorStateMoveProperty::IsHitState(const engine::AnimatorStateInfo& currentState, const engine::Animator& animator) {
    // An empty loop state is filled with the strike state, so the test changes its own record.
    if (stateLoop.empty()) stateLoop = state;
    // The checks run from veto to match: a transition, a wrong bool or an unfinished first pass
    // refuses before the walk list is searched.
    if (transitionBreak && animator.IsInTransition(0)) return false;
    if (!parameterName.empty() && animator.GetBool(parameterName) != parameterValue) return false;
    if (currentState.IsName(state) && currentState.normalizedTime < 1) return false;
    if (useClipName) {
        // A clip has a name but no tag.
        for (const auto& c : animator.GetCurrentAnimatorClipInfo(0))
            for (const auto& w : walkStateList)
                if (c.clip && c.clip->name == w) return true;
        return false;
    }
    for (const auto& w : walkStateList)
        if (currentState.IsName(w) || currentState.IsTag(w)) return true;
    return false;
}

}  // namespace game
