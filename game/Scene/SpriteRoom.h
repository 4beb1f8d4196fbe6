// Seeded room dressing: a wall picture, a window, a stain or a lamp chooses, when created,
// which sprite of its list it shows (or none), its mirror, a small offset and a small tilt.
// The choice comes from class-wide seeds where the look must stay: the corridor seed holds for
// a whole corridor of a run and is stored per mode, so a corridor looks the same whenever the
// player comes back to it; other seeds change with every scene.
#pragma once
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"

namespace game {

class SpriteRoom : public engine::Component {
    ZS_COMPONENT(SpriteRoom)
public:
    enum class ModeSelectSprite {
        Loop = 0,
        Corridor = 1,
        Random = 2,
        RandomScene = 3,
        StepLoop = 4,
        RandomParent = 5,
        RandomUnusedScene = 6,
        StartUnusedSprite = 7,
        RandomCorridor = 8,
        RandomGameMode = 9,
    };
    enum class ModeSpriteFlip { Render = 0, Transform = 1 };

    // ---- class-wide seeds ----
    static inline int corridor = 0;
    static inline int loopSprite = 0;
    static inline int randomScene = 0;
    static inline int gameModeRandom = 0;
    static inline std::vector<int> usedSceneSpriteId;
    static inline std::vector<std::string> lastUsedSprite;  // each name once
    static inline int startSceneLoad = -1;                  // scene-load count of the current scene
    static inline std::vector<engine::ObjectRef<SpriteRoom>> sceneObjects;

    static inline const char* kCorridorKey = "SpriteRoom.corridor_";
    static inline const char* kModeRandomKey = "SpriteRoom.modeRandom_";
    static inline const char* kUsedSpriteKey = "SpriteRoom.usedSprite_";

    int rotateRandom = 0;
    float slideX = 0, slideY = 0;
    bool flipX = false, flipY = false;
    ModeSpriteFlip flipMode = ModeSpriteFlip::Render;
    int rangeRandom = 0;
    ModeSelectSprite modeSelect = ModeSelectSprite::Loop;
    bool destroy = false;
    std::vector<engine::SpritePtr> sprites;
    engine::ObjectRef<engine::SpriteRenderer> render;

    static void Load(const std::string& sceneTag);
    static void NextCorridor(const std::string& sceneTag);
    static void Finish(const std::string& sceneTag);
    // The index rule shared with the placed props and the furniture; 0 when n is below 1.
    static int GetIndexBySelectMode(ModeSelectSprite mode, int n, engine::Transform* transform, int objectPropertyHash);
    static float GetSlide(float slide, float value);
    // Draws the seeds that are still 0 and starts a new scene's seeds when a scene was loaded.
    static void UpdateSeeds();
    // A stable number for an object: its place among its siblings and its distance from the
    // origin, the same in every run of the program.
    static int StableId(const engine::Transform* t);
    static void ResetStatics();

    int GetNumIdentical();
    int GetTransformID() const;

    void Awake() override { Choose(); }
    void Start() override { CleanUp(); }

protected:
    virtual void Choose();
    virtual void CleanUp();
    bool ShowsSprite() const;
};

// Places its object at one of several points by the dressing's index rule.
class SpriteRoomParent : public engine::Component {
    ZS_COMPONENT(SpriteRoomParent)
public:
    SpriteRoom::ModeSelectSprite modeSelect = SpriteRoom::ModeSelectSprite::Loop;
    std::vector<engine::Vector2> positions;
    void Start() override;
};

// Keeps its object only while `render` shows `sprite`.
class SpriteRoomDestroy : public engine::Component {
    ZS_COMPONENT(SpriteRoomDestroy)
public:
    engine::ObjectRef<engine::SpriteRenderer> render;
    engine::SpritePtr sprite;
    void Start() override;
    void OnCloned(const engine::CloneMap& map) override { render = map.Remap(render); }
};

// Picks the corridor's skin, offset from the run's random background skin.
class SpriteCorridor : public engine::Component {
    ZS_COMPONENT(SpriteCorridor)
public:
    static inline int selectedSkin = -1;
    std::vector<engine::SpritePtr> skins;
    void Start() override;
};

}  // namespace game
