// A picture shown only if it has not been shown before in the current run of the mode (a
// poster seen once). The names shown are kept for the run in the engine's preferences.
#pragma once
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"

namespace game {

class SpriteRoomOnce : public engine::Component {
    ZS_COMPONENT(SpriteRoomOnce)
public:
    enum class ModeSelectSprite { Random = 0, Everyone = 1 };

    int rotateRandom = 0;
    float slideX = 0, slideY = 0;
    bool flipX = false, flipY = false;
    bool destroy = false;
    int randomRange = 0;
    ModeSelectSprite modeSelect = ModeSelectSprite::Random;
    std::vector<engine::SpritePtr> sprites;
    engine::ObjectRef<engine::SpriteRenderer> render;

    static inline std::string showSpriteID;  // names shown in this run, each followed by "/"
    static inline const std::string separator = "/";
    static inline const char* kListKey = "SpriteRoomOnce.list_";

    static void Load(const std::string& sceneTag);
    static void Save(const std::string& sceneTag);
    static void Finish(const std::string& sceneTag);
    // Whether `name` is one of the names shown (compared whole).
    static bool WasShown(const std::string& name);

    void Start() override;
};

}  // namespace game
