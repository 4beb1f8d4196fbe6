// Built-in weapon assets looked up by name: hand-weapon templates (made by code, so each
// instance is a fresh object tree), cartridge types by their id and silencer templates. Content
// registers them at start; the player loads a weapon by its id, the store finds cartridges.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace game {

class WeaponCartridge;
class WeaponHandBase;
class WeaponSilencer;

class WeaponTemplates {
public:
    static void RegisterWeapon(const std::string& id, engine::Prefab prefab);
    static bool HasWeapon(const std::string& id);
    // A new weapon object named by the id under the parent; none for an unknown id.
    static WeaponHandBase* InstantiateWeapon(const std::string& id, engine::Transform* parent);
    static std::vector<std::string> WeaponIds();

    // Cartridge types live for the process; the registry keeps them.
    static void RegisterCartridge(std::shared_ptr<WeaponCartridge> cartridge);
    static WeaponCartridge* FindCartridge(const std::string& idString);
    static std::vector<WeaponCartridge*> Cartridges();

    // A silencer template is an inactive object that outlives scene loads; it is built from
    // its prefab when first asked for (and again after a world reset).
    static void RegisterSilencer(const std::string& id, engine::Prefab prefab);
    static WeaponSilencer* FindSilencer(const std::string& id);

private:
    static std::map<std::string, engine::Prefab>& Weapons();
    static std::vector<std::shared_ptr<WeaponCartridge>>& CartridgeStore();
    struct SilencerEntry {
        engine::Prefab prefab;
        engine::ObjectRef<WeaponSilencer> made;
    };
    static std::map<std::string, SilencerEntry>& Silencers();
};

}  // namespace game
