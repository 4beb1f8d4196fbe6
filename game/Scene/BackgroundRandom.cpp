/*
 * Start settles one skin per ID, applies it to the camera and the child sprites, saves its number
 * and removes the component, while ResetSkin wipes the saved numbers so that the next Start draws
 * afresh.
 */
#include "game/Scene/BackgroundRandom.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "game/core/PrefsFile.h"

namespace game {

void BackgroundRandom::ResetSkin() {
    selectedSkin = -1;
    if (!lastID.empty() && std::find(chosenIDs.begin(), chosenIDs.end(), lastID) == chosenIDs.end())
        chosenIDs.push_back(lastID);
    for (const std::string& id : chosenIDs) PrefsFile::DeleteKey(Key(id));
    chosenIDs.clear();
}

void BackgroundRandom::Start() {
    lastID = ID;
    if (std::find(chosenIDs.begin(), chosenIDs.end(), ID) == chosenIDs.end()) chosenIDs.push_back(ID);
    const int count = static_cast<int>(skins.size());
    // The value count stands for the untouched look: with 3 skins the draw gives 0 to 3, and 3
    // changes nothing. The draw is used only when no number is stored.
    const int drawn = engine::Random::Range(0, count + 1);
    // A stored value outside 0..count (an older or damaged save) is clamped into it.
    selectedSkin = std::clamp(PrefsFile::GetInt(Key(ID), drawn), 0, count);
    if (selectedSkin != count) {
        const SkinBackgroundRandom& skin = skins[static_cast<size_t>(selectedSkin)];
        if (engine::Camera* cam = engine::Camera::main()) cam->SetBackgroundColor(skin.colorCamera);
        renders.clear();
        for (engine::SpriteRenderer* r : GetComponentsInChildren<engine::SpriteRenderer>()) {
            renders.emplace_back(r);
            for (size_t j = 0; j < currentSprite.size(); ++j) {
                if (!r->sprite() || r->sprite() != currentSprite[j]) continue;
                if (j < skin.sprites.size()) r->SetSprite(skin.sprites[j]);
                // Stopping at the first match keeps a sprite just put in from being matched and
                // swapped again.
                break;
            }
        }
    }
    PrefsFile::SetInt(Key(ID), selectedSkin);
    engine::Object::Destroy(this);
}

}  // namespace game
