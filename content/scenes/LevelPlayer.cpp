#include "content/scenes/LevelPlayer.h"

#include "content/art/LevelArt.h"
#include "content/art/UIArt.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Highscores/SendHighscores.h"
#include "game/MainMenu/GamePause.h"
#include "game/UI/TouchButton.h"
#include "game/UI/TouchButtonPointer.h"
#include "game/player/Player.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerServices.h"
#include "game/zombies/ZombieInHome.h"
#include "game/zombies/ZombieServices.h"

namespace content {

using namespace engine;

namespace {

Transform* Part(const char* name, Transform* parent, Vector3 local, const SpritePtr& sprite, int order) {
    auto* g = GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(local);
    if (sprite) {
        auto* r = g->AddComponent<SpriteRenderer>();
        r->SetSprite(sprite);
        r->SetSortingLayerName("Player");
        r->SetSortingOrder(order);
    }
    return g->transform();
}

RectTransform* Control(const char* name, RectTransform* canvas, Vector2 anchor, Vector2 pos, Vector2 size,
                       const char* label) {
    RectTransform* rt = CreateUIObject(name, canvas);
    rt->Set(anchor, anchor, {0.5f, 0.5f}, pos, size);
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->SetSprite(uiart::Button());
    img->type = Image::Type::Sliced;
    img->color = Color::FromHex(0x30363a, 0.55f);
    RectTransform* t = CreateUIObject("Label", rt);
    t->Stretch();
    auto* text = t->gameObject()->AddComponent<Text>();
    text->SetText(label);
    text->fontSize = 22;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color::FromHex(0xd8d2c4, 0.8f);
    text->raycastTarget = false;
    return rt;
}

// What the zombies ask of the level's player.
class LevelZombiePlayer : public Component, public game::IZombiePlayer {
    ZS_COMPONENT(LevelZombiePlayer)
public:
    game::Player* Get() const { return GetComponent<game::Player>(); }
    Transform* PlayerTransform() override { return transform(); }
    bool PlayerIsDead() override { return !Get() || Get()->isDead; }
    Transform* PlayerHands() override { return Get() ? Get()->hands : nullptr; }
    Animator* PlayerAnimator() override { return Get() ? Get()->animator.get() : nullptr; }
    void StrikeZombie(float damage) override {
        if (auto* p = Get()) p->StrikeZombie(damage);
    }
    void ZombieBeginEath() override {
        if (auto* p = Get()) p->ZombieBeginEath();
    }
    float AddScoresHits(float share, float budget) override { return Get() ? Get()->AddScoresHits(share, budget) : budget; }
    float AddMoneyHits(float damage, float budget) override { return Get() ? Get()->AddMoneyHits(damage, budget) : budget; }
    void AddDamageHits(float damage, float health) override {
        if (auto* p = Get()) p->AddDamageHits(damage, health);
    }
    void Awake() override {
        ObjectRef<LevelZombiePlayer> self(this);
        game::ZombieServices::player = [self]() -> game::IZombiePlayer* { return self.get(); };
    }
    void OnDestroy() override {
        // Only our own provider goes: a later player may have put its own.
        if (game::ZombieServices::Player() == nullptr || game::ZombieServices::Player() == this)
            game::ZombieServices::player = nullptr;
    }
};

}  // namespace

void LinkLevelPlayer(game::Player* player) {
    if (!player) return;
    if (!player->GetComponent<LevelZombiePlayer>()) player->gameObject()->AddComponent<LevelZombiePlayer>();
    game::PlayerMove::playerStrike = [](Transform* kicker, int maxBodies, float idStrike, const std::function<void()>& onHit) {
        return game::ZombieInHome::PlayerStrike(kicker, maxBodies, idStrike, onHit);
    };
    game::PlayerServices::addBonus = [](bool bad, int code, int remove) { game::SendHighscores::AddBonus(bad, code, remove); };
    game::PlayerServices::updatePlayerResult = [](const std::string& name, float value, bool toAdded) {
        game::SendHighscores::UpdatePlayerResult(name, value, toAdded);
    };
    game::PlayerServices::destroyPause = [] {
        if (game::GamePause* p = game::GamePause::current()) Object::Destroy(p->gameObject());
    };
}

LevelPlayerRig BuildLevelPlayer(Vector3 position, float leftWall, float rightWall, RectTransform* canvas) {
    LevelPlayerRig rig;
    const LevelPlayerArt& art = GetLevelPlayerArt();
    rig.root = GameObject::Create("Player");
    rig.root->layer = 11;
    rig.root->tag = "Player";
    rig.root->transform()->SetPosition(position);
    rig.root->AddComponent<AudioSource>();
    Part("Legs", rig.root->transform(), {0, 0, 0}, art.legs, 0);
    Transform* body = Part("Body", rig.root->transform(), {0, 1.45f, 0}, art.torso, 1);
    Transform* head = Part("Head", rig.root->transform(), {0.02f, 2.5f, 0}, art.head, 2);
    Transform* hands = Part("Hands", rig.root->transform(), {0.05f, 2.25f, 0}, nullptr, 0);
    Part("Arm", hands, {0, 0, 0}, art.arm, 4);

    rig.mover = rig.root->AddComponent<game::PlayerMove>();
    rig.mover->leftWall = leftWall + 0.5f;
    rig.mover->rightWall = rightWall - 0.5f;
    rig.player = rig.root->AddComponent<game::Player>();
    rig.player->head = head;
    rig.player->body = body;
    rig.player->hands = hands;
    LinkLevelPlayer(rig.player);

    if (canvas) {
        // The aim and fire area covers the view behind the buttons.
        RectTransform* aim = CreateUIObject("AimShot", canvas);
        aim->Stretch();
        aim->transform()->SetAsFirstSibling();
        aim->gameObject()->AddComponent<Image>()->color = Color{0, 0, 0, 0};
        rig.player->buttonAimShot = aim->gameObject()->AddComponent<game::TouchButton>();

        auto pointer = [](RectTransform* rt) {
            auto* b = rt->gameObject()->AddComponent<game::TouchButtonPointer>();
            b->image = rt->GetComponent<Image>();
            b->normalColor = Color::FromHex(0x30363a, 0.55f);
            b->pressedColor = Color::FromHex(0x6a7478, 0.75f);
            return b;
        };
        rig.mover->buttonMoveLeft = pointer(Control("MoveLeft", canvas, {0, 0}, {80, 70}, {110, 90}, "<"));
        rig.mover->buttonMoveRight = pointer(Control("MoveRight", canvas, {0, 0}, {205, 70}, {110, 90}, ">"));
        rig.mover->buttonStrikeLeg = pointer(Control("Kick", canvas, {1, 0}, {-80, 70}, {120, 90}, "Kick"));
        rig.player->buttonReload = Control("Reload", canvas, {1, 0}, {-215, 70}, {120, 90}, "R")->gameObject()->AddComponent<Button>();
        rig.player->buttonMainWeapon =
            Control("MainWeapon", canvas, {1, 0}, {-350, 70}, {120, 90}, "1")->gameObject()->AddComponent<Button>();
        rig.player->buttonAddonWeapon =
            Control("BackupWeapon", canvas, {1, 0}, {-350, 70}, {120, 90}, "2")->gameObject()->AddComponent<Button>();
    }
    return rig;
}

}  // namespace content
