// The older single hit area: one circle (or circle sector) per component, tested in the space
// of its own object, with its own health and reactions. Beside it: a debug listener and two
// data-asset reactions that nothing calls, kept so data using them keeps its meaning.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/Area/ComponentArea.h"
#include "game/Area/TypedComponentArea.h"
#include "game/core/Callback.h"

namespace game {

class AreaDamage : public engine::Component {
    ZS_COMPONENT(AreaDamage)
public:
    using Listener = Callback<AreaDamage&>;

    std::string areaName;
    bool reuse = false;
    engine::Vector2 position{0, 0};
    engine::Vector2 globalHitPoint{0, 0};
    engine::Vector2 localHitPoint{0, 0};
    float radius = 0.5f;
    float angle = 0;
    float limitAngle = 0;
    float health = 1;
    float startHealth = 0;
    float minDamage = 0;
    std::vector<engine::ObjectRef<engine::Object>> weapons;
    std::vector<engine::ObjectRef<ComponentArea>> listComps;
    std::vector<std::string> events;

    bool startMade = false;
    bool hit = false;
    ListenerChain<AreaDamage&> onActivationListener;

    AreaDamage() = default;
    // Listeners belong to the live object.
    AreaDamage(const AreaDamage& o);

    void Start() override { Setup(); }
    // Set-up once (start health, rounded position, reactions told), then activation when the
    // health is 0.
    void Setup();

    bool HitTest(engine::Vector2 globalPoint, float damage);
    bool HitTest(engine::Vector2 globalPoint, float damage, const engine::Object* weaponType);
    bool HitTest(engine::Vector2 globalPoint, float damage, const std::string& idEvent);
    void Activate(float damage);
    void Activate() { Activate(health); }
    void Activate(const std::string& name);
    void Activate(engine::GameObject* object);
    void Disable(const std::string& name);
    void Enable(const std::string& name);
    void Destroy(const std::string& name);
    bool HasEvent(const std::string& eventName) const;
    bool IsConnected(const ComponentArea* component) const;
    template <class T> T* GetAreaComponent() const {
        for (auto& c : listComps)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> bool HasAreaComponent() const { return GetAreaComponent<T>() != nullptr; }
    void AddListener(const Listener& listener);
    // The listener is called as (AreaBody&, T&) by reactions; on this older area it is kept
    // with the reactions of that type, without duplicates.
    template <class T> void AddComponentListener(const ComponentListener<T>& listener) {
        for (auto& c : listComps)
            if (auto* typed = dynamic_cast<TypedComponentArea<T>*>(c.get())) {
                typed->onActivationListener.RemoveAll(listener);
                typed->onActivationListener.Append(listener);
            }
    }
    engine::Vector2 GetGlobalPosition() const;
    std::string ToString() const;

    bool CallMethod(std::string_view name, const engine::MethodArg& arg) override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    bool InShape(engine::Vector2 local) const;
};

// Debug listener: follows one object's areas and hears their activations.
class ComponentAreaTest : public engine::Component {
    ZS_COMPONENT(ComponentAreaTest)
public:
    engine::ObjectRef<AreaDamage> objectAreas;
    engine::Vector2 position{0, 0};
    std::string areaNameOrGroup;

    void Awake() override;
    void Update() override;
    void Activate(AreaDamage&) {}
};

// Data-asset reactions; nothing in play calls them.
class AreaScriptableComponent : public engine::Object {
public:
    virtual ~AreaScriptableComponent() = default;
    virtual void OnStartArea(AreaBody&) {}
    virtual void OnActivationArea(AreaDamage&) {}
    virtual void OnGizmosArea(AreaDamage&) {}
    virtual void OnInspectorGUI(AreaDamage&) {}
};

class PlaySoundArea : public AreaScriptableComponent {
public:
    engine::AudioClipPtr audioClip;
    std::vector<engine::AudioClipPtr> randomClip;
    engine::ObjectRef<engine::AudioSource> source;

    void OnActivationArea(AreaDamage& area) override;
    // The clip a draw k (0..n, both ends) picks.
    engine::AudioClipPtr PickClip(int k) const;
};

}  // namespace game
