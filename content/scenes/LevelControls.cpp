/*
 * Polls the keyboard each frame and turns it into calls on the Player and PlayerMove of the same
 * object. Walking follows held keys and is sent on change, while kick, reload, switch and use fire
 * on the press.
 */
#include "content/scenes/LevelControls.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/time/Time.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/player/Player.h"
#include "game/player/PlayerMove.h"

namespace content {

using engine::Input;
using engine::KeyCode;

void LevelControls::Update() {
    if (engine::Time::timeScale == 0) return;
    auto* player = GetComponent<game::Player>();
    auto* mover = GetComponent<game::PlayerMove>();
    if (!player || !mover || player->isDead) return;
    const bool left = Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::LeftArrow);
    const bool right = Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::RightArrow);
    // Opposite keys cancel: holding A gives -1, and adding D makes both true, so want becomes 0.
    const int want = left == right ? 0 : (left ? -1 : 1);
    // Calling only on a change keeps an idle keyboard from sending MoveStop every frame, which
    // would cut off walking started through the mover elsewhere.
    if (want != walking_) {
        if (want < 0) mover->MoveLeft();
        else if (want > 0) mover->MoveRight();
        else mover->MoveStop();
        walking_ = want;
    }
    if (Input::GetKeyDown(KeyCode::Space)) mover->PlayStrikeLeg();
    if (Input::GetKeyDown(KeyCode::R))
        if (game::WeaponHandBase* w = player->currentWeapon.get()) w->Reload();
    if (Input::GetKeyDown(KeyCode::Q) || Input::GetKeyDown(KeyCode::Tab)) player->SwitchWeapon();
    // E uses the door or exit in reach, as the use button does.
    if (Input::GetKeyDown(KeyCode::E))
        if (engine::Button* use = player->buttonUse.get(); use && use->gameObject()->activeInHierarchy())
            use->onClick.Invoke();
}

}  // namespace content
