// The project's settings: physics layer names, which layers ignore each other, and the
// sorting layers. They belong to the game's content, which registers one function that sets
// them through the engine's own calls (`LayerMask::SetLayerName`,
// `Physics2D::IgnoreLayerCollision`, `SortingLayer::SetLayers`). The engine runs it at once and
// again each time it puts its settings back (`Physics2D::ResetSettings`).
#pragma once

namespace engine {

class ProjectSettings {
public:
    // Keeps `apply` and runs it now. A later registration replaces an earlier one.
    static void Register(void (*apply)());
    // Runs the registered function; nothing when none is registered.
    static void Apply();

private:
    static inline void (*apply_)() = nullptr;
};

}  // namespace engine
