// Every option as a player sets it: the options screen of the menu, each control switched,
// saved, then the numbered levels played from the menu; the running level shows each option.
#include <string>

#include <gtest/gtest.h>

#include "content/data/LevelsData.h"
#include "content/menu/MenuFixture.h"
#include "engine/core/TestWorld.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"
#include "game/MainMenu/SettingsGame.h"
#include "game/Weapon/WeaponArrow.h"
#include "game/player/Player.h"

using namespace engine;
using menutest::Find;

namespace {

class OptionsInLevel : public menutest::MenuTest {};

bool RunUntil(TestWorld& world, const std::string& name, int cap) {
    for (int i = 0; i < cap && SceneManager::activeSceneName() != name; ++i) world.Step();
    return SceneManager::activeSceneName() == name;
}

TEST_F(OptionsInLevel, EachOptionTakesEffectInTheLevel) {
    TestWorld world(3);
    ASSERT_TRUE(world.LoadScene("Menu"));
    world.Step(2);
    // Defaults first: a level as the menu leaves it.
    EXPECT_EQ(game::ZombieInHome::maxRagdolls(), 6);
    EXPECT_FALSE(AudioListener::pause);

    Find<Button>("Options")->Press();
    world.Step();
    auto* s = FindObjectOfType<game::SettingsGame>(true);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->gameObject()->activeSelf());
    Find<Button>("Tab.Zombies")->Press();
    s->maxRagdollsDropdown->SetValue(0);  // "2"
    Find<Button>("Tab.Graphics")->Press();
    s->bloodScaleDropdown->SetValue(0);  // "Disable"
    for (const char* t : {"RenderDetail", "Damage"}) Find<Toggle>(t)->SetIsOn(false);
    Find<Button>("Tab.Game")->Press();
    for (const char* t : {"PlaySound", "CameraShake", "LaserSight", "Shells"}) Find<Toggle>(t)->SetIsOn(false);
    Find<Button>("Save")->Press();
    world.Step();
    EXPECT_TRUE(Find<game::ScreenMenu>("MainMenu")->IsActive()) << "saving goes back to the menu";

    Find<Button>("Mode.levels")->Press();
    Find<Button>("Play")->Press();
    ASSERT_TRUE(RunUntil(world, content::LevelsSetup().startScene, 5));
    world.Step(2);
    Find<Button>("Start")->Press();
    ASSERT_TRUE(RunUntil(world, content::LevelsSetup().scene, 5));
    world.StepSeconds(2.0f);
    ASSERT_NE(game::Player::onStage.get(), nullptr);

    // Ragdoll limit: the rings of lying bodies and of arrows on the floor.
    EXPECT_EQ(game::ZombieInHome::maxRagdolls(), 2);
    EXPECT_EQ(game::WeaponArrow::sceneGroundArrow.size(), 6u);
    // Blood off: no pools and no bullet-hit effects.
    EXPECT_EQ(game::Blood::max, 0);
    EXPECT_EQ(game::Meat::max, 0);
    EXPECT_FALSE(game::WeaponCartridge::effectsHitIsEnabled);
    // Detail off: the marked end-wall pictures are gone from the level.
    EXPECT_EQ(Find<Transform>("WallLeft"), nullptr);
    EXPECT_EQ(Find<Transform>("WallRight"), nullptr);
    EXPECT_NE(Find<Transform>("FloorCollider"), nullptr);
    // Sprite damage off, shells, laser sight and camera shake off, the sound held.
    EXPECT_FALSE(game::DamageOfSprite::areaEnabled);
    EXPECT_FALSE(game::OrganRegeneration::areaEnabled);
    EXPECT_FALSE(game::WeaponHandBase::shells);
    EXPECT_FALSE(game::WeaponHandBase::laserSight);
    EXPECT_FALSE(game::CameraGame::snake);
    EXPECT_TRUE(AudioListener::pause);

    // The next process reads them back from the save store.
    game::PrefsFile::Reload();
    EXPECT_EQ(game::PrefsFile::GetInt("maxRagdolls", -1), 0);
    EXPECT_EQ(game::PrefsFile::GetInt("bloodScale", -1), 0);
    for (const char* k : {"playSound", "cameraSnake", "laserSight", "shells", "renderDetail", "damage"})
        EXPECT_FALSE(game::PrefsFile::GetBool(k, true)) << k;
    EXPECT_TRUE(game::PrefsFile::GetBool("spasms", false));
}

}  // namespace
