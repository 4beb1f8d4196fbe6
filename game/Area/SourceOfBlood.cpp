/*
 * Runs a wound's bleeding. Awake switches the component off; Activate or a named Enable starts it,
 * fixing the number of throws and the floor reference, and Update then counts time, works out each
 * launch and passes it to GetDropsList. That method takes effects from the pool reached through
 * the drops template, so sources with the same template draw on the same copies. The pool cursor,
 * the fountain slots and the holder object are static and shared by all sources.
 */
#include "game/Area/SourceOfBlood.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"

namespace game {

using engine::Mathf;
using engine::Random;
using engine::Vector3;

engine::Transform* SourceOfBlood::Holder() {
    if (!parent) parent = engine::GameObject::Create("SourceOfBlood");
    return parent->transform();
}

float SourceOfBlood::FloorOf(const engine::Component& c) {
    if (auto* a = c.GetComponentInParent<engine::AudioSource>(true)) return a->transform()->position().y;
    return c.transform()->root()->position().y;
}

BloodPool* SourceOfBlood::Pool() const {
    BloodBase* d = drops.get();
    return d ? &d->GetListObjects() : nullptr;
}

void SourceOfBlood::Awake() { SetEnabled(false); }

void SourceOfBlood::OnStartArea(AreaBody& area) {
    // Turns true when a second, different area starts with this source, and then stays true: ids 3
    // and then 5 set it, 3 twice does not. Update reads it to choose between switching off and
    // destroying the source when the throws run out.
    reuse = reuse || (startArea != 0 && startArea != area.id);
    startArea = area.id;
    BloodPool* pool = Pool();
    if (!pool || pool->empty()) engine::Object::Destroy(this);
}

void SourceOfBlood::Activate(AreaBody& area) {
    const float now = engine::Time::time;
    // Several hits at the same game time count as one, so the throw count is not rolled again and
    // listeners are not told twice.
    if (lastActivationTime == now) return;
    lastActivationTime = now;
    // Enable switches the source on only when its pool has entries, so switching off first leaves
    // a source with an empty pool stopped.
    SetEnabled(false);
    Enable();
    RaiseActivation(area);
}

void SourceOfBlood::Enable() {
    BloodPool* pool = Pool();
    if (pool && !pool->empty()) {
        SetEnabled(true);
        if (auto* a = GetComponentInParent<engine::AudioSource>(true)) entity = a->transform();
        else entity = transform()->root();
        currentTimePulse = timePulse;
        // Without this reset the first update would add the whole distance travelled while the
        // source was off to the first throw.
        lastPosition = transform()->position();
        // totalElements is counted down by Update, so the starting number is kept apart for the
        // next start. With 15 and a totalMax of 0 the roll runs from 15 to 15; after all are
        // thrown, max(0, 15) gives 15 again.
        startTotalElements = std::max(totalElements, startTotalElements);
        totalElements = Random::Range(startTotalElements, std::max(totalMax, startTotalElements));
        // No throws leave no speed step.
        stepSpeed = totalElements > 0
                        ? std::floor((speedMax - speedMin) / static_cast<float>(totalElements) * 1000.0f) / 1000.0f
                        : 0.0f;
    }
    ShowFountain();
}

void SourceOfBlood::ShowFountain() {
    engine::GameObject* tpl = bloodFountain.get();
    if (!tpl) return;
    if (static_cast<int>(listFountain.size()) < kFountainSlots) listFountain.resize(kFountainSlots);
    // Empty slots are filled with inactive copies. The copy takes the template's exact name
    // because the search below tells kinds of fountain apart by name and free ones by their
    // inactive state.
    for (auto& slot : listFountain) {
        if (slot) continue;
        engine::GameObject* c = engine::Instantiate(tpl, Holder());
        c->SetName(tpl->name());
        c->SetActive(false);
        slot = c;
    }
    for (auto& slot : listFountain) {
        engine::GameObject* f = slot.get();
        if (!f || f->activeSelf() || f->name() != tpl->name()) continue;
        bloodFountain = f;
        f->transform()->SetParent(transform(), false);
        f->transform()->SetLocalPosition({localPosition.x, localPosition.y, 0});
        f->transform()->SetEulerAngles({0, 0, static_cast<float>(angle)});
        f->SetActive(true);
        return;
    }
}

void SourceOfBlood::Enable(const std::string& name) {
    BloodPool* pool = Pool();
    if (!pool || pool->empty()) return;
    // Starts every source on this object that bears the name, though the pool tested above is this
    // source's own. This path skips the once-per-time check and raises no activation.
    for (auto* s : GetComponents<SourceOfBlood>())
        if (s->nameSource == name) s->Enable();
}

void SourceOfBlood::Disable(const std::string& name) {
    for (auto* s : GetComponents<SourceOfBlood>())
        if (s->nameSource == name) s->SetEnabled(false);
}

bool SourceOfBlood::CallMethod(std::string_view name, const engine::MethodArg& arg) {
    const std::string* s = std::get_if<std::string>(&arg);
    if (name == "Enable") {
        if (s) Enable(*s);
        else Enable();
        return true;
    }
    if (name == "Disable" && s) {
        Disable(*s);
        return true;
    }
    return TypedComponentArea::CallMethod(name, arg);
}

void SourceOfBlood::Update() {
    if (totalElements <= 0 || elementsInSeconds <= 0) {
        // A source that cannot throw stops as one that has thrown everything.
        if (reuse) SetEnabled(false);
        else engine::Object::Destroy(this);
        return;
    }
    const float dt = engine::Time::deltaTime;
    // The sign is the phase: above zero throws, below zero pauses. With a timePulse of 0.5 it
    // bleeds for half a second and rests for half a second; with 0 neither branch runs and the
    // timer advances on every update.
    if (currentTimePulse > 0.0f) {
        currentTimePulse -= dt;
        if (currentTimePulse <= 0.0f) currentTimePulse = -timePulse;
    } else if (currentTimePulse < 0.0f) {
        currentTimePulse += dt;
        if (currentTimePulse >= 0.0f) currentTimePulse = timePulse;
    }
    if (currentTimePulse >= 0.0f) timer += dt;
    const Vector3 pos = transform()->position();
    movement = pos - lastPosition;
    if (timer > 1.0f / static_cast<float>(elementsInSeconds)) {
        globalPosition = transform()->TransformPoint(Vector3(localPosition.x, localPosition.y, 0));
        float a = std::fmod(transform()->eulerAngles().z * scaleAngleObject + static_cast<float>(angle), 360.0f);
        a += static_cast<float>(Random::Range(-deviationAngle, deviationAngle));
        const float floorY = entity ? entity->position().y : FloorOf(*this);
        // Angle 90 is straight up. At 270 the difference is 180, so the throw is made only with
        // the floor line less than 1 unit from the wound; at 0 it is 90 and the throw goes ahead.
        const bool downward = std::fabs(90.0f - a) >= 120.0f;
        if (!downward || std::fabs(floorY - globalPosition.y) < 1.0f) {
            // The spread slows down as the remaining count falls. With speeds 0 to 0.1 and 15
            // throws the step is cut to 0.006, so the first leaves at 0.09 and the last at 0.006.
            const float s = spreadSpeed ? speedMin + stepSpeed * static_cast<float>(totalElements)
                                        : speedMin + Random::value() * (speedMax - speedMin);
            const float r = a * Mathf::Deg2Rad;
            const Vector3 v = Vector3(std::cos(r) * s, std::sin(r) * s, 0) + movement;
            GetDropsList(this, drops.get(), globalPosition, v, floorY);
        }
        // A throw withheld by the floor test still uses up its turn and its share of the total.
        // Starting from zero also limits the source to one throw per update.
        timer = 0;
        totalElements -= 1;
    }
    lastPosition = pos;
}

BloodBase* SourceOfBlood::GetDropsList(engine::Component* source, BloodBase* dropsSource, Vector3 position,
                                       Vector3 speed, float ground) {
    if (!dropsSource) return nullptr;
    BloodPool& pool = dropsSource->GetListObjects();
    if (pool.empty()) return nullptr;
    const int n = static_cast<int>(pool.size());
    // The cursor is shared by pools of different sizes, so it is wrapped to this one: after 14, a
    // pool of 10 continues at slot 5.
    current = ((current + 1) % n + n) % n;
    auto& slot = pool[static_cast<size_t>(current)];
    if (!slot) {
        BloodBase* copy = engine::Instantiate(dropsSource, Holder());
        if (!copy) return nullptr;
        copy->gameObject()->SetName(dropsSource->gameObject()->name() + "." + std::to_string(current));
        slot = copy;
    } else if (slot->isActiveAndEnabled()) {
        // The slot whose turn it is still plays, so the first idle copy is taken instead. If all
        // are busy the cursor stays, and the running effect is launched afresh.
        for (int i = 0; i < n; ++i) {
            BloodBase* b = pool[static_cast<size_t>(i)].get();
            if (b && !b->isActiveAndEnabled()) {
                current = i;
                break;
            }
        }
    }
    BloodBase* chosen = pool[static_cast<size_t>(current)].get();
    if (chosen) chosen->OnGetDrops(source ? source->transform() : nullptr, position, speed, ground);
    return chosen;
}

void SourceOfBlood::OnCloned(const engine::CloneMap& map) {
    TypedComponentArea::OnCloned(map);
    bloodFountain = map.Remap(bloodFountain);
}

}  // namespace game
