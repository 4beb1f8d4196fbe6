/*
 * Keeps three registries, for weapons, cartridges and silencers, behind static functions.
 * Registration has to come before lookup, and an unknown id gives null. Weapons are built anew per
 * request, cartridges are shared objects, and a silencer template is built on first demand and
 * handed out again.
 */
#include "game/Weapon/WeaponTemplates.h"

#include "engine/core/GameObject.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/Weapon/WeaponSilencer.h"

namespace game {

std::map<std::string, engine::Prefab>& WeaponTemplates::Weapons() {
    // Created on the first call, so registering from another file's static initialiser works
    // whatever the initialisation order.
    static std::map<std::string, engine::Prefab> m;
    return m;
}
std::vector<std::shared_ptr<WeaponCartridge>>& WeaponTemplates::CartridgeStore() {
    static std::vector<std::shared_ptr<WeaponCartridge>> v;
    return v;
}
std::map<std::string, WeaponTemplates::SilencerEntry>& WeaponTemplates::Silencers() {
    static std::map<std::string, SilencerEntry> m;
    return m;
}

void WeaponTemplates::RegisterWeapon(const std::string& id, engine::Prefab prefab) {
    Weapons()[id] = std::move(prefab);
}
bool WeaponTemplates::HasWeapon(const std::string& id) { return Weapons().count(id) != 0; }

WeaponHandBase* WeaponTemplates::InstantiateWeapon(const std::string& id, engine::Transform* parent) {
    auto it = Weapons().find(id);
    if (it == Weapons().end() || !it->second) return nullptr;
    engine::GameObject* g = it->second.Instantiate(parent);
    if (!g) return nullptr;
    g->SetName(id);
    return g->GetComponent<WeaponHandBase>();
}

std::vector<std::string> WeaponTemplates::WeaponIds() {
    std::vector<std::string> out;
    for (auto& [id, p] : Weapons()) out.push_back(id);
    return out;
}

void WeaponTemplates::RegisterCartridge(std::shared_ptr<WeaponCartridge> cartridge) {
    if (!cartridge) return;
    for (auto& c : CartridgeStore())
        if (c->idString == cartridge->idString) {
            // Replaced in place, so the listing order holds. A raw pointer from FindCartridge to
            // the old object stays valid only while something else owns it.
            c = std::move(cartridge);
            return;
        }
    CartridgeStore().push_back(std::move(cartridge));
}

WeaponCartridge* WeaponTemplates::FindCartridge(const std::string& idString) {
    for (auto& c : CartridgeStore())
        if (c->idString == idString) return c.get();
    return nullptr;
}

std::vector<WeaponCartridge*> WeaponTemplates::Cartridges() {
    std::vector<WeaponCartridge*> out;
    for (auto& c : CartridgeStore()) out.push_back(c.get());
    return out;
}

void WeaponTemplates::RegisterSilencer(const std::string& id, engine::Prefab prefab) {
    // Clearing made lets the next FindSilencer build from the new prefab.
    Silencers()[id] = SilencerEntry{std::move(prefab), nullptr};
}

WeaponSilencer* WeaponTemplates::FindSilencer(const std::string& id) {
    auto it = Silencers().find(id);
    if (it == Silencers().end()) return nullptr;
    SilencerEntry& e = it->second;
    // made reads null again once its object is gone, which leads to a new build.
    if (!e.made && e.prefab) {
        engine::GameObject* g = e.prefab.Instantiate(nullptr);
        if (g) {
            g->SetName(id);
            g->dontDestroyOnLoad = true;
            // Kept inactive as a pattern; WeaponSilencerMod::Create switches its copies on.
            g->SetActive(false);
            e.made = g->GetComponent<WeaponSilencer>();
        }
    }
    return e.made.get();
}

}  // namespace game
