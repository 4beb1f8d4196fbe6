/*
 * Takes zombies' blows on a wall until its health reaches 0, then clears the way for the player.
 * Start publishes the object through onStage and the service provider, OnStrikeZombie lowers the
 * health and prepares either a shake or the break, and Update plays the shake or, once health is
 * 0, walks the player and ends by destroying the component. The static currentHealth hands the
 * result on to the next barricade that starts.
 */
#include "game/zombies/ZombieBarricade.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AnimatorSprite.h"
#include "game/player/PlayerMove.h"

namespace game {

namespace {
// The bar's parent, so that hiding it takes everything around the bar with it; null without a bar
// or a parent, which callers test.
engine::GameObject* IndicatorObject(engine::RectTransform* bar) {
    if (!bar) return nullptr;
    engine::Transform* parent = bar->transform()->parent();
    return parent ? parent->gameObject() : nullptr;
}
}  // namespace

void ZombieBarricade::Start() {
    onStage = this;
    // Zombies reach the barricade through their services; the provider answers none once it
    // is broken or gone.
    ZombieServices::barricade = []() -> IZombieBarricade* { return ZombieBarricade::onStage.get(); };
    // Only an unset value takes the editor's health; otherwise the carried one overrides it.
    if (currentHealth < 0) currentHealth = health;
    currentHealth = engine::Mathf::Clamp(currentHealth, 0.0f, maxHealth);
    health = currentHealth;
    UpdateInidicatorHealth(health);
    if (health == 0) {
        // Broken earlier in this run: show the broken wall without a sound.
        if (engine::AudioSource* s = sourceAudio.get()) engine::Object::Destroy(s);
        // Cleared before the blow of 0 below, which then takes the broken branch without playing
        // soundBreak.
        sourceAudio = nullptr;
        if (AnimatorSprite* wall = animatorWall.get()) wall->GotoAndStop(wall->totalFrames());
        OnStrikeZombie(0);
    }
}

engine::Vector3 ZombieBarricade::BarricadePosition() { return transform()->position(); }

float ZombieBarricade::UpdateInidicatorHealth(float value) {
    // Whole percents, rounded down: 57.6 gives 0.57 and 99.5 gives 0.99, so the bar shows as soon
    // as health is below 100.
    const float f = engine::Mathf::Clamp01(std::floor(value / 100.0f * 100.0f) / 100.0f);
    engine::RectTransform* bar = indicatorHealth.get();
    if (!bar) return f;
    engine::GameObject* indicator = IndicatorObject(bar);
    if (f == 1.0f) {
        if (indicator) indicator->SetActive(false);
    } else if (!bar->gameObject()->activeInHierarchy() && indicator) {
        indicator->transform()->SetAsLastSibling();
        indicator->SetActive(true);
    }
    bar->transform()->SetLocalScale({f, 1, 1});
    // Green at full health, turning yellow as f falls: red is 1 - f, while green only drops from 1
    // to about 0.92.
    if (auto* image = bar->gameObject()->GetComponent<engine::Image>())
        image->color = engine::Color{1 - f, 0.92156863f + 0.07843137f * f, 0.015686275f * (1 - f), 1};
    return f;
}

void ZombieBarricade::OnStrikeZombie(float damage) {
    health = std::max(health - damage, 0.0f);
    // The carried value is whole while health keeps its fraction: 57.6 is carried as 58.
    currentHealth = engine::Mathf::Round(health);
    AnimatorSprite* wall = animatorWall.get();
    if (health == 0) {
        if (engine::GameObject* indicator = IndicatorObject(indicatorHealth.get())) indicator->SetActive(false);
        // From here on the provider set in Start answers null, so zombies no longer find the wall.
        if (onStage == this) onStage = nullptr;
        if (wall) {
            wall->Play();
            wall->transform()->SetLocalRotation(engine::Quaternion::identity());
        }
        if (auto* collider = gameObject()->GetComponent<engine::Collider2D>()) engine::Object::Destroy(collider);
        if (engine::AudioSource* s = sourceAudio.get(); s && soundBreak) {
            s->SetClip(soundBreak);
            s->Play();
        }
        return;
    }
    if (damage <= 0) return;
    const float f = engine::Mathf::Clamp01(UpdateInidicatorHealth(health));
    // The tilt grows with the loss: an angleBreak of 10 at 75 health gives 2.5 degrees.
    const float a = angleBreak * (1 - f);
    if (wall) {
        wall->transform()->SetLocalEulerAngles({0, 0, a});
        // The angle read back lies in [0, 360); the shake lerps from a + 1..2.5 to it, so it is
        // kept signed or a negative tilt would swing the wall through a whole turn.
        rotationWallEnd.z = engine::Mathf::DeltaAngle(0, wall->transform()->localEulerAngles().z);
    } else {
        rotationWallEnd.z = a;
    }
    rotationWallStart.z = engine::Random::Range(a + 1.0f, a + 2.5f);
    rotate = 1;
    if (engine::AudioSource* s = sourceAudio.get()) {
        const float quarterBreak = soundBreak ? soundBreak->length() * 0.25f : 0.0f;
        // Read before SetClip, so it concerns the sound that was already playing.
        const bool keepPlaying = s->isPlaying() && s->time() <= quarterBreak;
        s->SetClip(soundDamage);
        if (!keepPlaying) s->Play();
    }
}

void ZombieBarricade::Update() {
    if (health == 0) {
        PlayerMove* mover = player.get();
        // Repeats each frame until the player is no longer right of the target x; the steps below
        // then run once, since they destroy this component.
        if (mover && targetPositionX < mover->transform()->position().x) {
            mover->MoveLeft();
            return;
        }
        // Without a player to walk there is nothing to wait for.
        if (mover) mover->MoveStop();
        for (auto& b : buttonsControlls)
            if (b) b->SetActive(true);
        if (engine::RectTransform* bar = indicatorHealth.get()) engine::Object::Destroy(bar->gameObject());
        if (AnimatorSprite* wall = animatorWall.get()) engine::Object::Destroy(wall);
        engine::Object::Destroy(this);
        return;
    }
    if (rotate != 0) {
        // Falls from 1 to 0 in a quarter of a second. It is the weight of rotationWallStart, so
        // the wall comes to rest exactly at rotationWallEnd.
        rotate = std::max(rotate - 4.0f * engine::Time::deltaTime, 0.0f);
        if (AnimatorSprite* wall = animatorWall.get())
            wall->transform()->SetLocalEulerAngles(
                {0, 0, rotationWallEnd.z + (rotationWallStart.z - rotationWallEnd.z) * rotate});
    }
}

void ZombieBarricade::OnDestroy() {
    // A barricade started later may already hold onStage and must keep it.
    if (onStage == this) onStage = nullptr;
}

void ZombieBarricade::OnCloned(const engine::CloneMap& map) {
    // Without the remap the copy would go on driving the original's bar, wall and sound.
    indicatorHealth = map.Remap(indicatorHealth);
    player = map.Remap(player);
    animatorWall = map.Remap(animatorWall);
    sourceAudio = map.Remap(sourceAudio);
    for (auto& b : buttonsControlls) b = map.Remap(b);
}

}  // namespace game
