/*
 * Runs the two level titles as countdowns in Update. The start title's countdown has priority and
 * switches the whole panel off when it ends; the completion countdown moves only while its title
 * is active, which a delayed call brings about. Both pass their remaining time to DisposeTitle,
 * which decides when to jolt the title and when to put it back to its stored pose. A timer value
 * of 0 means that the countdown is not running.
 */
#include "game/UI/ScreenTitleLevel.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

// Strips spaces only, not tabs or line breaks; a string of nothing but spaces becomes empty.
std::string TrimBlanks(const std::string& s) {
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

void SetShown(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

}  // namespace

// Position and scale are taken from the text as it stands now, so this must be built while the
// title is at rest. A null rectangle is accepted and makes Reset and DisposeText do nothing.
StartRectTransform::StartRectTransform(engine::RectTransform* rect) : transform(rect) {
    engine::Vector2 reference{1280, 720};
    if (rect) {
        localPosition = rect->transform()->localPosition();
        localScale = rect->transform()->localScale();
        if (auto* scaler = rect->GetComponentInParent<engine::CanvasScaler>(true))
            reference = scaler->referenceResolution;
    }
    // These are the largest offsets to either side: a 1280 by 720 reference gives about 427 across
    // and 180 up or down.
    screenSize = {reference.x / 3.0f, reference.y * 0.25f};
}

void StartRectTransform::Reset() {
    if (!transform) return;
    engine::Transform* t = transform->transform();
    t->SetLocalPosition(localPosition);
    t->SetLocalRotation(localRotation);
    t->SetLocalScale(localScale);
}

void StartRectTransform::DisposeText() {
    if (!transform || !transform->gameObject()->activeInHierarchy()) return;
    engine::Transform* t = transform->transform();
    const int r = engine::Random::Range(-6, 6);
    t->SetLocalRotation(engine::Quaternion{10.0f * r});
    const float x = engine::Random::Range(-screenSize.x, screenSize.x);
    const float y = engine::Random::Range(-screenSize.y, screenSize.y);
    t->SetLocalPosition({x, y, localPosition.z});
    randomScale = engine::Random::value();
    const float s = engine::Mathf::Clamp01(randomScale);
    // Width and height change against each other: 0 gives 0.4 wide and 4 high, 1 gives 1.5 wide
    // and 0.5 high.
    t->SetLocalScale({s * 1.1f + 0.4f, 4.0f - s * 3.5f, 1.0f});
}

void ScreenTitleLevel::ShowStart() {
    gameObject()->SetActive(true);
    SetShown(titleStart, true);
    background = GetComponent<engine::Image>();
    if (background) background->raycastTarget = true;
    titleStartPosition.emplace(titleStart ? titleStart->GetComponent<engine::RectTransform>() : nullptr);
    audioSource = GetComponent<engine::AudioSource>();
    if (audioSource) audioSource->Play();
    SetShown(titleComplete, false);
}

void ScreenTitleLevel::ShowStart(int numLevel) {
    ShowStart();
    // The number goes in front of the trimmed text: " LEVEL " with 3 becomes "3 LEVEL".
    if (titleStart) titleStart->SetText(std::to_string(numLevel) + " " + TrimBlanks(titleStart->text()));
}

void ScreenTitleLevel::ShowCompelete(EventListener listener) {
    listenerCompelete = std::move(listener);
    background = GetComponent<engine::Image>();
    if (background) background->SetEnabled(false);
    SetShown(titleComplete, false);
    titleCompletePosition.emplace(titleComplete ? titleComplete->GetComponent<engine::RectTransform>() : nullptr);
    // Stops a start countdown still in progress, which would otherwise switch the panel off before
    // the completion title appears.
    timerStart = 0;
    gameObject()->SetActive(true);
    // Until this call arrives the panel is active but its background and both titles are hidden,
    // and the inactive title holds back the completion countdown.
    Invoke("ShowCompeleteScreen", 5.0f);
    SetShown(titleStart, false);
}

void ScreenTitleLevel::ShowCompeleteScreen() {
    background = GetComponent<engine::Image>();
    if (background) background->SetEnabled(true);
    SetShown(titleComplete, true);
    audioSource = GetComponent<engine::AudioSource>();
    if (audioSource) audioSource->Play();
}

void ScreenTitleLevel::Disable() { gameObject()->SetActive(false); }

void ScreenTitleLevel::Update() {
    if (engine::Time::timeScale == 0) return;
    const float dt = engine::Time::deltaTime;
    if (timerStart != 0) {
        timerStart -= dt;
        DisposeTitle(timerStart, titleStartPosition);
        if (timerStart <= 0) {
            timerStart = 0;
            gameObject()->SetActive(false);
        }
    } else if (timerComplete != 0 && titleComplete && titleComplete->gameObject()->activeSelf()) {
        timerComplete -= dt;
        DisposeTitle(timerComplete, titleCompletePosition);
        if (timerComplete <= 0) {
            // Zeroed before the callback, so the callback runs once per countdown.
            timerComplete = 0;
            if (listenerCompelete) listenerCompelete();
        }
    }
}

// One set of timing fields serves both titles. A time higher than the last one seen means that a
// new countdown has begun. If the first call has t = 1.73, the mark becomes 1.43: poses change
// until t falls to 1.43, then the title rests. A later call with 2.48 is above the last jolt time
// and sets a new mark at 2.18.
void ScreenTitleLevel::DisposeTitle(float t, std::optional<StartRectTransform>& pose) {
    if (timeDisposeMark == 0 || t > timerDispose) {
        timeDisposeMark = t - 0.3f;
    } else if (t <= timeDisposeMark) {
        // A step of 0 means the title is already at rest, so the pose is restored once and not on
        // every frame.
        if (timeDisposeStep != 0) {
            timeDisposeStep = 0;
            if (pose) pose->Reset();
        }
        return;
    }
    timerDispose = t;
    // Numbers the 0.04 second slices of the countdown, so a pose lasts about that long even at
    // high frame rates. A time of 1.73 lies in slice 44, and the next pose comes once t is down to
    // 1.72, slice 43.
    const float k = std::ceil(t / 0.04f);
    if (k != timeDisposeStep) {
        timeDisposeStep = k;
        if (pose) pose->DisposeText();
    }
}

void ScreenTitleLevel::OnDestroy() {
    titleStartPosition.reset();
    titleCompletePosition.reset();
}

void ScreenTitleLevel::OnCloned(const engine::CloneMap& map) {
    titleStart = map.Remap(titleStart);
    titleComplete = map.Remap(titleComplete);
    background = map.Remap(background);
    audioSource = map.Remap(audioSource);
    // The callback and the stored poses belong to the source panel; kept, they would make the copy
    // notify the source's listener and move the source's titles.
    listenerCompelete = nullptr;
    titleStartPosition.reset();
    titleCompletePosition.reset();
}

// Maps method names to calls. The name that ShowCompelete gives to Invoke has to match one here,
// so a renamed method needs both strings changed. An int argument selects the numbered form of
// ShowStart.
bool ScreenTitleLevel::CallMethod(std::string_view name, const engine::MethodArg& arg) {
    if (name == "ShowCompeleteScreen") {
        ShowCompeleteScreen();
        return true;
    }
    if (name == "Disable") {
        Disable();
        return true;
    }
    if (name == "ShowStart") {
        if (auto* n = std::get_if<int>(&arg)) ShowStart(*n);
        else ShowStart();
        return true;
    }
    return Component::CallMethod(name, arg);
}

}  // namespace game
