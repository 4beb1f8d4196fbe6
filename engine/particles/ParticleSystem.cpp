/*
 * Emits, ages and removes particles. OnEnable puts a system in the registry, and a hook in the
 * Particles phase calls Step on the active ones; for a playing system Step calls Advance, which
 * ages the live particles, then walks the emission clock and calls EmitOne for the rate and the
 * bursts. Play, Stop, Pause, Clear and Simulate act on a Family, this system alone or with its
 * children. Start0 begins a run, and Prime must seed the system's own generator before anything is
 * emitted.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Holds plain pointers, so a system has to leave the list before it is destroyed.
std::vector<ParticleSystem*>& Registry() {
    static std::vector<ParticleSystem*> r;
    return r;
}

constexpr float kDegToRad = 0.017453292519943295f;
// Shorter durations count as this, so each pass of the loop in Advance makes progress and one
// second holds at most 20 cycles.
constexpr float kMinDuration = 0.05f;
// Without this floor, a burst with interval 0 and no cycle limit would repeat at the same moment
// without end.
constexpr float kMinInterval = 0.0001f;

// Positive angles turn counterclockwise.
Vector2 Rotate(Vector2 v, float deg) {
    float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// 0 at birth, 1 at the end of life: 1.5 seconds left of 2 gives 0.25.
float Age01(const ParticleSystem::Particle& q) {
    // The negated test also catches NaN; such a particle counts as fully aged.
    if (!(q.startLifetime > 0)) return 1;
    return std::clamp(1.0f - q.remainingLifetime / q.startLifetime, 0.0f, 1.0f);
}

}  // namespace

// ---------------------------------------------------------------- particles

float ParticleSystem::Particle::GetCurrentSize(const ParticleSystem& s) const {
    float k = s.sizeOverLifetime.enabled ? s.sizeOverLifetime.size.Evaluate(Age01(*this)) : 1.0f;
    return startSize * k;
}

Color ParticleSystem::Particle::GetCurrentColor(const ParticleSystem& s) const {
    if (!s.colorOverLifetime.enabled) return startColor;
    return startColor * s.colorOverLifetime.color.Evaluate(Age01(*this));
}

// ---------------------------------------------------------------- lifetime

ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Component(o),
      main(o.main),
      emission(o.emission),
      shape(o.shape),
      colorOverLifetime(o.colorOverLifetime),
      sizeOverLifetime(o.sizeOverLifetime),
      useAutoRandomSeed(o.useAutoRandomSeed),
      randomSeed(o.randomSeed) {}

ParticleSystem::~ParticleSystem() {
    // OnDisable normally does this already; the flag covers a system destroyed while still listed,
    // which the frame hook would otherwise call.
    if (registered_) std::erase(Registry(), this);
}

// The live list, not a copy: enabling or disabling a system while walking it invalidates the
// iterators.
const std::vector<ParticleSystem*>& ParticleSystem::enabledSystems() { return Registry(); }

void ParticleSystem::Awake() {}

void ParticleSystem::OnEnable() {
    if (!registered_) {
        Registry().push_back(this);
        registered_ = true;
    }
    // OnDisable leaves the state at Stopped, so enabling again starts a fresh run.
    if (main.playOnAwake && state_ == State::Stopped) Play(false);
}

void ParticleSystem::OnDisable() {
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    if (registered_) {
        std::erase(Registry(), this);
        registered_ = false;
    }
}

void ParticleSystem::Install(Engine& e) {
    e.AddHook(Phase::Particles, [] {
        // Copy: a step may add or remove systems. Kept, so that a frame does not allocate.
        static std::vector<ParticleSystem*> list;
        list.assign(Registry().begin(), Registry().end());
        for (ParticleSystem* s : list) {
            if (!s->isActiveAndEnabled()) continue;
            float dt = s->main.useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
            // A speed of zero or less gives a step of 0, which Step ignores: the system freezes
            // instead of running backwards.
            float speed = s->main.simulationSpeed > 0 ? s->main.simulationSpeed : 0.0f;
            s->Step(dt * speed);
        }
    });
}

ParticleSystem* AddParticleSystem(GameObject* g) {
    if (!g) return nullptr;
    // An existing renderer is kept.
    if (!g->GetComponent<ParticleSystemRenderer>()) g->AddComponent<ParticleSystemRenderer>();
    return g->AddComponent<ParticleSystem>();
}

// ---------------------------------------------------------------- control

namespace {
// A pool of emptied lists whose capacity is reused, so Play or Stop needn't allocate each time.
// Nested calls each take their own list.
std::vector<std::vector<ParticleSystem*>>& SpareFamilyLists() {
    static auto* spare = new std::vector<std::vector<ParticleSystem*>>();  // outlives every system
    return *spare;
}
}  // namespace

// Made as a temporary in a range-for, which keeps it alive until the loop ends; the destructor
// then returns the list to the pool.
ParticleSystem::Family::Family(ParticleSystem& self, bool withChildren) {
    auto& spare = SpareFamilyLists();
    if (!spare.empty()) {
        list_.swap(spare.back());
        spare.pop_back();
    }
    list_.clear();
    if (withChildren && self.gameObject()) self.gameObject()->GetComponentsInChildren(list_, false);
    // This one first, then the others in the order found.
    auto at = std::find(list_.begin(), list_.end(), &self);
    // Moves this system to the front and keeps the order of the rest: [A, self, B] becomes [self,
    // A, B].
    if (at != list_.end()) std::rotate(list_.begin(), at, at + 1);
    else list_.insert(list_.begin(), &self);
}

ParticleSystem::Family::~Family() {
    // Emptied first, so the pool keeps no pointers to systems.
    list_.clear();
    SpareFamilyLists().push_back(std::move(list_));
}

// Draws the emission rate and gravity scale once per run, not per particle. The order of the draws
// matters: changing it changes what a fixed seed produces.
void ParticleSystem::Prime() {
    // The automatic seed takes one number from the global generator; a fixed seed leaves that
    // sequence alone.
    rng_.InitState(useAutoRandomSeed ? Random::Global().NextU32() : randomSeed);
    rate_ = std::max(0.0f, emission.rateOverTime.Evaluate(rng_));
    gravityScale_ = main.gravityModifier.Evaluate(rng_);
    primed_ = true;
}

// Resets clock, bursts, delay and random sequence, but not the particles: those of an earlier run
// live on unless the caller clears them.
void ParticleSystem::Start0() {
    Prime();
    time_ = 0;
    cycle_ = 0;
    emitAccumulator_ = 0;
    burstFired_.assign(emission.bursts.size(), 0);
    float d = main.startDelay.Evaluate(rng_);
    // A negative delay counts as none.
    delayLeft_ = d > 0 ? d : 0;
    emitting_ = true;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* s : Family(*this, withChildren)) {
        if (s->state_ == State::Playing) continue;
        // Resuming from a pause keeps clock and seed. A system paused while stopped has no run to
        // resume, so it starts one.
        if (s->state_ == State::Stopped || s->pausedFromStop_) s->Start0();
        s->state_ = State::Playing;
        s->pausedFromStop_ = false;
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* s : Family(*this, withChildren)) {
        // Step still ages the particles of a stopped system, so without clearing they live out
        // their time.
        s->state_ = State::Stopped;
        s->emitting_ = false;
        s->pausedFromStop_ = false;
        s->time_ = 0;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s->particles_.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* s : Family(*this, withChildren)) {
        if (s->state_ == State::Paused) continue;
        // Remembered for Play and Simulate, which must then start a run.
        s->pausedFromStop_ = s->state_ == State::Stopped;
        s->state_ = State::Paused;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* s : Family(*this, withChildren)) s->particles_.clear();
}

void ParticleSystem::Restart(bool withChildren) {
    // Needed because Play skips systems that are already playing.
    Stop(withChildren, ParticleSystemStopBehavior::StopEmittingAndClear);
    Play(withChildren);
}

// Runs the system forward by t at once, without the simulation speed, and leaves it paused.
// Without restart it continues from the current clock and particles.
void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    for (ParticleSystem* s : Family(*this, withChildren)) {
        if (restart) {
            s->particles_.clear();
            s->Start0();
        } else if (s->state_ == State::Stopped || s->pausedFromStop_) {
            s->Start0();
        }
        s->state_ = State::Playing;
        s->pausedFromStop_ = false;
        // In steps no longer than a physics step, so a long jump ages particles smoothly.
        float left = t > 0 ? t : 0;
        // 0.05 runs as 0.02, 0.02 and 0.01. Advance may stop a finished system, which ends the
        // loop early.
        while (left > 0 && s->state_ == State::Playing) {
            float step = std::min(left, 0.02f);
            s->Advance(step);
            left -= step;
        }
        // Paused, so the frame hook leaves the result as it is until Play.
        s->state_ = State::Paused;
    }
}

// Also true during the start delay.
bool ParticleSystem::isEmitting() const { return state_ == State::Playing && emitting_; }

// Moves just the emission clock; particles are neither aged nor emitted for the time skipped.
void ParticleSystem::SetTime(float t) {
    float duration = std::max(main.duration, kMinDuration);
    // Negative and NaN times become 0.
    time_ = std::clamp(t >= 0 ? t : 0.0f, 0.0f, duration);
    burstFired_.assign(emission.bursts.size(), 0);
    for (size_t i = 0; i < emission.bursts.size(); ++i) {
        const Burst& b = emission.bursts[i];
        float interval = std::max(b.repeatInterval, kMinInterval);
        // Firings before the new time count as done, so they don't go off late: with time 0,
        // interval 0.5 and the clock at 1.2, those at 0, 0.5 and 1 give 3.
        int n = 0;
        while ((b.cycleCount <= 0 || n < b.cycleCount) && b.time + n * interval < time_) ++n;
        burstFired_[i] = n;
    }
}

// ---------------------------------------------------------------- particles in and out

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    // Fills just the places out already has, so the caller sizes it first; an empty one receives
    // nothing.
    size_t n = std::min(out.size(), particles_.size());
    std::copy(particles_.begin(), particles_.begin() + static_cast<long>(n), out.begin());
    return static_cast<int>(n);
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in, int size) {
    // A negative size means the whole list.
    size_t n = size < 0 ? in.size() : std::min(in.size(), static_cast<size_t>(size));
    size_t cap = static_cast<size_t>(std::max(main.maxParticles, 0));
    particles_.clear();
    // Dead entries are skipped and take no room under the cap.
    for (size_t i = 0; i < n && particles_.size() < cap; ++i)
        if (in[i].remainingLifetime > 0) particles_.push_back(in[i]);
}

void ParticleSystem::Emit(int count) {
    // Emit may come before the first Play, when the generator and gravity scale aren't set yet.
    if (!primed_) Prime();
    for (int i = 0; i < count; ++i) EmitOne(nullptr, 0);
}

void ParticleSystem::Emit(const EmitParams& p, int count) {
    if (!primed_) Prime();
    for (int i = 0; i < count; ++i) EmitOne(&p, 0);
}

// Creates one particle. Values set in p replace the drawn ones, and age is the time it has already
// lived by the end of the current step.
void ParticleSystem::EmitOne(const EmitParams* p, float age) {
    // When full, the particle is dropped and nothing is drawn, so reaching the cap also changes
    // the later random sequence.
    if (static_cast<int>(particles_.size()) >= main.maxParticles) return;

    // Position and direction from the shape, in the emitter's own space.
    Vector2 pos, dir{1, 0};
    // Without a shape, particles start at the emitter's origin and head along +x.
    if (shape.enabled) {
        const ShapeModule& sh = shape;
        float t = std::clamp(sh.radiusThickness, 0.0f, 1.0f);
        switch (sh.shapeType) {
            case ParticleSystemShapeType::Circle: {
                float a = rng_.Range(0.0f, std::clamp(sh.arc, 0.0f, 360.0f)) * kDegToRad;
                // The squared ratio of inner to outer radius. Thickness 0 gives 1, so r is always
                // the rim; 0.5 gives 0.25, a ring from half the radius outwards; 1 gives 0, the
                // full disc.
                float inner = (1 - t) * (1 - t);
                float r = sh.radius * std::sqrt(inner + (1 - inner) * rng_.value());  // even by area
                dir = {std::cos(a), std::sin(a)};
                pos = dir * r;
                break;
            }
            case ParticleSystemShapeType::Cone: {
                float s = rng_.Range(-1.0f, 1.0f);
                // Squeezes the distance from the axis into the outer part and keeps the side:
                // thickness 0.25 and s 0.4 give 0.75 + 0.1 = 0.85.
                float m = (1 - t) + t * std::fabs(s);
                s = s < 0 ? -m : m;
                pos = {0, sh.radius * s};
                float a = sh.angle * s * kDegToRad;  // the rim leans out by the full angle
                dir = {std::cos(a), std::sin(a)};
                break;
            }
            case ParticleSystemShapeType::Edge: pos = {0, sh.radius * rng_.Range(-1.0f, 1.0f)}; break;
            case ParticleSystemShapeType::Box:
                pos = {rng_.Range(-0.5f, 0.5f) * sh.boxSize.x, rng_.Range(-0.5f, 0.5f) * sh.boxSize.y};
                break;
        }
        // Turned first and moved second, so the shape's rotation doesn't swing its offset around
        // the origin.
        pos = Rotate(pos, sh.rotation) + Vector2(sh.position);
        dir = Rotate(dir, sh.rotation);
    }

    Particle q;
    // These draws happen even if p replaces the values below, so overriding one doesn't shift the
    // sequence for the others.
    float speed = main.startSpeed.Evaluate(rng_);
    q.startLifetime = main.startLifetime.Evaluate(rng_);
    q.startSize = main.startSize.Evaluate(rng_);
    q.rotation = main.startRotation.Evaluate(rng_);
    q.startColor = main.startColor.Evaluate(rng_);

    Vector3 localPos(pos.x, pos.y, shape.enabled ? shape.position.z : 0.0f);
    Vector3 localVel = Vector3(dir) * speed;
    bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    Transform* tr = transform();
    // In world space the emitter's transform is applied once, at birth; later moves of the emitter
    // don't touch the stored position.
    q.position = world && tr ? tr->TransformPoint(localPos) : localPos;
    q.velocity = world && tr ? tr->TransformDirection(localVel) : localVel;

    if (p) {
        // Taken as given, so the caller supplies position and velocity in the simulation space.
        if (p->position) q.position = *p->position;
        if (p->velocity) q.velocity = *p->velocity;
        if (p->startSize) q.startSize = *p->startSize;
        if (p->startColor) q.startColor = *p->startColor;
        if (p->startLifetime) q.startLifetime = *p->startLifetime;
        if (p->rotation) q.rotation = *p->rotation;
        if (p->angularVelocity) q.angularVelocity = *p->angularVelocity;
    }
    // Set after the overrides, so a lifetime from p counts.
    q.remainingLifetime = q.startLifetime;
    if (!(q.remainingLifetime > 0)) return;
    if (age > 0) Age(q, age, WorldGravityInSpace() * gravityScale_);
    // Checked again, since a short-lived particle may already have died within the step.
    if (q.remainingLifetime > 0) particles_.push_back(q);
}

// ---------------------------------------------------------------- simulation

Vector3 ParticleSystem::WorldGravityInSpace() const {
    // Local particles store velocity in the emitter's axes, so gravity is turned into them as
    // well.
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local && transform())
        return transform()->InverseTransformDirection(gravity);
    return gravity;
}

void ParticleSystem::Age(Particle& q, float dt, Vector3 g) const {
    // Velocity first, then position with the new velocity: at rest under gravity -10, a step of
    // 0.1 gives speed -1 and moves by -0.1.
    q.velocity = q.velocity + g * dt;
    q.position = q.position + q.velocity * dt;
    q.rotation += q.angularVelocity * dt;
    q.remainingLifetime -= dt;
}

void ParticleSystem::SimulateParticles(float dt) {
    if (dt <= 0 || particles_.empty()) return;
    Vector3 g = WorldGravityInSpace() * gravityScale_;
    for (auto& q : particles_) Age(q, dt, g);
    // Removed after the ageing loop, not during it; the survivors keep their order.
    std::erase_if(particles_, [](const Particle& q) { return !(q.remainingLifetime > 0); });
}

void ParticleSystem::Step(float dt) {
    // Paused systems freeze completely, particles included.
    if (state_ == State::Paused || dt <= 0) return;
    if (state_ == State::Stopped) {
        SimulateParticles(dt);
        return;
    }
    Advance(dt);
}

// Splits the step where a cycle ends: with duration 1, clock 0.9 and dt 0.3, the first pass covers
// 0.1 and a looping system spends the other 0.2 in the next cycle.
void ParticleSystem::Advance(float dt) {
    // Particles alive at the start of the step age by the whole step; new ones by the part of
    // the step after their emission time.
    SimulateParticles(dt);

    float remaining = dt;
    if (delayLeft_ > 0) {
        // The rest of the step is still used: a delay of 0.05 in a step of 0.2 leaves 0.15 for
        // emission.
        float use = std::min(delayLeft_, remaining);
        delayLeft_ -= use;
        remaining -= use;
    }
    float duration = std::max(main.duration, kMinDuration);
    while (remaining > 0 && emitting_ && delayLeft_ <= 0) {
        float t0 = time_;
        float seg = std::min(remaining, duration - t0);
        float t1 = t0 + seg;
        bool cycleEnds = t0 + remaining >= duration;
        // Set exactly, so rounding in t0 + seg can't leave the clock just short of the end.
        if (cycleEnds) t1 = duration;
        // Age of something emitted at cycle time te, at the end of the whole step.
        auto ageAt = [&](float te) { return (t1 - te) + (remaining - seg); };

        if (emission.enabled) {
            if (rate_ > 0) {
                // Carries the fraction of a particle between steps. At rate 10 a segment of 0.25
                // adds 2.5: two go out, at 0.1 and 0.2, and 0.5 is kept, so the next comes 0.05
                // into the following segment.
                double before = emitAccumulator_;
                emitAccumulator_ += static_cast<double>(rate_) * seg;
                int n = static_cast<int>(std::floor(emitAccumulator_));
                for (int k = 1; k <= n; ++k) {
                    float te = t0 + static_cast<float>((k - before) / rate_);
                    EmitOne(nullptr, std::max(0.0f, ageAt(std::min(te, t1))));
                }
                emitAccumulator_ -= n;
            }
            for (size_t i = 0; i < emission.bursts.size(); ++i) {
                const Burst& b = emission.bursts[i];
                // Bursts added during a run get counters that start at 0.
                if (i >= burstFired_.size()) burstFired_.resize(i + 1, 0);
                float interval = std::max(b.repeatInterval, kMinInterval);
                // One segment may hold several repeats of a burst.
                for (;;) {
                    int& fired = burstFired_[i];
                    if (b.cycleCount > 0 && fired >= b.cycleCount) break;
                    float bt = b.time + fired * interval;
                    // The end is excluded: a burst exactly at t1 waits for the next step, and one
                    // at or past the duration doesn't fire.
                    bool inStep = cycleEnds ? bt < duration : bt < t1;
                    if (!inStep || bt < 0) break;
                    // Counted before the probability roll, so a failed roll uses up this firing
                    // and isn't repeated next step.
                    ++fired;
                    if (b.probability < 1 && !(rng_.value() < b.probability)) continue;
                    int count = static_cast<int>(std::floor(b.count.Evaluate(rng_)));
                    // A firing time before this segment counts as its start, so the age can't
                    // exceed the time covered.
                    float age = std::max(0.0f, ageAt(std::max(bt, t0)));
                    for (int c = 0; c < count; ++c) EmitOne(nullptr, age);
                }
            }
        }

        remaining -= seg;
        time_ = t1;
        if (cycleEnds) {
            if (main.loop) {
                time_ = 0;
                ++cycle_;
                // Each cycle fires its bursts anew, while the rate's fraction carries over and
                // keeps the spacing even.
                burstFired_.assign(emission.bursts.size(), 0);
            } else {
                time_ = duration;
                // Ends the loop; the system stays Playing while its last particles age.
                emitting_ = false;
            }
        }
        if (seg <= 0 && !cycleEnds) break;  // guard against a stuck step
    }
    // A finished one-cycle system stops once its last particle is gone.
    if (!emitting_ && particles_.empty() && state_ == State::Playing) {
        // Back to Stopped, so a later Play begins a new run; it would skip a system still marked
        // Playing.
        state_ = State::Stopped;
        time_ = 0;
    }
}

}  // namespace engine
