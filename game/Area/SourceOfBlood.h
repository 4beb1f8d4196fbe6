// A bleeding wound: once its hit area activates, it throws a counted series of pooled gore
// effects from a point on the body part, in pulses, with the part's own movement added, and
// can show a blood fountain at the wound while it bleeds.
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/Area/AreaBody.h"
#include "game/Area/TypedComponentArea.h"
#include "game/damage/BloodBase.h"

namespace game {

class SourceOfBlood : public TypedComponentArea<SourceOfBlood> {
    ZS_COMPONENT(SourceOfBlood)
public:
    using ComponentArea::Activate;

    std::string nameSource;
    engine::ObjectRef<BloodBase> drops;
    engine::Vector2 localPosition{0, 0};
    int angle = 0;
    float scaleAngleObject = 1;
    int deviationAngle = 10;
    int elementsInSeconds = 10;
    int totalElements = 15;
    int totalMax = 0;
    float speedMin = 0, speedMax = 0.1f;
    bool spreadSpeed = false;
    float timePulse = 0;
    engine::ObjectRef<engine::GameObject> bloodFountain;

    // ---- run time ----
    engine::ObjectRef<engine::Transform> entity;
    float timer = 0;
    float currentTimePulse = 0;
    float stepSpeed = 0;
    engine::Vector3 lastPosition{};
    engine::Vector3 movement{};
    engine::Vector3 globalPosition{};
    bool reuse = false;
    int startArea = 0;
    int startTotalElements = 0;
    // No start has happened yet (game time never reads below 0).
    float lastActivationTime = -1;

    static inline int current = 0;
    static inline std::vector<engine::ObjectRef<engine::GameObject>> listFountain;
    static inline engine::ObjectRef<engine::GameObject> parent;
    static constexpr int kFountainSlots = 10;

    void OnStartArea(AreaBody& area) override;
    void Activate(AreaBody& area) override;
    void Activate() override {}
    void Enable();
    void Enable(const std::string& name);
    void Disable(const std::string& name);
    // Launches the next pooled effect of the template's kind; none when its pool is empty.
    static BloodBase* GetDropsList(engine::Component* source, BloodBase* dropsSource, engine::Vector3 position,
                                   engine::Vector3 speed, float ground);
    // The holder "SourceOfBlood" of pooled copies, made when missing.
    static engine::Transform* Holder();
    // The floor line: the world y of the first audio source on the object or above it (the
    // body's root without one).
    static float FloorOf(const engine::Component& c);

    void Awake() override;
    void Update() override;
    bool CallMethod(std::string_view name, const engine::MethodArg& arg) override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    BloodPool* Pool() const;
    void ShowFountain();
};

}  // namespace game
