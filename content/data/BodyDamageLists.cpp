/*
 * Turns one table of wounds into a damage list for each body part. The lists are made together on
 * the first call of BodyDamageLists and then kept, and the other functions hand out or work on
 * those same objects. So a list that the loading screen has stepped through is the one
 * PrepareBodyDamages later checks and skips.
 */
#include "content/data/BodyDamageLists.h"

#include <string>

#include "game/damage/SpriteWithDamage.h"

namespace content {

namespace {

using Dir = game::ParametersDamageSprites::AlphaColorDirection;

enum Hole { None, Small, Large };

// One row of the wound table: the part it belongs to, its place on the sprite with y counted from
// the top, and what is drawn there.
struct DamageDef {
    BodyPart part;
    const char* id;
    int x, yFromTop;
    Hole hole;
    int blood;  // decal index, -1 for none
    Dir erase;
    std::vector<std::string> combine;
};

// Rows of one part keep their order in its list. The first row matters most, since
// PrepareBodyDamages tests that wound alone to tell whether the list is loaded.
const std::vector<DamageDef>& Defs() {
    static const std::vector<DamageDef> defs = {
        {BodyPart::Head, "headEye", 18, 32, Small, 0, Dir::None, {}},
        {BodyPart::Head, "headCrown", 36, 12, Large, 1, Dir::None, {}},
        {BodyPart::Head, "headCheek", 28, 48, None, 2, Dir::None, {}},
        {BodyPart::Torso, "torsoChest", 34, 46, Large, 0, Dir::None, {}},
        {BodyPart::Torso, "torsoBelly", 40, 80, Small, 1, Dir::None, {}},
        // A shoulder wound that only goes with the chest wound.
        {BodyPart::Torso, "torsoShoulder", 52, 30, None, 2, Dir::None, {"torsoChest"}},
        {BodyPart::UpperArm, "upperArmHole", 15, 36, Small, 0, Dir::None, {}},
        {BodyPart::UpperArm, "upperArmBlood", 14, 54, None, 1, Dir::None, {}},
        // Shot through: the forearm ends at the hole.
        {BodyPart::Forearm, "forearmCut", 13, 40, Small, 2, Dir::Down, {}},
        {BodyPart::Forearm, "forearmBlood", 12, 22, None, 0, Dir::None, {}},
        {BodyPart::Hand, "handBlood", 13, 14, None, 1, Dir::None, {}},
        {BodyPart::Thigh, "thighHole", 20, 50, Large, 0, Dir::None, {}},
        {BodyPart::Thigh, "thighBlood", 22, 24, None, 2, Dir::None, {}},
        {BodyPart::Shin, "shinHole", 18, 38, Small, 1, Dir::None, {}},
        {BodyPart::Shin, "shinBlood", 16, 72, None, 0, Dir::None, {}},
        {BodyPart::Foot, "footBlood", 24, 14, None, 1, Dir::None, {}},
    };
    return defs;
}

std::vector<game::ListDamagesSpritesPtr> Make() {
    const BodyArt& art = GetBodyArt();
    std::vector<game::ListDamagesSpritesPtr> lists;
    // The index serves both as the place in art.parts and as the BodyPart value, so the two orders
    // must agree; BodyDamageList relies on it too.
    for (int i = 0; i < kBodyPartCount; ++i) {
        const PartArt& part = art.parts[static_cast<size_t>(i)];
        auto list = std::make_shared<game::ListDamagesSprites>();
        list->SetName(part.name + "Damages");
        // The first skin is the source and the rest become its other looks, so a part needs at
        // least one skin.
        list->spriteSource = part.skins[0];
        list->skins.assign(part.skins.begin() + 1, part.skins.end());
        // The living persons' outfits take wounds as the zombies' skins do.
        list->skins.insert(list->skins.end(), part.people.begin(), part.people.end());
        list->positionSkinScale = game::ParametersDamageSprites::PositionScale::Fit;
        for (const DamageDef& d : Defs()) {
            // A part without rows still gets a list, an empty one, which keeps the indices in
            // step.
            if (static_cast<int>(d.part) != i) continue;
            game::ParametersDamageSprites p;
            p.IdDamage = d.id;
            p.position = {d.x, d.yFromTop};
            p.hole = d.hole == Small ? art.holeSmall : d.hole == Large ? art.holeLarge : nullptr;
            p.blood = d.blood >= 0 ? art.bloodDecals[static_cast<size_t>(d.blood)] : nullptr;
            // Only a wound with a hole gets a check radius. For example headCheek has no hole and
            // decal 2, so it ends with a null hole, bloodDecals[2] and radius 0.
            p.radiusCheck = d.hole == None ? 0 : 4;
            p.eraseDirection = d.erase;
            p.combineDamages = d.combine;
            list->damages.push_back(p);
        }
        lists.push_back(list);
    }
    return lists;
}

}  // namespace

const std::vector<game::ListDamagesSpritesPtr>& BodyDamageLists() {
    static const std::vector<game::ListDamagesSpritesPtr> lists = Make();
    return lists;
}

const game::ListDamagesSpritesPtr& BodyDamageList(BodyPart part) {
    return BodyDamageLists()[static_cast<size_t>(part)];
}

std::vector<game::IScreenLoadingGame*> BodyLoadingObjects() {
    std::vector<game::IScreenLoadingGame*> out;
    // Plain pointers without ownership: the static lists keep the objects alive.
    for (auto& l : BodyDamageLists()) out.push_back(l.get());
    return out;
}

void PrepareBodyDamages() {
    for (auto& l : BodyDamageLists()) {
        // The first wound stands for the whole list, and an empty list has nothing to prepare.
        if (l->damages.empty() || game::SpriteWithDamage::HasDamage(l->spriteSource.get(), l->damages[0].IdDamage))
            continue;
        l->LoadStep();
    }
}

}  // namespace content
