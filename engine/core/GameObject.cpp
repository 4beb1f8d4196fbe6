/*
 * Implements an object's component list, its active state, messages sent by method name, searches
 * and cloning. Creation and searches go through the object list held by `Engine`, while parent and
 * child links are read from `Transform`. Activation changes and broadcasts walk down that tree.
 * Cloning first copies the whole tree and then lets the copied components fix their references,
 * with waking held back until both passes are done.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

GameObject* GameObject::Create(const std::string& name, Transform* parent, bool active) {
    return Engine::Get().NewObject(name, parent, active);
}

GameObject::~GameObject() = default;

GameObject* GameObject::ParentObject() const {
    Transform* p = transform_ ? transform_->parent() : nullptr;
    return p ? p->gameObject() : nullptr;
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The back pointers and both lists are filled in before activation, because
    // `ActivateComponent` may run `Awake` and `OnEnable` right here, and those can already use the
    // object.
    raw->gameObject_ = this;
    raw->transform_ = transform_;
    if (raw->engineKind() != Component::EngineKind::Other) transform_->physicsComponents.push_back(raw);
    components_.push_back(std::move(c));
    ++componentsVersion_;
    Engine::Get().RegisterComponent(raw);
    if (activeInHierarchy_) Engine::Get().ActivateComponent(raw);
}

void GameObject::RemoveComponent(Component* c) {
    auto it = std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
    // This reads `c`, so it must come before the erase below: erasing the `unique_ptr` deletes the
    // component and leaves `c` dangling.
    if (c->engineKind() != Component::EngineKind::Other) {
        auto& v = transform_->physicsComponents;
        v.erase(std::remove(v.begin(), v.end(), c), v.end());
    }
    if (it != components_.end()) components_.erase(it);
    ++componentsVersion_;
}

void GameObject::SetActive(bool a) {
    if (activeSelf_ == a) return;
    activeSelf_ = a;
    GameObject* p = ParentObject();
    // A root counts as having an active parent. Activating a child under an inactive parent only
    // stores `activeSelf_`; its callbacks wait until the parent's own refresh reaches it.
    RefreshActiveInHierarchy(p ? p->activeInHierarchy_ : true);
}

// Walks the subtree after an activation change; components see OnEnable/OnDisable
// (Awake on first activation), and sequences stop on objects that become inactive.
void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        // Stored before any callback runs, so callbacks read the new state and a nested
        // `SetActive` compares against it.
        activeInHierarchy_ = now;
        Engine& e = Engine::Get();
        if (!now) e.StopCoroutinesOfObject(this);
        // Index loop: callbacks may add components.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            // A component marked for destruction is not woken any more, but it still goes through
            // deactivation.
            if (c->markedForDestroy_ && now) continue;
            if (now) e.ActivateComponent(c);
            else e.DeactivateComponent(c);
        }
    }
    // Passes the member rather than `now`, so children follow the latest state if a callback
    // switched this object again.
    for (size_t i = 0; i < transform_->children().size(); ++i)
        transform_->children()[i]->gameObject()->RefreshActiveInHierarchy(activeInHierarchy_);
}

void GameObject::SendMessage(std::string_view method, const MethodArg& arg) {
    // Neither the active state nor `enabled` is checked here. The size is read again on each pass,
    // so components added by a called method are reached too.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->CallMethod(method, arg);
}

void GameObject::BroadcastMessage(std::string_view method, const MethodArg& arg) {
    SendMessage(method, arg);
    for (size_t i = 0; i < transform_->children().size(); ++i)
        transform_->children()[i]->gameObject()->BroadcastMessage(method, arg);
}

GameObject* GameObject::Find(std::string_view name) {
    for (auto& g : Engine::Get().objects())
        if (g->activeInHierarchy_ && g->name() == name) return g.get();
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (auto& g : Engine::Get().objects())
        if (g->activeInHierarchy_ && g->tag == tag) return g.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (auto& g : Engine::Get().objects())
        if (g->activeInHierarchy_ && g->tag == tag) out.push_back(g.get());
    return out;
}

// Linear search; null means the object is not part of the cloned tree.
Object* CloneMap::Find(const Object* original) const {
    for (auto& [a, b] : pairs)
        if (a == original) return b;
    return nullptr;
}

// Copies one object and its subtree, inactive, recording every pair.
static GameObject* CloneTree(const GameObject* src, Transform* parent, CloneMap& map) {
    // The copy takes the source's own active flag; the caller's `BuildScope` is what delays
    // waking.
    GameObject* g = GameObject::Create(src->name(), parent, src->activeSelf());
    g->tag = src->tag;
    g->layer = src->layer;
    Transform* t = g->transform();
    const Transform* st = src->transform();
    t->SetLocalPosition(st->localPosition());
    t->SetLocalRotation(st->localRotation());
    t->SetLocalScale(st->localScale());
    map.pairs.push_back({src, g});
    map.pairs.push_back({st, t});
    const auto& comps = src->components();
    // Starts at 1 because the transform came with `Create` and was filled in above.
    for (size_t i = 1; i < comps.size(); ++i) {
        auto copy = comps[i]->CloneComponent();
        Component* raw = copy.get();
        map.pairs.push_back({comps[i].get(), raw});
        g->AddComponentRaw(std::move(copy));
    }
    for (Transform* ch : st->children()) CloneTree(ch->gameObject(), t, map);
    return g;
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    CloneMap map;
    GameObject* copy;
    {
        BuildScope scope;
        copy = CloneTree(original, parent, map);
        // Runs once every pair is known, so a component can resolve a reference to an object
        // copied after it, and before the scope ends, so `Awake` sees the result.
        for (auto& [src, dst] : map.pairs)
            if (auto* c = dynamic_cast<Component*>(dst)) c->OnCloned(map);
    }
    return copy;
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!original) return nullptr;
    GameObject* copy;
    {
        // With no other build open, this scope makes the depth 1 and the inner `Instantiate` 2.
        // The inner one drops back to 1 without waking anything, so `Awake` first runs after the
        // position and rotation are set.
        BuildScope scope;
        copy = Instantiate(original, parent);
        copy->transform()->SetPosition(position);
        copy->transform()->SetRotation(rotation);
    }
    return copy;
}

}  // namespace engine
