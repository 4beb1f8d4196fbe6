/*
 * Switches between the help panels that sit on one object and starts the chosen mode. Awake
 * collects the panels, Start reopens the right one and Show moves the selection, held in the
 * static selectedMode. A show button that is not interactable marks its panel as the open one.
 */
#include "game/MainMenu/GameModeHelp.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

namespace {
std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    // A blank string has no first character to keep, and the arithmetic below needs one. For " ab
    // " a is 1 and b is 2, so two characters are kept.
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}
}  // namespace

bool GameModeHelp::playable() const { return !sceneName.empty() && engine::SceneManager::Has(sceneName); }

void GameModeHelp::Awake() {
    engine::ObjectRef<GameModeHelp> self(this);
    if (buttonShow)
        buttonShow->onClick.Add(
            [self] {
                if (self) self->Show();
            },
            this);
    if (buttonPlay)
        buttonPlay->onClick.Add(
            [self] {
                if (self) self->LoadScene();
            },
            this);
    screenHelp.clear();
    for (GameModeHelp* h : gameObject()->GetComponents<GameModeHelp>()) screenHelp.emplace_back(h);
}

void GameModeHelp::Start() {
    // With nothing selected yet, the panel whose show button is switched off in the scene is the
    // default. Its Show fills selectedMode, so panels that start later compare scene names
    // instead.
    if ((selectedMode.empty() && buttonShow && !buttonShow->interactable()) ||
        (!selectedMode.empty() && selectedMode == sceneName))
        Show();
}

void GameModeHelp::SetActiveComponents(bool value) {
    if (title) title->SetActive(value);
    if (text) text->SetActive(value);
    if (buttonShow) buttonShow->SetInteractable(!value);
}

void GameModeHelp::Show() {
    // The list includes this panel too, so it must be switched on after the loop, not before.
    for (auto& h : screenHelp)
        if (h) h->SetActiveComponents(false);
    SetActiveComponents(true);
    if (image) image->SetSprite(screenshot);
    selectedMode = sceneName;
    selectAsDefault = Trim(highscores);
    // The play button is shared by the panels: it follows the selected mode.
    if (buttonPlay) buttonPlay->SetInteractable(playable());
}

void GameModeHelp::LoadScene() {
    // The panels share one play button, so a click reaches the handler of each; the panels that
    // are not selected drop out here.
    if (selectedMode != sceneName || !playable()) return;
    engine::SceneManager::LoadScene(sceneName);
}

void GameModeHelp::OnDestroy() {
    if (buttonShow) buttonShow->onClick.RemoveOwner(this);
    if (buttonPlay) buttonPlay->onClick.RemoveOwner(this);
}

void GameModeHelp::OnCloned(const engine::CloneMap& map) {
    buttonShow = map.Remap(buttonShow.get());
    buttonPlay = map.Remap(buttonPlay.get());
    image = map.Remap(image.get());
    title = map.Remap(title.get());
    text = map.Remap(text.get());
    // The copied list is dropped, not remapped; Awake fills it from the panels on its own object.
    screenHelp.clear();
}

}  // namespace game
