// The damage lists of the generated body: one list per body-part sprite, its skins being the
// part's other looks. The loading screen takes them as loading objects, so every damaged copy
// exists before the first level.
#pragma once
#include <vector>

#include "content/art/BodyArt.h"
#include "game/core/IScreenLoadingGame.h"
#include "game/damage/ListDamagesSprites.h"

namespace content {

// Made on first use, in body-part order.
const std::vector<game::ListDamagesSpritesPtr>& BodyDamageLists();
const game::ListDamagesSpritesPtr& BodyDamageList(BodyPart part);
// The same lists as loading objects, for the loading screen's list.
std::vector<game::IScreenLoadingGame*> BodyLoadingObjects();
// Runs every list's loading step now (what the loading screen does over several frames), for
// scenes started without the loading screen. Lists already loaded in this process are skipped.
void PrepareBodyDamages();

}  // namespace content
