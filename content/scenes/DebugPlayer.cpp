/*
 * Builds a room with a player and three target bodies, and plays a timed demonstration of walking,
 * shooting, reloading, switching weapons and kicking. The builder fills the director with steps,
 * each a time and an action. The director's Update runs the steps as they fall due, and most of
 * them feed scripted keys and mouse events to the same controls a person would use, while others
 * set the caption or hand over a weapon pair. While the director lives, it also answers the
 * player's kick through a static hook, which it gives back when destroyed.
 */
#include "content/scenes/DebugPlayer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/Layers.h"
#include "content/art/BodyRig.h"
#include "content/art/PlayerRig.h"
#include "content/data/weapons/WeaponCatalog.h"
#include "content/scenes/LevelControls.h"
#include "content/scenes/LevelControlsTouch.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Weapon/WeaponTargetBody.h"
#include "game/player/CameraGame.h"
#include "game/player/Player.h"
#include "game/player/PlayerMove.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::KeyCode;
using engine::ScriptedInput;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr int kLevelLayer = layer::kLevel;
constexpr int kBodiesLayer = layer::kBodies;

// Plays the script: keys and mouse presses at the places of the targets as the camera shows
// them, weapon pairs handed to the player, and a caption of what is being shown. The kick's
// hit test over the target bodies stands in for the zombies' own while this scene runs.
class DebugPlayerDirector : public engine::Component {
    ZS_COMPONENT(DebugPlayerDirector)
public:
    // One action and its time in seconds, counted from the director's first Update.
    struct Step {
        float time;
        std::function<void()> run;
    };
    std::vector<Step> steps;
    std::vector<engine::ObjectRef<game::WeaponTargetBody>> targets;
    engine::ObjectRef<engine::Text> caption;
    // Index of the first step not yet run. It only moves forward, so no step runs twice.
    size_t next = 0;
    // Negative until the first Update sets it, so time spent building the scene does not use up
    // the script.
    float start = -1;
    game::PlayerMove::StrikeTest previousStrike;
    // Counts bodies struck rather than kicks: one kick that reaches two bodies adds 2.
    int kicksLanded = 0;

    void Awake() override {
        // The hook is static and outlives the scene, and the new one captures this object. The
        // former hook is kept so that OnDestroy can put it back; otherwise a later kick would call
        // into a destroyed director.
        previousStrike = game::PlayerMove::playerStrike;
        game::PlayerMove::playerStrike = [this](engine::Transform* kicker, int maxBodies, float,
                                                const std::function<void()>& onHit) {
            return Kick(kicker, maxBodies, onHit);
        };
    }
    void OnDestroy() override {
        game::PlayerMove::playerStrike = previousStrike;
        // Keys and buttons still held by the script are let go.
        ScriptedInput::Clear();
    }
    void Update() override {
        // Unscaled time keeps the script running at its own pace whatever the game's time scale
        // is.
        if (start < 0) start = engine::Time::unscaledTime;
        const float t = engine::Time::unscaledTime - start;
        while (next < steps.size() && steps[next].time <= t) steps[next++].run();
    }

    // Strikes the targets in list order, up to maxBodies, calls onHit once for each body struck,
    // and returns whether there was one. Targets that no longer exist are passed over.
    bool Kick(engine::Transform* kicker, int maxBodies, const std::function<void()>& onHit) {
        const Vector3 p = kicker->position();
        const float facing = kicker->localScale().x < 0 ? -1.0f : 1.0f;
        int hits = 0;
        for (auto& ref : targets) {
            game::WeaponTargetBody* b = ref.get();
            if (!b || hits >= maxBodies) continue;
            // Distance along the facing direction, negative for a body behind. With the kicker at
            // x = 6.4 and a body at 7.4, facing right gives 1.0, which is within 0.2 to 1.5 and
            // lands; facing left gives -1.0 and misses.
            const float ahead = (b->transform()->position().x - p.x) * facing;
            if (ahead < 0.2f || ahead > 1.5f) continue;
            b->OnHitBullet(game::HitBullet{});  // shows the blow
            onHit();
            ++hits;
        }
        kicksLanded += hits;
        return hits > 0;
    }
};

// A flat picture of a colour ramp, stretched over `size` units.
engine::SpritePtr Ramp(const std::string& name, int w, int h, Color bottom, Color top, float ppu, Vector2 pivot,
                       uint32_t seed) {
    // The size in units is the pixel size divided by ppu: the wall's 104 by 40 pixels at 3.2 give
    // 32.5 by 12.5 units.
    auto tex = engine::Texture2D::Create(w, h, engine::TextureFormat::RGBA32, false, name);
    std::vector<engine::Color> px(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A hash of the pixel's place and the seed serves as noise, so the picture is the same
            // on every run. Unsigned arithmetic lets the products wrap without harm.
            uint32_t k = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^ seed;
            k = (k ^ (k >> 13)) * 1274126177u;
            // The low byte of the hash is mapped to a brightness offset from -0.03 to 0.03, added
            // equally to the three channels so that the hue hardly shifts.
            const float n = static_cast<float>(k & 0xFF) / 255.0f * 0.06f - 0.03f;
            // The divisor is at least 1, so a picture one row high takes the bottom colour instead
            // of dividing by zero.
            Color c = Color::Lerp(bottom, top, static_cast<float>(y) / static_cast<float>(std::max(h - 1, 1)));
            // Wall panels every 4 units.
            if (x % 13 == 0) c = Color{c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, 1};
            px[static_cast<size_t>(y * w + x)] = Color{c.r + n, c.g + n, c.b + n, 1};
        }
    tex->SetPixels(px);
    tex->SetFilterMode(engine::FilterMode::Bilinear);
    tex->Apply();
    return engine::Sprite::Create(tex, {0, 0, static_cast<float>(w), static_cast<float>(h)}, pivot, ppu);
}

