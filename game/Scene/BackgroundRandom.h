// A background that takes one of its skins at random once per run: the camera's background
// colour and replacement sprites, position by position. The choice is kept in the save store
// under the background's ID until the run ends.
#pragma once
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

struct SkinBackgroundRandom {
    std::string name;
    engine::Color colorCamera = engine::Color::black();
    std::vector<engine::SpritePtr> sprites;
};

class BackgroundRandom : public engine::Component {
    ZS_COMPONENT(BackgroundRandom)
public:
    static inline int selectedSkin = -1;
    static inline std::string lastID;
    // Every ID that chose a skin in this process, each once, so a run's end forgets them all.
    static inline std::vector<std::string> chosenIDs;

    std::string ID;
    std::vector<engine::SpritePtr> currentSprite;
    std::vector<SkinBackgroundRandom> skins;
    std::vector<engine::ObjectRef<engine::SpriteRenderer>> renders;

    static std::string Key(const std::string& id) { return id + ".selectedSkin"; }
    static void ResetSkin();

    void Start() override;
};

}  // namespace game
