/*
 * Fills the player's two weapon slots and changes which weapon is in hand. The longest
 * SelectWeapon resolves two ids in stages (children, templates, scene fall-backs), hides
 * everything, applies ammunition and silencers, and ends in SelectWeapon(WeaponHandBase*). That
 * overload sets speed, profit, visibility and buttons, starts the arm swing and reports the
 * change; SwitchWeapon and the Take methods use it directly. Both slots may hold the same object,
 * so several steps compare them before handling the second.
 */
#include "game/player/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/Weapon/Musket.h"
#include "game/Weapon/WeaponSilencer.h"
#include "game/Weapon/WeaponTemplates.h"
#include "game/core/AnimatorCurve.h"
#include "game/player/CameraGame.h"
#include "game/player/PlayerSkinSwitcher.h"

namespace game {

using engine::Mathf;

// ---------------------------------------------------------------- weapon slots

void Player::SelectWeapon(const std::string& idMain_, const std::string& idBackup_, const WeaponSceneState* mainPatrons,
                          const WeaponSceneState* backupPatrons, const WeaponSilencerUI& mainSilencer,
                          const WeaponSilencerUI& backSilencer, const std::string& idSelect) {
    // Working copies: an id is emptied once a child matches it, so the first of several children
    // with the same name wins. With equal ids, one child fills both slots.
    std::string idMain = idMain_, idBackup = idBackup_;
    // The editor's weapons, the fall-back for ids that name nothing.
    WeaponHandBase* editorMain = mainWeapon.get();
    WeaponHandBase* editorBackup = backupWeapon.get();
    const std::string loadMainId = idMain, loadBackupId = idBackup;

    // Weapons already under the player.
    sceneWeapons.clear();
    for (WeaponHandBase* w : GetComponentsInChildren<WeaponHandBase>(true)) sceneWeapons.emplace_back(w);
    bool mainFound = false, backupFound = false;
    for (auto& ref : sceneWeapons) {
        WeaponHandBase* w = ref.get();
        if (!w) continue;
        const std::string& n = w->gameObject()->name();
        if (!idMain.empty() && n == idMain) {
            mainWeapon = w;
            idMain.clear();
            mainFound = true;
        }
        if (!idBackup.empty() && n == idBackup) {
            backupWeapon = w;
            idBackup.clear();
            backupFound = true;
        }
    }

    auto load = [this](const std::string& id) -> WeaponHandBase* {
        // An unknown id yields null here, which sends the slot to the fall-backs below.
        if (id.empty() || !WeaponTemplates::HasWeapon(id)) return nullptr;
        engine::Transform* parent = hands ? hands : transform();
        WeaponHandBase* w = WeaponTemplates::InstantiateWeapon(id, parent);
        if (!w) return nullptr;
        // While snake is set, the value shrinks by twice the absolute z offset and stops at 0: 10
        // with z = -3 becomes 4, with z = -6 it becomes 0. Weapons already under the player are
        // not adjusted here.
        if (CameraGame::snake) w->shotDirection = std::max(0.0f, w->shotDirection - std::fabs(2.0f * w->cameraSnake.z));
        if (engine::SpriteRenderer* spare = w->renderInSpare) {
            if (spare->transform()->IsChildOf(w->transform())) {
                // Built inside the weapon's tree: it hangs on the body instead.
                if (body) spare->transform()->SetParent(body, false);
            } else if (body) {
                // The spare renderer lies outside the weapon's tree, so a copy goes on the body
                // and the reference is redirected. Hiding it later then affects the copy and not
                // the source object.
                engine::GameObject* copy = engine::Instantiate(spare->gameObject(), body);
                w->renderInSpare = copy ? copy->GetComponent<engine::SpriteRenderer>() : nullptr;
            }
            // The instance ID serves as a name that tells the spare renderers of different weapons
            // apart.
            if (w->renderInSpare)
                w->renderInSpare->gameObject()->SetName(std::to_string(w->renderInSpare->GetInstanceID()));
        }
        sceneWeapons.emplace_back(w);
        return w;
    };

    // A main id not found is loaded from the templates.
    if (!mainFound && !idMain.empty()) {
        if (WeaponHandBase* w = load(idMain)) {
            mainWeapon = w;
            mainFound = true;
        }
    }
    // A backup id not found: the main weapon again, or loaded.
    if (!backupFound && !idBackup.empty()) {
        // Equal ids share the main slot's object, so the template is not instantiated a second
        // time.
        if (idBackup == loadMainId && mainWeapon) {
            backupWeapon = mainWeapon;
            backupFound = true;
        } else if (WeaponHandBase* w = load(idBackup)) {
            backupWeapon = w;
            backupFound = true;
        }
    }
    // An id naming no weapon (an old or edited save) falls back to the scene's own weapons.
    const bool mainFallback = !mainFound;
    // The weapon assigned in the scene comes first, then the first live entry of sceneWeapons. If
    // there is neither, the slot stays empty and the steps below skip it.
    if (mainFallback) {
        mainWeapon = editorMain;
        if (!mainWeapon)
            for (auto& ref : sceneWeapons)
                if (ref) {
                    mainWeapon = ref.get();
                    break;
                }
    }
    // Prefers a weapon different from the main one, and shares the main one as a last resort. A
    // player with a single weapon therefore has it in both slots.
    if (!backupFound) {
        backupWeapon = editorBackup && editorBackup != mainWeapon.get() ? editorBackup : nullptr;
        if (!backupWeapon)
            for (auto& ref : sceneWeapons)
                if (ref && ref.get() != mainWeapon.get()) {
                    backupWeapon = ref.get();
                    break;
                }
        if (!backupWeapon) backupWeapon = mainWeapon;
    }

    // Everything hidden; clips reskinned.
    for (auto& ref : sceneWeapons) {
        // Hiding comes before the final selection, which turns on just the weapon in hand.
        WeaponHandBase* w = ref.get();
        if (!w) continue;
        w->OnWeaponSwitch(false);
        if (w->renderInSpare) w->renderInSpare->gameObject()->SetActive(false);
    }
    if (mainWeapon) PlayerSkinSwitcher::SpriteUpdate(mainWeapon->animationClip.get());
    if (backupWeapon && backupWeapon != mainWeapon) PlayerSkinSwitcher::SpriteUpdate(backupWeapon->animationClip.get());

    // Carried ammunition, only for the weapons it was carried for.
    if (mainPatrons && mainWeapon && !mainFallback) mainPatrons->OnSelectWeapon(mainWeapon.get());
    if (backupPatrons && backupWeapon && backupFound) backupPatrons->OnSelectWeapon(backupWeapon.get());

    // Silencers.
    auto mount = [this](WeaponHandBase* w, const WeaponSilencerUI& data) {
        if (!w) return;
        silencerMod = w->GetComponent<WeaponSilencerMod>();
        // An empty record still reaches SkinUpdate, with a null template.
        if (silencerMod) silencerMod->SkinUpdate(data.silencer.get(), data.usedShots());
    };
    mount(mainWeapon.get(), mainSilencer);
    // A shared weapon keeps the main record; a second mount would overwrite it with the backup's.
    if (backupWeapon != mainWeapon) mount(backupWeapon.get(), backSilencer);

    // The weapon in hand.
    if (backupWeapon && !idSelect.empty() && idSelect == backupWeapon->gameObject()->name())
        SelectWeapon(backupWeapon.get());
    else SelectWeapon(mainWeapon.get());
}

void Player::SelectWeapon(const std::string& idMain, const std::string& idBackup,
                          const CartridgeList& mainMagazinePattern, const CartridgeList& backupMagazinePattern,
                          const WeaponSilencerUI& mainSilencer, const WeaponSilencerUI& backSilencer) {
    WeaponSceneState m, b;
    m.Update(mainMagazinePattern);
    b.Update(backupMagazinePattern);
    // Read before the selection below replaces currentWeapon. If the name is that of the new
    // backup, the backup stays in hand; otherwise the main weapon is taken.
    const std::string inHand = currentWeapon ? currentWeapon->gameObject()->name() : std::string();
    SelectWeapon(idMain, idBackup, &m, &b, mainSilencer, backSilencer, inHand);
}

// Null states leave the weapons' ammunition as it is, and the empty selection id puts the main
// weapon in hand.
void Player::SelectWeapon(const std::string& idMain, const std::string& idBackup) {
    SelectWeapon(idMain, idBackup, nullptr, nullptr, WeaponSilencerUI{}, WeaponSilencerUI{}, std::string());
}

void Player::SelectWeapon(WeaponHandBase* weapon) {
    // An empty slot changes nothing: the previous weapon stays in hand and no event is sent.
    if (!weapon) return;
    // The weapon in hand, its walk speed and its money per hit.
    if (animator) animator->SetFloat("scaleFlastMove", weapon->playerScaleMove);
    currentWeapon = weapon;
    // Compared by object name. A weapon shared by both slots counts as main and earns mainProfit.
    const bool isMain = mainWeapon && weapon->gameObject()->name() == mainWeapon->gameObject()->name();
    currentProfit = isMain ? mainProfit : backupProfit;

    // Only the weapon in hand shows.
    WeaponHandBase* other = weapon == mainWeapon.get() ? backupWeapon.get() : mainWeapon.get();
    // The second test keeps a shared weapon from being switched off as its own counterpart.
    if (other && other != weapon) other->OnWeaponSwitch(false);
    weapon->OnWeaponSwitch(true);
    if (buttonMainWeapon && buttonAddonWeapon) {
        // Each button shows only while its own weapon is inactive, so with the main weapon out
        // just the addon button is offered. This reads the active state and must stay after the
        // OnWeaponSwitch calls.
        buttonMainWeapon->gameObject()->SetActive(!(mainWeapon && mainWeapon->gameObject()->activeSelf()));
        buttonAddonWeapon->gameObject()->SetActive(!(backupWeapon && backupWeapon->gameObject()->activeSelf()));
    }

    // The arm swings unless this is the scene's first selection.
    if (weaponSwitch != 0) SwitchSwing(weapon);

    // The switch is kept and reported.
    weaponSwitch = weapon->GetInstanceID();
    onSwitchWeapon.Invoke(weapon);
}

// Gives the label's length in seconds, held between 0.2 and 0.35 so the arm move is neither abrupt
// nor slow. A label from frame 10 to 19 at 30 frames per second gives 0.3; one spanning 15 frames
// gives 0.5, cut to 0.35. Without a usable clip the result is 0.2.
float Player::ClipLabelSeconds(WeaponHandBase* weapon, const char* label) const {
    const AnimationCurveClip* clip = weapon->animationClip.get();
    if (!clip || clip->frameRate <= 0.0f) return 0.2f;
    const float frames = static_cast<float>(clip->GetLastFrame(label) - clip->GetStartFrame(label));
    return Mathf::Clamp(frames / clip->frameRate, 0.2f, 0.35f);
}

// Chooses the arm move by how far the reload has got. The first matching branch wins, so their
// order matters, and a reload that matches none starts no move.
void Player::SwitchSwing(WeaponHandBase* weapon) {
    const float r = static_cast<float>(engine::Random::Range(7, 15));
    if (!weapon->isReloading()) {
        PlayAngleWeaponMove(-80, r, 0.35f);
        return;
    }
    AnimatorCurve* anim = weapon->animator;
    const AnimationCurveClip* clip = weapon->animationClip.get();
    const int frame = anim ? anim->frameTimeline() - 1 : 0;
    // Without a clip this is false for each label, which leaves only the last branch, the one that
    // goes by animation name.
    auto label = [&](const char* name) { return clip && clip->HasKeyframeByFrame(name, frame); };
    auto stop = [&] {
        if (anim) anim->Stop();
    };
    using W = WeaponHandBase;
    if (label(W::labelReloadEnable)) {
        PlayAngleWeaponMove(0, 0, 0.3f);
    } else if (label(W::labelMagazineMove)) {
        PlayAngleWeaponMove(-70, 0, ClipLabelSeconds(weapon, W::labelMagazineMove));
    } else if (label(W::labelMagazineReplace)) {
        PlayAngleWeaponMove(-60, 0, ClipLabelSeconds(weapon, W::labelMagazineReplace));
        // The animator is stopped in this branch and in the labelMagazineNew one; the others let
        // it run on.
        stop();
    } else if (clip && clip->HasKeyframe(W::labelMagazineReplace) &&
               frame > clip->GetLastFrame(W::labelMagazineReplace) && label(W::labelReload)) {
        // The magazine is already replaced but the reload label still runs: with the replacement
        // ending at frame 40, frame 45 lands here.
        PlayAngleWeaponMove(-70, r, 0.35f);
    } else if (clip && clip->HasKeyframe(W::labelMagazineEmpty) && frame < clip->GetStartFrame(W::labelMagazineEmpty)) {
        // Takes every remaining frame before the label begins, for example frame 5 when it starts
        // at 12. A clip with this label therefore reaches the branches below only from that start
        // on.
        PlayAngleWeaponMove(-80, 0, 0.35f);
    } else if (label(W::labelMagazineEmpty)) {
        PlayAngleWeaponMove(-70, 0, ClipLabelSeconds(weapon, W::labelMagazineEmpty));
    } else if (label(W::labelMagazineNew)) {
        PlayAngleWeaponMove(-60, 0, ClipLabelSeconds(weapon, W::labelMagazineNew));
        stop();
    } else if (clip && clip->HasKeyframe(W::labelMagazineNew) && frame > clip->GetLastFrame(W::labelMagazineNew) &&
               label(W::labelReloadEmpty)) {
        PlayAngleWeaponMove(-70, r, 0.35f);
    } else if (label(W::labelShotgunReload)) {
        PlayAngleWeaponMove(-70, 0, 0.25f);
    } else if (label(W::labelAddBullet)) {
        PlayAngleWeaponMove(-60, 0, 0.2f);
    } else if (label(W::labelBolt)) {
        PlayAngleWeaponMove(-60, r, 0.25f);
    } else if (label(W::labelComplete)) {
        PlayAngleWeaponMove(-60, r, 0.35f);
    } else if (anim && anim->currentAnimation == W::labelReload) {
        // The frame matched none of the cases above, but the reload animation is still the current
        // one.
        PlayAngleWeaponMove(-70, r, 0.25f);
    }
}

// Compares names, and takes the main weapon when nothing is in hand. With an empty backup slot the
// call has no effect.
void Player::SwitchWeapon() {
    WeaponHandBase* inHand = currentWeapon.get();
    if (inHand && mainWeapon && inHand->gameObject()->name() == mainWeapon->gameObject()->name())
        SelectWeapon(backupWeapon.get());
    else SelectWeapon(mainWeapon.get());
}

// Taking the weapon already in hand is not filtered out: the swing and the switch event run again.
void Player::TakeMainWeapon() { SelectWeapon(mainWeapon.get()); }
void Player::TakeAdditWeapon() { SelectWeapon(backupWeapon.get()); }

// Null when the slot is empty or holds another kind of weapon, so callers must test the result.
Musket* Player::mainMusket() const { return dynamic_cast<Musket*>(mainWeapon.get()); }
Musket* Player::backupMusket() const { return dynamic_cast<Musket*>(backupWeapon.get()); }

}  // namespace game
