/*
 * Runs the training mode from both ends: on a settings screen it lets the player choose the
 * zombies, spawn pace, god mode and ammunition, and in a level it applies those choices.
 * settingsScreen() picks the side in Awake, Start and OnDestroy. The screen follows its controls
 * while they change, then on leaving writes them to settings and PrefsFile and stamps the start
 * time. The level reads settings when it starts, so the screen has to be left first. When the
 * level ends, it undoes god mode and any pause and passes the results to GameResult.
 */
#include "game/session/TrainingManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/MainMenu/GameResult.h"
#include "game/MainMenu/StoreWeapons.h"
#include "game/MainMenu/WeaponOfStore.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/core/PrefsFile.h"
#include "game/player/Player.h"
#include "game/player/PlayerSkinSwitcher.h"
#include "game/session/ManagerZombies.h"
#include "game/session/ZombieTypeToogle.h"
#include "game/zombies/ZombieInHome.h"

namespace game {

using engine::Mathf;

namespace {

// Saved choices are found under these names, so renaming a key loses the value stored under the
// old one.
const char* kKeyPeriodAdd = "training.periodAdd";
const char* kKeyLimitOnStage = "training.limitOnStage";
const char* kKeyGodMode = "training.godMode";
const char* kKeyInfiniteAmmo = "training.infiniteAmmo";
const char* kKeyListSelected = "training.listSelectedZombies";

engine::RectTransform* RectOf(engine::Image* image) {
    return image ? image->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the selected list

bool TrainingManager::ListHasType(const std::string& list, const std::string& typeName) {
    // An empty name matches nothing, even if the list holds an empty entry.
    if (typeName.empty()) return false;
    size_t from = 0;
    while (from < list.size()) {
        size_t end = list.find(kTypeSeparator, from);
        if (end == std::string::npos) end = list.size();
        // Whole entries are compared, not beginnings: in a list of Runner and RunnerFast, asking
        // for Run finds neither. The last entry counts with or without a separator after it.
        if (list.compare(from, end - from, typeName) == 0) return true;
        from = end + 1;
    }
    return false;
}

void TrainingManager::AddTypeToList(std::string& list, const std::string& typeName) {
    // The separator follows every entry, including the last, so adding needs no test for an empty
    // list, and an empty string means that no type was chosen.
    list += typeName;
    list += kTypeSeparator;
}

void TrainingManager::ResetAll() {
    // Puts the values in memory back to their defaults. The choices saved in PrefsFile stay and
    // are read again by the next settings screen.
    settings = TrainingManagerSettings{};
    startTimeGame = 0;
}

// ---------------------------------------------------------------- lifecycle

void TrainingManager::Awake() {
    // The icons are made here because Start already places and hides them when it shows the loaded
    // values.
    if (settingsScreen()) CreateIcons();
}

void TrainingManager::Start() {
    if (settingsScreen()) StartSettingsScreen();
    else StartLevel();
}

void TrainingManager::Update() {
    // The player flag is set by StartLevel once it has found one, so this does nothing on the
    // settings screen. Filling the health up again each frame undoes whatever damage came in
    // between, and startHealth holds the god-mode figure by then.
    if (!player || !settings.godMode) return;
    Player* p = Player::onStage.get();
    if (!p) return;
    Player::damageCount = 0;
    p->SetHealth(p->startHealth);
}

void TrainingManager::OnDestroy() {
    // The flag makes the leaving work run once, so settings or results are not written a second
    // time.
    if (left_) return;
    left_ = true;
    if (settingsScreen()) LeaveSettingsScreen();
    else LeaveLevel();
}

// ---------------------------------------------------------------- the settings screen

void TrainingManager::CreateIcons() {
    engine::Image* first = zombieIcon.get();
    engine::Slider* limit = limitOnStage.get();
    if (!first) return;
    engine::RectTransform* firstRect = RectOf(first);
    const float maxValue = limit ? limit->maxValue() : 1.0f;
    // The slider's maximum decides how many icons exist, with at least one, so moving the slider
    // later just shows and hides them.
    const int n = std::max(1, Mathf::FloorToInt(maxValue));
    const engine::Vector2 at = firstRect ? firstRect->anchoredPosition() : engine::Vector2{0, 0};
    const engine::Color dark{0.25f, 0, 0, 1};
    const engine::Color light = first->color;
    // Index 0 is the original icon. Its start and target are the same point, so it stays in the
    // middle while the copies spread out.
    zombieIcons = {first};
    startPositionIcons = {at};
    targetPositionIcons = {at};
    engine::Transform* parent = first->transform()->parent();
    for (int i = 1; i < n; ++i) {
        engine::Image* copy = engine::Instantiate(first, parent);
        if (!copy) continue;
        copy->gameObject()->SetName(first->gameObject()->name() + std::to_string(i));
        // Copies go from dark red towards the original's colour: with a maximum of 10, copy 1 is a
        // tenth of the way there and copy 9 nine tenths.
        copy->color = engine::Color::Lerp(dark, light, Mathf::Clamp01(static_cast<float>(i) / maxValue));
        // Odd copies go left and even ones right, 160 units further with each pair: copy 1 lands
        // at -160, 2 at +160, 3 at -320 and 4 at +320.
        const float sideX = std::ceil(i / 2.0f) * 160.0f * (i % 2 == 1 ? -1.0f : 1.0f);
        // Start and target each get a small random drop of their own, so the row does not look
        // ruled. The copy begins behind the original.
        const engine::Vector2 start{at.x, at.y - static_cast<float>(engine::Random::Range(0, 5))};
        const engine::Vector2 target{at.x + sideX, at.y - static_cast<float>(engine::Random::Range(0, 5))};
        if (engine::RectTransform* r = RectOf(copy)) r->SetAnchoredPosition(start);
        // The three lists grow together and share one index. A copy that could not be made is
        // skipped in all of them, which keeps them in step.
        zombieIcons.emplace_back(copy);
        startPositionIcons.push_back(start);
        targetPositionIcons.push_back(target);
    }
    // Being the last sibling draws the original on top of the copies gathered behind it.
    first->transform()->SetAsLastSibling();
}

void TrainingManager::StartSettingsScreen() {
    // This key stands for the whole set, since LeaveSettingsScreen writes all five together.
    // Without it the values already in settings are kept.
    if (PrefsFile::HasKey(kKeyLimitOnStage)) {
        settings.periodAdd = PrefsFile::GetFloat(kKeyPeriodAdd, settings.periodAdd);
        settings.limitOnStage = PrefsFile::GetInt(kKeyLimitOnStage, settings.limitOnStage);
        settings.godMode = PrefsFile::GetBool(kKeyGodMode, false);
        settings.infiniteAmmo = PrefsFile::GetBool(kKeyInfiniteAmmo, false);
        settings.listSelectedZombies = PrefsFile::GetString(kKeyListSelected, settings.listSelectedZombies);
    }
    engine::Slider* limit = limitOnStage.get();
    engine::Slider* period = periodAdd.get();
    // Both sliders are needed. Without either one the loaded settings stay as they are, and no
    // control or window is set up.
    if (!limit || !period) return;
    // The controls receive their values before the listeners are added, so loading is not mistaken
    // for a change by the player.
    UpdateValueSlider(settings);
    if (engine::Toggle* t = godMode.get()) t->SetIsOnWithoutNotify(settings.godMode);
    if (engine::Toggle* t = ammo.get()) t->SetIsOnWithoutNotify(settings.infiniteAmmo);
    // The controls go before this component when the scene is left (children first), so
    // their values are followed as they change.
    screenValues_ = {period->value(), Mathf::FloorToInt(limit->value()), settings.godMode, settings.infiniteAmmo,
                     std::string()};
    // Tells LeaveSettingsScreen that screenValues_ has been filled. Without this flag, leaving a
    // screen that was not set up would overwrite settings with blank values.
    screenRead_ = true;
    // Each slider listener does two things: it records the value for the time of leaving and
    // redraws the icons.
    limit->onValueChanged.Add(
        [this](float v) {
            screenValues_.limitOnStage = Mathf::FloorToInt(v);
            ChangeLimitStage(v);
        },
        this);
    period->onValueChanged.Add(
        [this](float v) {
            screenValues_.periodAdd = v;
            ChangedPeriodAdd(v);
        },
        this);
    if (engine::Toggle* t = godMode.get()) t->onValueChanged.Add([this](bool on) { screenValues_.godMode = on; }, this);
    if (engine::Toggle* t = ammo.get())
        t->onValueChanged.Add([this](bool on) { screenValues_.infiniteAmmo = on; }, this);
    if (engine::Button* b = zombieTypeOpen.get()) b->onClick.Add([this] { ZombiesWindowOpen(); }, this);
    if (engine::Button* b = zombieTypeClose.get()) b->onClick.Add([this] { ZombiesWindowClose(); }, this);
    if (engine::Button* b = startButton.get()) b->onClick.Add([this] { LoadSceneStart(); }, this);
    if (engine::Button* b = mainMenuButton.get()) b->onClick.Add([this] { LoadSceneMenu(); }, this);
    // This comes last because it ends by closing the window, which gathers the selected types into
    // settings and sets the icons.
    ZombiesWindowLoad();
}

void TrainingManager::UpdateValueSlider(const TrainingManagerSettings& s) {
    engine::Slider* limit = limitOnStage.get();
    engine::Slider* period = periodAdd.get();
    if (!limit || !period) return;
    limit->SetValueWithoutNotify(static_cast<float>(s.limitOnStage));
    period->SetValueWithoutNotify(s.periodAdd);
    // Setting without notice raises no event, so the icons are refreshed by hand. The value is
    // read back from the slider, so the picture agrees with what the control holds.
    ChangedPeriodAdd(period->value());
    ChangeLimitStage(limit->value());
}

void TrainingManager::ChangedPeriodAdd(float valueSlider) {
    engine::Slider* period = periodAdd.get();
    const float maxValue = period ? period->maxValue() : 1.0f;
    // A tenth of the range is added so that the copies stay partly visible at the lowest setting.
    // With a maximum of 10, a value of 0 gives 0.1, 5 gives 0.6, and from 9 upwards the icons are
    // fully spread.
    const float k = maxValue != 0 ? Mathf::Clamp01((0.1f * maxValue + valueSlider) / maxValue) : 1.0f;
    for (size_t i = 0; i < zombieIcons.size() && i < startPositionIcons.size(); ++i) {
        engine::RectTransform* r = RectOf(zombieIcons[i].get());
        if (!r) continue;
        const engine::Vector2 a = startPositionIcons[i], b = targetPositionIcons[i];
        r->SetAnchoredPosition(a + (b - a) * k);
    }
}

void TrainingManager::ChangeLimitStage(float valueSlider) {
    // Rounded down as in the stored limit, so 3.7 shows icons 0 to 2 and the picture matches the
    // number the level will use.
    const int shown = Mathf::FloorToInt(valueSlider);
    for (size_t i = 0; i < zombieIcons.size(); ++i)
        if (engine::Image* icon = zombieIcons[i].get()) icon->gameObject()->SetActive(static_cast<int>(i) < shown);
    if (engine::Button* b = zombieTypeOpen.get()) {
        // With a limit of 0 no zombie comes, so the button for choosing types is taken away.
        b->SetInteractable(valueSlider != 0);
        b->gameObject()->SetActive(valueSlider != 0);
    }
}

void TrainingManager::ZombiesWindowLoad() {
    // The lists are rebuilt from the scene, so nothing is left over if this runs more than once.
    typeZombies.clear();
    typeZombieIcons.clear();
    if (engine::GameObject* w = zombieTypeWindow.get())
        for (ZombieTypeToogle* t : w->transform()->GetComponentsInChildren<ZombieTypeToogle>(true))
            typeZombies.emplace_back(t);
    if (engine::Transform* parent = zombieTypeIconParent.get())
        for (engine::Image* img : parent->GetComponentsInChildren<engine::Image>(false))
            typeZombieIcons.emplace_back(img);
    // Without a stored list the tiles keep the selection they were set up with, and closing the
    // window turns that into the first list.
    const bool hasList = !settings.listSelectedZombies.empty();
    for (auto& ref : typeZombies) {
        ZombieTypeToogle* t = ref.get();
        if (!t) continue;
        if (hasList) t->SetSelected(ListHasType(settings.listSelectedZombies, t->typeName));
        // Each tile finds its icon on every visit, so the icons follow the choice from the
        // first visit on, before any list was kept.
        for (auto& img : typeZombieIcons)
            if (img && t->icon && img->sprite() == t->icon) {
                // A tile and its icon belong together when they use the same sprite. The first
                // match is taken, so two icons with one sprite would both lead to the first.
                t->sceneIcon = img;
                break;
            }
    }
    // Closing does the rest of the loading: it writes the list and shows the icons of the selected
    // types.
    ZombiesWindowClose();
}

void TrainingManager::ZombiesWindowOpen() {
    // The button's parent is hidden along with it, so everything that shares that holder
    // disappears while the window is open.
    if (engine::Button* b = zombieTypeOpen.get())
        if (engine::Transform* holder = b->transform()->parent()) holder->gameObject()->SetActive(false);
    if (engine::GameObject* w = zombieTypeWindow.get()) {
        w->SetActive(true);
        // As the last sibling the window is drawn above the other parts of its parent.
        w->transform()->SetAsLastSibling();
    }
}

void TrainingManager::ZombiesWindowClose() {
    if (engine::Button* b = zombieTypeOpen.get())
        if (engine::Transform* holder = b->transform()->parent()) holder->gameObject()->SetActive(true);
    if (engine::GameObject* w = zombieTypeWindow.get()) w->SetActive(false);
    // The choice is read when the window closes, not at each tile, so settings keeps the old list
    // while the window is open.
    std::string list;
    for (auto& ref : typeZombies)
        if (ZombieTypeToogle* t = ref.get(); t && t->isSelected()) AddTypeToList(list, t->typeName);
    // Selecting nothing counts as selecting everything, and the tiles are switched on to show it.
    // If there are no tiles either, the list stays empty and StartLevel leaves the spawner's types
    // as they are.
    if (list.empty()) {
        for (auto& ref : typeZombies)
            if (ZombieTypeToogle* t = ref.get()) {
                t->SetSelected(true);
                AddTypeToList(list, t->typeName);
            }
    }
    settings.listSelectedZombies = list;
    for (auto& ref : typeZombies) {
        ZombieTypeToogle* t = ref.get();
        if (!t || !t->sceneIcon) break;
        t->sceneIcon->gameObject()->SetActive(t->isSelected());
    }
}

void TrainingManager::LoadSceneStart() {
    // The level's kill count and timers start from nothing, as every mode's start does.
    ZombieInHome::kills = 0;
    ZombieInHome::countHandStrike = 0;
    ZombieInHome::startTime = ZombieInHome::startRealTime = 0;
    // Nothing is saved at this point: the scene change destroys this component, and OnDestroy
    // stores the settings on the way out. The button to the main menu relies on the same path.
    engine::SceneManager::LoadScene(sceneStart);
}

void TrainingManager::LoadSceneMenu() { engine::SceneManager::LoadScene(sceneMainMenu); }

void TrainingManager::LeaveSettingsScreen() {
    if (screenRead_) {
        settings.periodAdd = screenValues_.periodAdd;
        settings.limitOnStage = screenValues_.limitOnStage;
        settings.godMode = screenValues_.godMode;
        settings.infiniteAmmo = screenValues_.infiniteAmmo;
    }
    // The training time is counted from here. LeaveLevel subtracts this stamp from the same
    // real-time clock, so pauses in the store are part of the result.
    startTimeGame = engine::Time::realtimeSinceStartup;
    PrefsFile::SetFloat(kKeyPeriodAdd, settings.periodAdd);
    PrefsFile::SetInt(kKeyLimitOnStage, settings.limitOnStage);
    PrefsFile::SetBool(kKeyGodMode, settings.godMode);
    PrefsFile::SetBool(kKeyInfiniteAmmo, settings.infiniteAmmo);
    // The list is not among the followed screen values, because ZombiesWindowClose has already put
    // it into settings.
    PrefsFile::SetString(kKeyListSelected, settings.listSelectedZombies);
    PrefsFile::Save();
    PlayerSkinSwitcher::current += 1;
}

// ---------------------------------------------------------------- the level

void TrainingManager::StartLevel() {
    // The store and the player's death listener hold this reference instead of a bare pointer, so
    // a call that comes after the component is gone is ignored.
    engine::ObjectRef<TrainingManager> self(this);
    if (engine::Canvas* canvas = engine::FindObjectOfType<engine::Canvas>(true))
        storeWeapon = canvas->GetComponentInChildren<StoreWeapons>(true);
    if (StoreWeapons* store = storeWeapon.get()) {
        store->onOpen.Add(
            [self] {
                if (self) self->OnStoreOpened();
            },
            this);
        store->onClose.Add(
            [self] {
                if (self) self->OnStoreClosed();
            },
            this);
        store->EnableFreeMode();
    }

    if (ManagerZombies* m = manager.get()) {
        // Marks this as a level with a spawner, which LeaveLevel requires before it hands over any
        // results.
        hasSpawner_ = true;
        m->ResetIntervalOnce(m->timeStart, settings.periodAdd);
        m->limitOnStage = settings.limitOnStage;
        const std::string& list = settings.listSelectedZombies;
        // A list that names none of the spawner's types (a damaged save) leaves every type in.
        const bool namesAny = std::any_of(m->zombies.begin(), m->zombies.end(),
                                          [&list](const ZombieWithCharacter& z) { return ListHasType(list, z.name); });
        if (!list.empty() && namesAny) {
            for (ZombieWithCharacter& z : m->zombies)
                if (!ListHasType(list, z.name)) z.priority = z.hardPriority = z.startPriority = 0;
            // The spawner's type list is refreshed after the priorities have changed, so that it
            // is built from the new ones.
            m->UpdateZombieTypeList(m->total);
        }
    }

    Player* p = Player::onStage.get();
    // The spawner is already set up at this point. Without a player, the ammunition, weapons and
    // god mode are left out.
    if (!p) return;
    player = true;
    WeaponCartridge::infiniteAmmo = settings.infiniteAmmo;
    Player::listenersDeath = [self] {
        if (self) self->OnDeathPlayer();
    };
    p->infiniteAmmo = settings.infiniteAmmo;
    // No store has been opened yet, so there is no time scale to bring back.
    ApplyStoreWeapons(false);
    // As a child of the player this component is destroyed along with it and ahead of it, which
    // gives LeaveLevel the chance to put the normal health back first.
    transform()->SetParent(p->transform());
    if (settings.godMode) {
        if (engine::RectTransform* bar = p->displayHealth.get()) {
            engine::Transform* holder = bar->transform()->parent();
            engine::Object::Destroy(holder ? holder->gameObject() : bar->gameObject());
        }
        // The normal figures have to be read before the next lines overwrite them, since
        // LeaveLevel restores them from here.
        normalStartHealth_ = p->startHealth;
        normalRecoveryHealth_ = p->recoveryHealth;
        godApplied_ = true;
        p->startHealth = p->recoveryHealth = kGodHealth;
        p->SetHealth(kGodHealth);
        // The bar's object has been given up for destruction above, so the player must not keep a
        // reference to it.
        p->displayHealth = nullptr;
    }
}

void TrainingManager::OnStoreOpened() {
    // The state is remembered before it is changed. If time already stands still, 0 is stored,
    // which elsewhere means that there is nothing to restore, so a pause set by something else is
    // left alone.
    lastTimeScale = engine::Time::timeScale;
    lastStateListener = engine::AudioListener::pause;
    if (engine::Time::timeScale != 0) {
        engine::Time::timeScale = 0;
        engine::AudioListener::pause = true;
    }
}

void TrainingManager::OnStoreClosed() {
    // The weapons are chosen first, so the cartridge lists below are set on the ones now in hand.
    ApplyStoreWeapons();
    Player* p = Player::onStage.get();
    if (!p) return;
    if (WeaponHandBase* b = p->backupWeapon.get()) b->SetCartridges(b->cartridgesList);
    if (WeaponHandBase* m = p->mainWeapon.get()) m->SetCartridges(m->cartridgesList);
}

void TrainingManager::ApplyStoreWeapons(bool restoreTime) {
    // Storing 0 afterwards uses the remembered state up: opened at a scale of 1, the store brings
    // back 1 once, and a second call leaves the clock alone.
    if (restoreTime && lastTimeScale != 0) {
        engine::Time::timeScale = lastTimeScale;
        engine::AudioListener::pause = lastStateListener;
        lastTimeScale = 0;
    }
    StoreWeapons* store = storeWeapon.get();
    Player* p = Player::onStage.get();
    // This test comes after the clock has been restored, so the game goes on even when the weapons
    // cannot be applied. Both a main and a backup weapon are needed.
    if (!store || !p || !store->selectedMain || !store->selectedBackup) return;
    WeaponOfStore* main = store->selectedMain;
    WeaponOfStore* backup = store->selectedBackup;
    Player::mainProfit = main->profit();
    Player::backupProfit = backup->profit();
    p->SelectWeapon(main->id, backup->id, main->magazineSlots, backup->magazineSlots, main->silencer, backup->silencer);
    // The flag is set again after SelectWeapon, because the weapons in hand may not be the ones
    // that had it before.
    if (WeaponHandBase* w = p->mainWeapon.get()) w->infiniteAmmo = settings.infiniteAmmo;
    if (WeaponHandBase* w = p->backupWeapon.get()) w->infiniteAmmo = settings.infiniteAmmo;
}

// The level runs on for five seconds after the death. The name has to match the one CallMethod
// tests.
void TrainingManager::OnDeathPlayer() { Invoke("LoadSceneGameOver", 5.0f); }

void TrainingManager::LoadSceneGameOver() { engine::SceneManager::LoadScene(sceneGameOver); }

void TrainingManager::LeaveLevel() {
    if (StoreWeapons* store = storeWeapon.get()) {
        // Listeners are removed by owner, which takes away those that StartLevel added under this
        // component.
        store->onOpen.RemoveOwner(this);
        store->onClose.RemoveOwner(this);
    }
    // A store left open must not leave the next scene paused.
    if (lastTimeScale != 0) {
        engine::Time::timeScale = lastTimeScale;
        engine::AudioListener::pause = lastStateListener;
        lastTimeScale = 0;
    }
    Player* p = Player::onStage.get();
    // Without a player there is no health to restore and no hit count to report, so no results are
    // written.
    if (!p) return;
    // The player's own destruction work runs after this and carries its health on: god-mode
    // health (2^31, one past the largest 32-bit integer) goes back to the player's own figures.
    if (godApplied_) {
        // The limits go back first and the current health after them, so the player leaves with
        // its normal starting health, not with what was left before god mode.
        p->startHealth = normalStartHealth_;
        p->recoveryHealth = normalRecoveryHealth_;
        p->SetHealth(normalStartHealth_);
        godApplied_ = false;
    }
    // Whether the scene's spawner goes before or after this at a scene change does not matter.
    if (!hasSpawner_) return;
    GameResult::SetParametr("scoresTraining", Mathf::FloorToInt(p->bulletHits()));
    // Whole seconds are passed on, so 125.9 counts as 125.
    const int seconds = Mathf::FloorToInt(engine::Time::realtimeSinceStartup - startTimeGame);
    GameResult::SetParametr("timeTraining", GameResult::FullTime(seconds));
    GameResult::SetParametr("kills", std::to_string(ZombieInHome::kills));
}

void TrainingManager::OnCloned(const engine::CloneMap& map) {
    manager = map.Remap(manager);
    godMode = map.Remap(godMode);
    ammo = map.Remap(ammo);
    limitOnStage = map.Remap(limitOnStage);
    periodAdd = map.Remap(periodAdd);
    zombieIcon = map.Remap(zombieIcon);
    zombieTypeWindow = map.Remap(zombieTypeWindow);
    zombieTypeOpen = map.Remap(zombieTypeOpen);
    zombieTypeClose = map.Remap(zombieTypeClose);
    zombieTypeImage = map.Remap(zombieTypeImage);
    zombieTypeIconParent = map.Remap(zombieTypeIconParent);
    startButton = map.Remap(startButton);
    mainMenuButton = map.Remap(mainMenuButton);
    // The icon copies and type tiles belong to the source object, so the clone starts with empty
    // lists and fills them itself.
    zombieIcons.clear();
    startPositionIcons.clear();
    targetPositionIcons.clear();
    typeZombies.clear();
    typeZombieIcons.clear();
    storeWeapon = nullptr;
    // With the flags cleared, the clone does its own leaving work and does not restore health or
    // report results for a level it did not set up.
    left_ = false;
    godApplied_ = false;
    screenRead_ = false;
    hasSpawner_ = false;
}

bool TrainingManager::CallMethod(std::string_view name, const engine::MethodArg& arg) {
    // Delayed calls arrive here by name, so a method used with Invoke needs an entry. Names not
    // listed go on to the base class.
    if (name == "LoadSceneGameOver") {
        LoadSceneGameOver();
        return true;
    }
    if (name == "OnDeathPlayer") {
        OnDeathPlayer();
        return true;
    }
    return Component::CallMethod(name, arg);
}

}  // namespace game
