// Carries one scene's zombie look into the next: `Save` stores the sprite, colour and shown
// flag of each listed renderer in a class-wide record, and a stage created to read applies
// the record to its own renderers.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

struct ZombieDetails {
    std::vector<engine::SpritePtr> sprites;
    std::vector<engine::Color> colors;
    std::vector<bool> enabled;
};

class ZombieStage : public engine::Component {
    ZS_COMPONENT(ZombieStage)
public:
    enum class Operation { save = 0, read = 1 };

    static inline ZombieDetails details;

    Operation action = Operation::save;
    std::vector<engine::ObjectRef<engine::SpriteRenderer>> renders;

    void Save();

    void Awake() override;
    bool CallMethod(std::string_view name, const engine::MethodArg& arg) override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace game
