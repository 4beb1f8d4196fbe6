// Particle emitters: a ParticleSystem simulates its live particles on the engine's Particles
// phase (after Update, before LateUpdate) with the frame's scaled time, and a
// ParticleSystemRenderer on the same object draws them as sprite quads in the sorted world pass.
//
// The emitter lies in its transform's XY plane. Directional shapes emit along the emitter's
// local +X axis (the way a z rotation of 0 points): a cone spreads `angle` degrees to either
// side of it, an edge is a line along local Y of length 2 * radius, a box emits from its area;
// a circle emits outwards from its centre. A disabled shape emits from the origin along +X.
//
// Local simulation space keeps particle positions and velocities in the emitter's space
// (position and rotation; scale only affects drawing), so particles move with the emitter;
// world space leaves them where they were emitted. GetParticles and SetParticles use the
// system's simulation space. Random draws come from a private generator seeded from
// engine::Random at each start (or from `randomSeed`), so particles never disturb the game's
// own random sequence.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/math/Vector.h"
#include "engine/particles/Gradient.h"

namespace engine {

class Engine;
class GameObject;

// A float that is a constant or a random value between two constants.
struct MinMaxFloat {
    enum class Mode { Constant, TwoConstants };
    Mode mode = Mode::Constant;
    float constantMin = 0;
    float constantMax = 0;
    MinMaxFloat() = default;
    MinMaxFloat(float c) : mode(Mode::Constant), constantMin(c), constantMax(c) {}
    MinMaxFloat(float a, float b) : mode(Mode::TwoConstants), constantMin(a), constantMax(b) {}
    float constant() const { return constantMax; }
    float Evaluate(RandomGenerator& rng) const {
        return mode == Mode::Constant ? constantMax : rng.Range(constantMin, constantMax);
    }
};

// A colour that is a constant or a random blend between two colours.
struct MinMaxColor {
    enum class Mode { Color, TwoColors };
    Mode mode = Mode::Color;
    engine::Color colorMin = engine::Color::white();
    engine::Color colorMax = engine::Color::white();
    MinMaxColor() = default;
    MinMaxColor(engine::Color c) : mode(Mode::Color), colorMin(c), colorMax(c) {}
    MinMaxColor(engine::Color a, engine::Color b) : mode(Mode::TwoColors), colorMin(a), colorMax(b) {}
    engine::Color color() const { return colorMax; }
    engine::Color Evaluate(RandomGenerator& rng) const {
        return mode == Mode::Color ? colorMax : engine::Color::Lerp(colorMin, colorMax, rng.value());
    }
};

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemShapeType { Circle, Cone, Box, Edge };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component {
    ZS_COMPONENT(ParticleSystem)
public:
    // One live particle. Position and velocity are in the system's simulation space; sizes in
    // world units; rotation in degrees about z.
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float startSize = 1;
        Color startColor = Color::white();
        float startLifetime = 1;
        float remainingLifetime = 1;  // a particle whose remaining life reaches 0 goes
        float rotation = 0;
        float angularVelocity = 0;  // degrees per second

        // Size and colour now, with the size and colour over lifetime applied.
        float GetCurrentSize(const ParticleSystem& system) const;
        Color GetCurrentColor(const ParticleSystem& system) const;
    };

    struct MainModule {
        float duration = 5;  // seconds of one emission cycle
        bool loop = true;
        MinMaxFloat startDelay = 0;  // seconds before the first cycle, drawn at each start
        MinMaxFloat startLifetime = 5;
        MinMaxFloat startSpeed = 5;
        MinMaxFloat startSize = 1;
        MinMaxFloat startRotation = 0;  // degrees
        MinMaxColor startColor;
        MinMaxFloat gravityModifier = 0;  // times ParticleSystem::gravity, drawn at each start
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1;
        bool useUnscaledTime = false;
        int maxParticles = 1000;
        bool playOnAwake = true;
    };

    struct Burst {
        float time = 0;          // seconds into the cycle
        MinMaxFloat count = 30;  // drawn for each firing, rounded down
        int cycleCount = 1;      // firings per emission cycle (0 = every interval)
        float repeatInterval = 0.01f;
        float probability = 1;  // chance that a firing emits
        Burst() = default;
        Burst(float t, MinMaxFloat c, int cycles = 1, float interval = 0.01f)
            : time(t), count(c), cycleCount(cycles), repeatInterval(interval) {}
    };

