/*
 * Runs the new-version check and its notice, and shares a screenshot. Check remembers the time
 * scale, posts the form and binds the buttons; a coroutine polls the request frame by frame and
 * hands the outcome to OnReply. OnReply either ends in Destroy or freezes time and sound and shows
 * the notice, and Destroy later undoes that freeze. Time scale and audio pause are engine-wide
 * state, so a path that closes a displayed notice has to go through Destroy. ShareImage works on
 * its own: a click captures the finished frame, writes it to disk and passes it on.
 */
#include "game/Highscores/ScreenNewVersion.h"

#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/io/Application.h"
#include "engine/platform/ServerSettings.h"
#include "engine/platform/Share.h"
#include "engine/render/Graphics.h"
#include "engine/time/Time.h"
#include "game/Highscores/ServerReply.h"
#include "game/core/SimpleLocalisation.h"

namespace game {

namespace {

bool RussianSystem() { return SimpleLocalisation::IsRussian(engine::Application::systemLanguage()); }

}  // namespace

void ScreenNewVersion::Awake() {
    if (screenNotice) screenNotice->SetActive(false);
}

void ScreenNewVersion::Check(IScreenNewVersionListener* listener) {
    screenListener = listener;
    Check();
}

engine::WWWForm ScreenNewVersion::BuildForm() const {
    engine::WWWForm f;
    f.AddField("game", game);
    f.AddField("version", engine::Application::version());
    f.AddField("build", bundleVersionCode);
    f.AddField("russian", RussianSystem() ? "True" : "False");
    return f;
}

void ScreenNewVersion::Check() {
    // Taken before OnReply can set the scale to 0, because Destroy puts this value back: 1 here
    // means 0 during the notice and 1 again after it.
    startTimeScale = engine::Time::timeScale;
    // isShow is static and set once a notice has been displayed, so a component created later in
    // the same process removes itself without asking the server.
    if (isShow) {
        Destroy();
        return;
    }
    StartCoroutine(SendWebRequest(BuildForm()));
    if (buttonOpenURL) buttonOpenURL->onClick.Add([this] { OpenURL(); }, this);
    if (buttonOpenGoogle) buttonOpenGoogle->onClick.Add([this] { OpenGooglePlay(); }, this);
    if (buttonClose) buttonClose->onClick.Add([this] { Destroy(); }, this);
}

engine::Routine ScreenNewVersion::SendWebRequest(engine::WWWForm form) {
    connect = URL.empty() || URL == "http://" ? engine::HttpRequest::Failed("no server address")
                                              : engine::HttpRequest::Post(URL, form);
    // The local reference keeps this request alive for the loop even if connect is reset or
    // replaced meanwhile.
    auto mine = connect;
    while (!mine->isDone()) co_await engine::NextFrame{};
    OnReply(mine->failed(), mine->text());
}

void ScreenNewVersion::OnReply(bool failed, const std::string& reply) {
    const ServerReply r = ServerReply::Check(failed, reply, "version:", false, ServerTexts::Table);
    std::string version, address;
    // Both fields change only when the marker is found and the reply parses. A failed exchange
    // leaves them as they were.
    if (r.kind == ServerReply::Case::Marker && ReadVersionReply(reply, version, address)) {
        apkVersion = ServerReply::Plain(version, ServerReply::kMaxNameChars);
        apkURL = address;
    }
    // The exchange is over, so OnDestroy finds nothing to abort when Destroy follows below.
    connect.reset();
    if (apkVersion.empty() || apkVersion == apkURL) {
        Destroy();
        return;
    }
    engine::Time::timeScale = 0;
    engine::AudioListener::pause = true;
    if (text) text->SetText(apkVersion);
    if (screenNotice) {
        screenNotice->SetActive(true);
        screenNotice->transform()->SetAsLastSibling();
    }
    if (screenListener) screenListener->OnShowNewVersion();
    isShow = true;
}

void ScreenNewVersion::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    // Resumes only when sound and time are both stopped, the state OnReply leaves. If either is
    // running, neither is touched and the listener hears no close.
    if (engine::AudioListener::pause && engine::Time::timeScale == 0) {
        engine::AudioListener::pause = false;
        engine::Time::timeScale = startTimeScale;
        if (screenListener) screenListener->OnCloseNewVersion();
    }
    if (screenNotice) engine::Object::Destroy(screenNotice.get());
    engine::Object::Destroy(this);
}

void ScreenNewVersion::OpenURL() {
    // Only a download on our own server over https; anything else goes to the store page.
    if (engine::platform::ServerSettings::OnServerHostHttps(apkURL)) engine::Application::OpenURL(apkURL);
    else OpenGooglePlay();
}

void ScreenNewVersion::OpenGooglePlay() { engine::Application::OpenURL(googlePlayURL); }

// The click handlers capture this, so they must leave the buttons before the component goes;
// otherwise a later click would call into a dead object.
void ScreenNewVersion::OnDestroy() {
    if (connect) connect->Abort();
    connect.reset();
    for (auto* b : {buttonOpenURL.get(), buttonOpenGoogle.get(), buttonClose.get()})
        if (b) b->onClick.RemoveOwner(this);
}

void ScreenNewVersion::OnCloned(const engine::CloneMap& map) {
    screenNotice = map.Remap(screenNotice);
    text = map.Remap(text);
    buttonOpenURL = map.Remap(buttonOpenURL);
    buttonOpenGoogle = map.Remap(buttonOpenGoogle);
    buttonClose = map.Remap(buttonClose);
    // A clone starts without a request or listener. If it shared the source's request, destroying
    // the clone would abort it.
    connect.reset();
    screenListener = nullptr;
}

// ---------------------------------------------------------------- sharing

void ShareImage::Start() {
    if (!button) button = GetComponent<engine::Button>();
    if (button) button->onClick.Add([this] { SendImage(); }, this);
    message = RussianSystem() ? messageRus : messageEng;
}

void ShareImage::SendImage() { StartCoroutine(Asd()); }

engine::Routine ShareImage::Asd() {
    // The frame must be complete before the framebuffer is read, which is why sharing runs as a
    // coroutine.
    co_await engine::WaitForEndOfFrame{};
    const std::vector<uint8_t> png = engine::Graphics::framebuffer().EncodeToPNG(false);
    const std::string path = engine::Application::persistentDataPath() + "/" + kFileName;
    // Leaving here keeps destination unchanged, so it names a file only after a successful write,
    // and OnDestroy deletes just that file.
    if (png.empty() || !engine::WriteFileAtomic(path, std::string(png.begin(), png.end()))) co_return;
    destination = path;
    // The file holds PNG data and is announced as such.
    engine::platform::Share::SendFile(message, destination, "image/png");
}

void ShareImage::OnDestroy() {
    if (button) button->onClick.RemoveOwner(this);
    if (!destination.empty()) std::remove(destination.c_str());
    destination.clear();
}

}  // namespace game
