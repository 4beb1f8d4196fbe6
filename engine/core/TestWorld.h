// Deterministic driver for tests and headless runs: a fresh world, a seed, and frames of a
// fixed delta time.
#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"

namespace engine {

class TestWorld {
public:
    explicit TestWorld(uint32_t seed = 1, float dt = 1.0f / 60.0f, bool render = false) : dt_(dt) {
        Engine::Get().Reset();
        Engine::Get().renderingEnabled = render;
        Random::InitState(seed);
    }
    ~TestWorld() { Engine::Get().Reset(); }
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    void Step() { Engine::Get().Frame(dt_); }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) Step();
    }
    void StepSeconds(float s) {
        int n = static_cast<int>(s / dt_ + 0.5f);
        Step(n);
    }
    void StepWith(float dt) { Engine::Get().Frame(dt); }
    float dt() const { return dt_; }
    void SetDt(float dt) { dt_ = dt; }
    bool LoadScene(const std::string& name) { return SceneManager::LoadSceneImmediate(name); }

private:
    float dt_;
};

}  // namespace engine