void Room() {
    auto* back = GameObject::Create("Background");
    back->transform()->SetPosition({15, -0.2f, 0});
    auto* br = back->AddComponent<engine::SpriteRenderer>();
    br->SetSprite(
        Ramp("debug_player_wall", 104, 40, Color::FromHex(0x1d2226), Color::FromHex(0x0d0f12), 3.2f, {0.5f, 0.0f}, 3));
    br->SetSortingLayerName("Background");
    auto* floor = GameObject::Create("Floor");
    floor->layer = kLevelLayer;
    floor->transform()->SetPosition({15, 0, 0});
    auto* fr = floor->AddComponent<engine::SpriteRenderer>();
    fr->SetSprite(
        Ramp("debug_player_floor", 104, 5, Color::FromHex(0x17120e), Color::FromHex(0x3a3027), 3.2f, {0.5f, 1.0f}, 5));
    fr->SetSortingLayerName("Floor");
    auto* col = floor->AddComponent<engine::BoxCollider2D>();
    // Centred on x = 15, the box runs from -5 to 35, beyond both walls given to the player and the
    // camera. The offset puts its top at y = 0, where the player and the targets are placed.
    col->SetSize({40, 1});
    col->SetOffset({0, -0.5f});
    col->SetSharedMaterial(SurfaceMaterial("Concrete"));
}

// Makes a body that serves as a shooting target. Its single trigger box reaches from the feet to
// 3.2 units up, so the script's aiming heights of 1.8 to 2.8 fall inside it.
game::WeaponTargetBody* Target(const std::string& name, float x, int look) {
    BodyRig body = BuildZombieBody(nullptr, {x, 0, 0}, look);
    body.root->SetName(name);
    body.root->layer = kBodiesLayer;
    auto* col = body.root->AddComponent<engine::BoxCollider2D>();
    col->SetSize({0.7f, 3.2f});
    col->SetOffset({0, 1.6f});
    col->SetIsTrigger(true);
    col->SetSharedMaterial(SurfaceMaterial("Flesh"));
    auto* t = body.root->AddComponent<game::WeaponTargetBody>();
    // Far more than the script is meant to use up, so the targets last to the end.
    t->health = 100000;
    t->triggerList.push_back(col);
    t->keepHits = 0;
    t->materialBody = SurfaceMaterial("Flesh");
    // The torso's skin is the renderer that flashes; a rig without a torso leaves the flash unset.
    if (const BodyRig::Part* torso = body.Find(BodyPart::Torso)) t->flash = torso->skin;
    return t;
}

engine::Text* Caption(engine::RectTransform* canvas) {
    engine::RectTransform* rt = engine::CreateUIObject("Caption", canvas);
    rt->Set({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 24}, {620, 40});
    auto* t = rt->gameObject()->AddComponent<engine::Text>();
    t->fontSize = 26;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->color = Color::FromHex(0xf0e2b0, 0.95f);
    // The caption must not catch the pointer, or it could swallow a scripted press meant for the
    // aim area.
    t->raycastTarget = false;
    return t;
}

