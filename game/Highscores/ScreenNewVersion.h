// The new-version notice: asks the highscore server once per process whether a newer version
// exists and, when the server names one, pauses the menu behind a notice with buttons to the
// download page and to the store page. The download address is opened only when it is https on
// the configured server's host; any other address opens the store page instead.
//
// ShareImage: the share button's screenshot, written as "share-kvorn.png" in the data folder and
// handed with a message to the platform's share stand-in.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/net/HttpRequest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Highscores/IScreenNewVersionListener.h"

namespace game {

class ScreenNewVersion : public engine::Component {
    ZS_COMPONENT(ScreenNewVersion)
public:
    std::string URL;
    std::string game = "game";
    int bundleVersionCode = 123;
    std::string googlePlayURL = "http://";
    std::string apkURL, apkVersion;
    engine::ObjectRef<engine::GameObject> screenNotice;
    engine::ObjectRef<engine::Text> text;
    engine::ObjectRef<engine::Button> buttonOpenURL, buttonOpenGoogle, buttonClose;
    IScreenNewVersionListener* screenListener = nullptr;
    float startTimeScale = 1;
    std::shared_ptr<engine::HttpRequest> connect;
    static inline bool isShow = false;

    void Check(IScreenNewVersionListener* listener);
    void Check();
    void Destroy();
    void OpenURL();
    void OpenGooglePlay();
    engine::WWWForm BuildForm() const;
    // Handles a finished version exchange.
    void OnReply(bool failed, const std::string& reply);

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine SendWebRequest(engine::WWWForm form);
    bool destroyed_ = false;
};

class ShareImage : public engine::Component {
    ZS_COMPONENT(ShareImage)
public:
    static constexpr const char* kFileName = "share-kvorn.png";
    std::string messageRus = "Текст сообщения";
    std::string messageEng = "Text message";
    std::string message;
    engine::ObjectRef<engine::Button> button;
    std::string destination;

    void SendImage();
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override { button = map.Remap(button); }

private:
    engine::Routine Asd();
};

}  // namespace game
