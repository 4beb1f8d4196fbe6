// Small scene pieces for the session tests: zombie templates that stay inactive, a bare
// player, a level title with its two texts, and a scene that records that it was loaded.
#pragma once
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/UI/ScreenTitleLevel.h"
#include "game/player/Player.h"
#include "game/zombies/ZombieInHome.h"

namespace sessiontest {

// A zombie on an inactive object: it stands for one zombie of a scene without running.
inline game::ZombieInHome* InactiveZombie(const std::string& name) {
    engine::GameObject* g = engine::GameObject::Create(name, nullptr, false);
    return g->AddComponent<game::ZombieInHome>();
}

// A named template; the draw tests only compare which one was picked.
inline engine::Prefab Template(const std::string& name) {
    return engine::Prefab{
        name, [name](engine::Transform* parent) { return engine::GameObject::Create(name, parent, false); }};
}

inline game::Player* BarePlayer(float x = 0) {
    engine::GameObject* g = engine::GameObject::Create("Player");
    g->transform()->SetPosition({x, 0, 0});
    return g->AddComponent<game::Player>();
}

inline engine::Text* Label(const std::string& name, engine::Transform* parent = nullptr) {
    engine::GameObject* g = engine::GameObject::Create(name, parent);
    return g->AddComponent<engine::Text>();
}

inline game::ScreenTitleLevel* Title() {
    engine::GameObject* g = engine::GameObject::Create("Title", nullptr, false);
    auto* t = g->AddComponent<game::ScreenTitleLevel>();
    t->titleStart = Label("Start", g->transform());
    t->titleStart->SetText(" Level ");
    t->titleComplete = Label("Complete", g->transform());
    t->titleComplete->SetText("Level complete");
    return t;
}

// Registers (once) a scene named `name`; `loads` counts how often it was built.
inline int& SceneLoads(const std::string& name) {
    static std::map<std::string, int> counts;
    if (!engine::SceneManager::Has(name)) engine::SceneManager::Register(name, [name] { ++counts[name]; });
    return counts[name];
}

}  // namespace sessiontest