    struct EmissionModule {
        bool enabled = true;
        MinMaxFloat rateOverTime = 10;  // particles per second, drawn at each start
        std::vector<Burst> bursts;
    };

    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1;
        float radiusThickness = 1;  // 0 emits from the rim only, 1 from the whole radius
        float angle = 25;           // cone half-angle in degrees
        float arc = 360;            // circle: degrees from local +X, counterclockwise
        Vector2 boxSize{1, 1};      // box: full width and height
        Vector3 position;           // offset of the shape in the emitter's space
        float rotation = 0;         // z rotation of the shape in degrees
    };

    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color;  // multiplies the start colour, over normalized age 0..1
    };

    struct SizeOverLifetimeModule {
        bool enabled = false;
        AnimationCurve size = AnimationCurve::Constant(0, 1, 1);  // times start size, age 0..1
    };

    // Overrides for Emit(params, count); unset fields come from the modules and the shape.
    struct EmitParams {
        std::optional<Vector3> position;  // simulation space; the shape is not applied then
        std::optional<Vector3> velocity;
        std::optional<float> startSize;
        std::optional<Color> startColor;
        std::optional<float> startLifetime;
        std::optional<float> rotation;
        std::optional<float> angularVelocity;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    bool useAutoRandomSeed = true;
    uint32_t randomSeed = 0;

    // World gravity that gravityModifier scales.
    static inline Vector3 gravity{0, -9.81f, 0};

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& o);
    ~ParticleSystem() override;

    // Playing control. `withChildren` also acts on every particle system below this object.
    // Play starts a stopped system from time 0 (after its start delay) or resumes a paused one.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Stop, clear and play again from time 0.
    void Restart(bool withChildren = true);
    // Advances by `t` seconds at once and leaves the system paused; with `restart` it first
    // clears and rewinds to time 0 (so Simulate(0, true, true) then Play() replays from the start).
    void Simulate(float t, bool withChildren = true, bool restart = true);

    // Emits `count` particles now from the shape with the modules' start values.
    void Emit(int count);
    void Emit(const EmitParams& params, int count);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped && particles_.empty(); }
    bool isEmitting() const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return time_; }
    void SetTime(float t);

    // Copies up to out.size() live particles (oldest first) into `out`; returns how many.
    int GetParticles(std::vector<Particle>& out) const;
    // Replaces the live particles by the first `size` entries (all when size < 0), at most
    // maxParticles; entries whose remaining life is 0 or less are dropped.
    void SetParticles(const std::vector<Particle>& in, int size = -1);
    const std::vector<Particle>& particles() const { return particles_; }

    // One simulation step of `dt` seconds (the engine calls this every frame).
    void Step(float dt);

    // Every enabled system on an active object, in creation order.
    static const std::vector<ParticleSystem*>& enabledSystems();
    static void Install(Engine& e);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    // This system and, with children, the ones below it: a list lent for the call in
    // progress (nested calls get their own), so that controlling a system does not allocate.
    class Family {
    public:
        Family(ParticleSystem& self, bool withChildren);
        ~Family();
        Family(const Family&) = delete;
        Family& operator=(const Family&) = delete;
        auto begin() const { return list_.begin(); }
        auto end() const { return list_.end(); }

    private:
        std::vector<ParticleSystem*> list_;
    };
    void Prime();   // seeds the generator and draws the per-start values
    void Start0();  // rewinds to time 0 with fresh random draws
    void Advance(float dt);
    void EmitOne(const EmitParams* p, float age);
    void Age(Particle& q, float dt, Vector3 g) const;
    void SimulateParticles(float dt);
    Vector3 WorldGravityInSpace() const;

    State state_ = State::Stopped;
    bool pausedFromStop_ = false;  // Play after such a pause starts from time 0
    bool primed_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float delayLeft_ = 0;
    float rate_ = 0;
    float gravityScale_ = 0;
    double emitAccumulator_ = 0;
    int cycle_ = 0;                // completed cycles since the start
    std::vector<int> burstFired_;  // firings done in this cycle, per burst
    std::vector<Particle> particles_;
    RandomGenerator rng_{1};
    bool registered_ = false;
};

// Adds a ParticleSystem and, when the object has none, a ParticleSystemRenderer to draw it.
ParticleSystem* AddParticleSystem(GameObject* g);

}  // namespace engine