void BuildDebugPlayerScene() {
    // Weapons come first because the player's setup and the later steps ask for them by name.
    RegisterWeapons();
    // The scene's own weapons, whatever a run carried in.
    game::Player::OnExitMainMenu();
    engine::BuildScope scope;

    auto* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition({10, 4.6f, -10});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->SetBackgroundColor(Color::FromHex(0x07080a));
    auto* cg = camGo->AddComponent<game::CameraGame>();
    cg->leftWall = 0;
    cg->rightWall = 30;
    cg->width = 10;
    cg->slide = -2;

    Room();

    engine::RectTransform* canvas = engine::CreateUIObject("Canvas", static_cast<engine::Transform*>(nullptr));
    canvas->gameObject()->AddComponent<engine::Canvas>()->sortingOrder = 10;
    auto* scaler = canvas->gameObject()->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1280, 720};
    scaler->matchWidthOrHeight = 0.5f;

    auto* director = GameObject::Create("DebugPlayerDirector")->AddComponent<DebugPlayerDirector>();
    // The order matters: the steps name their targets by index, 0 for the near body, 1 for the
    // middle one and 2 for the far one.
    director->targets = {Target("Target.near", 7.4f, 0), Target("Target.mid", 10.5f, 1), Target("Target.far", 14.0f, 2)};

    PlayerSetup setup;
    setup.position = {3, 0, 0};
    setup.leftWall = 1;
    setup.rightWall = 28;
    setup.mainWeapon = "rifle";
    setup.backupWeapon = "pistol";
    setup.flashlight = true;
    PlayerRigParts rig = BuildPlayer(setup);
    BuildLevelControls(canvas, rig.player, rig.mover);
    rig.root->AddComponent<LevelControls>();
    director->caption = Caption(canvas);

    // ---- the script ----
    DebugPlayerDirector* d = director;
    game::Player* player = rig.player;
    // Each helper here returns an action to be run later. Only the pointer to the text is
    // captured, so the text must outlive the script, as string literals do.
    auto say = [d](const char* text) {
        return [d, text] {
            if (engine::Text* c = d->caption.get()) c->SetText(text);
        };
    };
    // A key stays down until its own release step, so the gap between the two is how long it is
    // held: D from 0.10 to 1.10 walks for about one second.
    auto key = [](KeyCode k, bool down) {
        return [k, down] { down ? ScriptedInput::KeyDown(k) : ScriptedInput::KeyUp(k); };
    };
    // Screen point of a spot on a target (height above its feet).
    auto at = [d](size_t target, float height) {
        // Falls back to the middle of a 1280 by 720 screen when the target or the main camera is
        // gone.
        game::WeaponTargetBody* b = target < d->targets.size() ? d->targets[target].get() : nullptr;
        engine::Camera* c = engine::Camera::main();
        if (!b || !c) return Vector2{640, 360};
        const Vector3 s = c->WorldToScreenPoint(b->transform()->position() + Vector3{0, height, 0});
        return Vector2{s.x, s.y};
    };
    auto press = [at](size_t target, float height) {
        // The point is worked out when the step runs, not when the list is built, because the
        // camera and the view of the target may have changed by then.
        return [at, target, height] { ScriptedInput::MouseDown(0, at(target, height)); };
    };
    auto drag = [at](size_t target, float height) {
        return [at, target, height] { ScriptedInput::MouseMove(at(target, height)); };
    };
    auto release = [] { ScriptedInput::MouseUp(0); };
    auto arm = [player](const char* main, const char* backup) {
        return [player, main, backup] {
            if (player) player->SelectWeapon(main, backup);
        };
    };
    // Keep the times ascending: the director stops at the first step not yet due, so a step placed
    // after a later one would wait for it. Steps that fall due in the same frame run in list
    // order; if one frame comes at 1.84 and the next at 1.88, the reload caption and the press of
    // R both run in the second.
    d->steps = {
        {0.05f, say("walk right (D)")},
        {0.10f, key(KeyCode::D, true)},
        {1.10f, key(KeyCode::D, false)},
        {1.20f, say("rifle: hold the aim area to fire")},
        {1.25f, press(1, 2.4f)},
        {1.40f, drag(1, 2.0f)},
        {1.70f, release},
        {1.85f, say("reload (R)")},
        {1.86f, key(KeyCode::R, true)},
        {1.96f, key(KeyCode::R, false)},
        {2.60f, say("switch to the pistol (Q)")},
        {2.61f, key(KeyCode::Q, true)},
        {2.71f, key(KeyCode::Q, false)},
        {3.05f, press(1, 2.8f)},
        {3.15f, release},
        {3.35f, press(2, 1.8f)},
        {3.45f, release},
        {3.65f, say("kick (Space)")},
        {3.70f, key(KeyCode::Space, true)},
        {3.80f, key(KeyCode::Space, false)},
        {4.40f, say("shotgun")},
        {4.41f, arm("shotgun", "musket")},
        {4.80f, press(1, 2.2f)},
        {4.90f, release},
        {5.15f, say("switch to the musket (Q)")},
        {5.16f, key(KeyCode::Q, true)},
        {5.26f, key(KeyCode::Q, false)},
        {5.60f, press(2, 2.6f)},
        {5.70f, release},
        {6.05f, say("bow")},
        {6.06f, arm("bow", "axe")},
        {6.45f, press(2, 2.4f)},
        {6.55f, release},
        {6.95f, say("switch to the axe (Q), strike the near body")},
        {6.96f, key(KeyCode::Q, true)},
        {7.06f, key(KeyCode::Q, false)},
        {7.35f, press(0, 2.2f)},
        {7.45f, release},
        {7.85f, say("machine gun: hold and sweep")},
        {7.86f, arm("machinegun", "rifle")},
        {8.05f, press(1, 2.6f)},
        {8.30f, drag(2, 2.0f)},
        {8.55f, release},
        {8.70f, say("walk left (A): the player turns")},
        {8.71f, key(KeyCode::A, true)},
        {9.25f, key(KeyCode::A, false)},
        {9.35f, say("walk right and kick")},
        {9.36f, key(KeyCode::D, true)},
        {9.70f, key(KeyCode::D, false)},
        {9.75f, key(KeyCode::Space, true)},
        {9.85f, key(KeyCode::Space, false)},
    };
}

}  // namespace

void RegisterDebugPlayerScene() {
    engine::SceneManager::Register("DebugPlayer", [] { BuildDebugPlayerScene(); });
}

}  // namespace content
