/*
 * Builds the "Loading" scene in code: a backdrop, a progress bar, a line of text and a completion
 * mark, all handed to one game::LoadingScreen component. The name of the next scene and the list
 * of extra loading objects are kept at file level. Both are read when the scene is built, so a
 * later change takes effect only at the next build.
 */
#include "content/scenes/LoadingScene.h"

#include <algorithm>
#include <vector>

#include "content/art/UIArt.h"
#include "content/scenes/LevelLoading.h"
#include "content/scenes/MenuUI.h"
#include "content/data/Languages.h"
#include "game/MainMenu/GameSettingsLoad.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/MainMenu/LoadingScreen.h"

namespace content {

using namespace engine;

namespace {

// The scene opened after loading: the menu unless a caller asked for another.
std::string g_nextScene;

// The list is created at the first call, so code that runs during static initialisation can add to
// it already. It holds plain pointers and does not own the objects.
std::vector<game::IScreenLoadingGame*>& Extra() {
    static std::vector<game::IScreenLoadingGame*> v;
    return v;
}

RectTransform* UI(const char* name, RectTransform* parent, Vector2 amin, Vector2 amax, Vector2 pivot, Vector2 pos,
                  Vector2 size) {
    RectTransform* rt = CreateUIObject(name, parent);
    rt->Set(amin, amax, pivot, pos, size);
    return rt;
}

void BuildLoadingScene() {
    BuildScope scope;
    menuui::MakeUICamera(Color::FromHex(0x0d0f10));
    RectTransform* canvasRt = menuui::MakeCanvas("Canvas");

    // Dim backdrop with a darker band behind the bar.
    RectTransform* back = UI("Background", canvasRt, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    back->gameObject()->AddComponent<Image>()->color = Color::FromHex(0x15191b);
    RectTransform* band = UI("Band", canvasRt, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -120}, {0, 140});
    band->gameObject()->AddComponent<Image>()->color = Color::FromHex(0x0b0d0e, 0.85f);

    RectTransform* frame = UI("ProgressFrame", canvasRt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -120}, {820, 34});
    auto* frameImage = frame->gameObject()->AddComponent<Image>();
    frameImage->SetSprite(uiart::SliderTrack());
    frameImage->type = Image::Type::Sliced;
    frameImage->color = Color::FromHex(0x2a3033);
    // The left anchor and pivot make the bar grow to the right when its width changes. Inside the
    // 820 by 34 frame, an offset of 5 and a width of 810 leave 5 on each side, and -10 on the
    // stretched height gives 24.
    RectTransform* bar = UI("ProgressBar", frame, {0, 0}, {0, 1}, {0, 0.5f}, {5, 0}, {810, -10});
    auto* barImage = bar->gameObject()->AddComponent<Image>();
    barImage->SetSprite(uiart::SliderFill());
    barImage->type = Image::Type::Sliced;
    barImage->color = Color::FromHex(0x8a0707);

    RectTransform* text = UI("CurrentObject", canvasRt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, -150}, {820, 40});
    auto* t = text->gameObject()->AddComponent<Text>();
    t->fontSize = 20;
    t->alignment = TextAnchor::UpperCenter;
    t->color = Color::FromHex(0x9aa3a6);

    RectTransform* done = UI("Complete", canvasRt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -120}, {64, 64});
    auto* check = done->gameObject()->AddComponent<Image>();
    check->SetSprite(uiart::Checkmark());
    check->color = Color::FromHex(0x7fc46a);

    auto* loader = canvasRt->gameObject()->AddComponent<game::LoadingScreen>();
    loader->progressBar = bar;
    loader->objectComplete = done->gameObject();
    loader->textCurrentObject = t;
    // An empty name counts as not set, so SetLoadingNextScene("") makes the menu the target again.
    loader->openScene = !g_nextScene.empty() ? g_nextScene : "Menu";
    // The loader gets the languages first, then the UI art, the level content and the extras in
    // the order they were added.
    loader->objects.push_back(LanguageSettings());
    loader->objects.push_back(uiart::Loading());
    loader->objects.push_back(LevelContentLoading());
    for (auto* o : Extra()) loader->objects.push_back(o);
}

}  // namespace

// Null and an object already in the list are ignored. Nothing takes an object out again, so each
// build of the scene hands it to the loader.
void AddLoadingObject(game::IScreenLoadingGame* object) {
    auto& v = Extra();
    if (object && std::find(v.begin(), v.end(), object) == v.end()) v.push_back(object);
}

void SetLoadingNextScene(const std::string& name) { g_nextScene = name; }

void RegisterLoadingScene() {
    SceneManager::Register("Loading", [] { BuildLoadingScene(); });
}

}  // namespace content
