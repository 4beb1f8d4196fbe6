/*
 * Makes its random choices once, at Start: one of the postures on an object is applied to the body
 * parts by name, and a tree of alternative pieces is thinned out.
 */
#include "game/Scene/DeadZombie.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"

namespace game {

void TransformBodyPosture::Record(const engine::Transform& t) {
    name = t.gameObject()->name();
    const engine::Vector3 p = t.localPosition();
    const float angle = std::floor(t.localEulerAngles().z * 100) / 100;
    transform = {p.x, p.y, angle};
}

void DeadZombieBodyPosture::TransformBody() {
    childrens.clear();
    for (engine::Transform* t : GetComponentsInChildren<engine::Transform>()) childrens.push_back(t);
    for (engine::Transform* t : childrens)
        for (const TransformBodyPosture& p : positions) {
            if (p.name != t->gameObject()->name()) continue;
            const engine::Vector3 lp = t->localPosition();
            // Only x, y and the turn about z come from the posture; the part keeps its own depth.
            t->SetLocalPosition({p.transform.x, p.transform.y, lp.z});
            t->SetLocalEulerAngles({0, 0, p.transform.z});
            break;
        }
}

void DeadZombieBodyPosture::Start() {
    if (!selectRandom) return;
    neighbors = GetComponents<DeadZombieBodyPosture>();
    if (neighbors.empty()) return;
    // Only the first posture of the object acts: it picks one of them all, then all go.
    if (neighbors.front() != this) return;
    neighbors[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(neighbors.size())))]->TransformBody();
    for (DeadZombieBodyPosture* n : neighbors) {
        // Should a neighbour's Start still run after this, the flag stops it before it could count
        // as the first posture and draw again.
        n->selectRandom = false;
        engine::Object::Destroy(n);
    }
}

// Walks down the kept branch and stops at a node with fewer than two children, so a lone child and
// what lies below it stay whole. For example, of A, B and C only B is kept, then one of B's own
// children if it has several.
void BackgroundGenerator::SelectChild(engine::Transform* parent) {
    while (parent && parent->childCount() >= 2) {
        const int pick = engine::Random::Range(0, parent->childCount());
        engine::Transform* keep = parent->GetChild(pick);
        selected = keep;
        // The others leave the tree at once, so the count below them is right this frame.
        std::vector<engine::Transform*> others;
        // Collected first, because detaching a child changes the list being walked.
        for (engine::Transform* ch : parent->children())
            if (ch != keep) others.push_back(ch);
        for (engine::Transform* ch : others) {
            ch->SetParent(nullptr);
            engine::Object::Destroy(ch->gameObject());
        }
        parent = keep;
    }
}

void BackgroundGenerator::Start() {
    for (engine::Transform* t : GetComponentsInChildren<engine::Transform>(true)) t->gameObject()->SetActive(true);
    std::vector<engine::Transform*> direct(transform()->children().begin(), transform()->children().end());
    // The direct children all stay; the choice is made below each of them separately.
    for (engine::Transform* ch : direct) SelectChild(ch);
    furnituries.clear();
}

}  // namespace game
