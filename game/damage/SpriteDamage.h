// One record of the damaged-copy registry: the undamaged object, the copy made from it and the
// damage ids drawn into the copy, in the order they were added.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace game {

using ObjectPtr = std::shared_ptr<engine::Object>;

class SpriteDamage {
public:
    SpriteDamage() = default;
    SpriteDamage(ObjectPtr source, ObjectPtr created, const std::string& idDamage);
    // The ids of damagesSource, then idDamage. Copying stops after the first copied id that is
    // empty or equal to idDamage (and after the first id when idDamage is empty); the slots
    // after it stay empty.
    SpriteDamage(ObjectPtr source, ObjectPtr created, const std::string& idDamage,
                 const std::vector<std::string>& damagesSource);
    // With a record: its source and ids, then idDamage; without one, as the first form.
    SpriteDamage(ObjectPtr source, ObjectPtr created, const std::string& idDamage, const SpriteDamage* lastDamage);

    ObjectPtr source;
    ObjectPtr created;
    std::vector<std::string> tagsList;

    engine::SpritePtr sprite() const { return std::dynamic_pointer_cast<engine::Sprite>(created); }
    engine::SpritePtr sourceSprite() const { return std::dynamic_pointer_cast<engine::Sprite>(source); }
    engine::TexturePtr texture() const { return std::dynamic_pointer_cast<engine::Texture2D>(created); }
    engine::TexturePtr sourceTexture() const { return std::dynamic_pointer_cast<engine::Texture2D>(source); }

    bool HasDamageId(const std::string& idDamage) const;
    bool IsInList(const std::vector<std::string>& combineDamages) const;
    bool HasAnyDamage(const std::vector<std::string>& damageList) const;
    bool IsVariant(const engine::Object* sourceTex, const std::vector<std::string>& damageList,
                   const std::string& idNextDamage) const;
    bool IsVariant(const engine::Object* sourceTex, const std::string& oneDamage) const;
    bool EqualsDamages(const std::vector<std::string>& damageList) const;
    std::string GetDamagesText() const;

    static std::string Trim(const std::string& s);
};

}  // namespace game
