// The level title panel: it announces a level when the scene starts (1.75 s) and its
// completion (5 s after the clear, for 2.5 s, then the director's callback runs). Each title
// jolts through random poses for the first 0.3 s of its countdown. StartRectTransform is the
// rest pose of one title text and makes the jolts.
#pragma once
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {
class AudioSource;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class StartRectTransform {
public:
    explicit StartRectTransform(engine::RectTransform* rect);

    engine::Vector3 localPosition{};
    engine::Quaternion localRotation{};
    engine::Vector3 localScale{1, 1, 1};
    engine::ObjectRef<engine::RectTransform> transform;
    engine::Vector2 screenSize{};
    float randomScale = 0;

    void Reset();
    void DisposeText();
};

class ScreenTitleLevel : public engine::Component {
    ZS_COMPONENT(ScreenTitleLevel)
public:
    using EventListener = std::function<void()>;

    engine::Text* titleStart = nullptr;
    engine::Text* titleComplete = nullptr;
    engine::Image* background = nullptr;
    engine::AudioSource* audioSource = nullptr;
    EventListener listenerCompelete;
    float timerStart = 1.75f;
    float timerComplete = 2.5f;
    std::optional<StartRectTransform> titleStartPosition, titleCompletePosition;
    float timeDisposeStep = 0;
    float timeDisposeMark = 0;
    float timerDispose = 0;

    void ShowStart();
    void ShowStart(int numLevel);
    void ShowCompelete(EventListener listener);
    void ShowCompeleteScreen();
    void Disable();
    void DisposeTitle(float timerCurrent, std::optional<StartRectTransform>& titlePosition);

    void Update() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;
    bool CallMethod(std::string_view name, const engine::MethodArg& arg) override;
};

}  // namespace game
