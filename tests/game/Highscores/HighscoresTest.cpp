// Tabs, rows, the rotating panel and the notice's addresses.
#include "game/Highscores/Highscores.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/platform/ServerSettings.h"
#include "engine/platform/Share.h"
#include "engine/render/Graphics.h"
#include "game/Highscores/ScreenNewVersion.h"
#include "support/TestServer.h"

namespace {

using game::Highscores;
using testsupport::TestServer;

engine::Text* NewText(engine::GameObject* parent, const char* name) {
    auto* rt = engine::CreateUIObject(name, parent->transform());
    return rt->gameObject()->AddComponent<engine::Text>();
}

// Rows built with the same popup share it, but each writes to its own `Info` text, so a test can
// tell whose reply has arrived.
game::ElementHighscores* NewRow(const char* name, const std::string& url, engine::GameObject* popup) {
    auto* rt = engine::CreateUIObject(name, static_cast<engine::Transform*>(nullptr));
    rt->gameObject()->AddComponent<engine::Button>();
    auto* row = rt->gameObject()->AddComponent<game::ElementHighscores>();
    row->URL = url;
    row->infoScreen = popup;
    row->info = NewText(popup, "Info");
    return row;
}

TEST(ElementHighscores, AnOlderInformationRequestLeavesTheNewerOne) {
    engine::TestWorld world;
    TestServer server;
    server.Set("/info.php", "playerInfo:quick");
    // This request stays unanswered, so the newer one is certain to be still running when the
    // older reply comes in.
    server.Set("/slow.php", TestServer::Reply{"", 200, TestServer::Kind::Never});
    auto* popup = engine::GameObject::Create("Popup");
    auto* older = NewRow("Older", server.base() + "/info.php", popup);
    auto* newer = NewRow("Newer", server.base() + "/slow.php", popup);
    older->ShowInfo();
    newer->ShowInfo();
    // `connect` is shared by all rows and now refers to the newer row's request. The copy lets the
    // test read that request's result after the field has been cleared.
    auto running = game::ElementHighscores::connect;
    ASSERT_NE(running, nullptr);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return older->info->text() == "quick"; }));
    EXPECT_EQ(game::ElementHighscores::connect, running) << "the older reply does not clear the newer request";
    EXPECT_FALSE(running->isDone());
    // A press on the popup closes it and aborts the request that runs.
    engine::PointerEventData press;
    // The test never adds this component to the popup itself; showing the information has put it
    // there.
    popup->GetComponent<game::ScreenInfoButton>()->OnPointerClick(press);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(running->result(), engine::HttpRequest::Result::Aborted);
    EXPECT_EQ(game::ElementHighscores::connect, nullptr);
}

TEST(ElementHighscores, RowsFillAndAZeroPositionShowsNone) {
    engine::TestWorld world;
    auto* rt = engine::CreateUIObject("Row", static_cast<engine::Transform*>(nullptr));
    auto* row = rt->gameObject()->AddComponent<game::ElementHighscores>();
    row->positionPlayer = NewText(rt->gameObject(), "P");
    row->namePlayer = NewText(rt->gameObject(), "N");
    row->scores = NewText(rt->gameObject(), "S");
    // A position of 0 means the player has no place, so the field is left empty instead of showing
    // "0.".
    row->SetFields(3, 0, "Ann", "90", false);
    EXPECT_EQ(row->positionPlayer->text(), "");
    // The control character and the tab each turn into one space, which is why two spaces are
    // expected between "Ann" and "B".
    row->SetFields(3, 12, "Ann\x01\tB", "90", false);
    EXPECT_EQ(row->positionPlayer->text(), "12.");
    EXPECT_EQ(row->namePlayer->text(), "Ann  B") << "plain text only";
    // This shorter form takes no position. A name of 100 characters is cut to 40.
    row->SetFields(std::string(100, 'n'), "1", true);
    EXPECT_EQ(row->namePlayer->text().size(), 40u) << "names are capped";
}

// Tabs on one object; only the ids matter here.
std::vector<Highscores*> MakeTabs(int n) {
    auto* go = engine::GameObject::Create("Tabs");
    std::vector<Highscores*> tabs;
    for (int i = 0; i < n; ++i) {
        auto* b = engine::CreateUIObject("Load", go->transform())->gameObject()->AddComponent<engine::Button>();
        auto* h = go->AddComponent<Highscores>();
        h->ID = "t" + std::to_string(i);
        h->URL = "";
        h->buttonLoad = b;
        // The first tab starts as the one to show, so a change of default can be seen as this flag
        // moving to another tab.
        h->showOnLoad = i == 0;
        tabs.push_back(h);
    }
    return tabs;
}

TEST(Highscores, TheDefaultTabIsTakenOnlyWithMoreThanTwoTabs) {
    engine::TestWorld world;
    // The selection is static and holds the instance id of a tab's button. It is set to 0 before
    // each part so that an earlier choice does not count.
    Highscores::selectButtonGameMode = 0;
    auto two = MakeTabs(2);
    Highscores::selectAsDefault = "t1";
    two[0]->OnClickOpen();
    EXPECT_EQ(Highscores::selectAsDefault, "t1") << "ignored and kept";
    EXPECT_EQ(Highscores::selectButtonGameMode, two[0]->buttonLoad->GetInstanceID());
    Highscores::selectButtonGameMode = 0;
    // The default "t1" is still set from the first part, because two tabs did not use it up. These
    // three tabs are the ones that take it.
    auto three = MakeTabs(3);
    three[0]->OnClickOpen();
    EXPECT_EQ(Highscores::selectAsDefault, "");
    // The click was on the first tab, yet the default sends the selection to the second. The
    // default is emptied in doing so, so it works once.
    EXPECT_EQ(Highscores::selectButtonGameMode, three[1]->buttonLoad->GetInstanceID());
    EXPECT_TRUE(three[1]->showOnLoad);
    EXPECT_FALSE(three[0]->showOnLoad);
    Highscores::selectButtonGameMode = 0;
}

TEST(ListLastBestPlayers, FourGamesTakeTurnsAcrossVisits) {
    engine::TestWorld world;
    engine::PlayerPrefs::SetInt("ListLastBestPlayersGame", 2);
    // With -1 as the current game, the first visit starts from the saved number 2.
    game::ListLastBestPlayers::currentGame = -1;
    std::vector<std::string> shown;
    for (int visit = 0; visit < 5; ++visit) {
        auto* go = engine::GameObject::Create("Best");
        auto* h = go->AddComponent<Highscores>();
        h->URL = "";  // no server: the panel goes after the load fails
        auto* best = go->AddComponent<game::ListLastBestPlayers>();
        best->highscores = h;
        best->games = {{"a", nullptr}, {"b", nullptr}, {"c", nullptr}, {"d", nullptr}};
        // The listener notes which game the panel had given the tab, and it does so before the
        // failed load removes the panel.
        h->onLoadError.Add([&shown](Highscores* tab) { shown.push_back(tab->game); });
        world.Step(2);
        EXPECT_EQ(engine::GameObject::Find("Best"), nullptr) << "a failed load removes the panel";
    }
    // Counting from 0, the visits show 2, 3, 0, 1 and 2, wrapping round after the fourth game. The
    // saved number is then 3, the game whose turn is next.
    EXPECT_EQ(shown, (std::vector<std::string>{"c", "d", "a", "b", "c"}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ListLastBestPlayersGame", 0), 3);

    auto* go = engine::GameObject::Create("Empty");
    auto* h = go->AddComponent<Highscores>();
    go->AddComponent<game::ListLastBestPlayers>()->highscores = h;
    world.Step(2);
    EXPECT_NE(engine::GameObject::Find("Empty"), nullptr) << "with no games nothing happens";
    // The tab keeps its own default game, so an empty list does not overwrite it.
    EXPECT_EQ(h->game, "game");
}

TEST(ScreenNewVersion, ADownloadOpensOnlyOverHttpsOnTheServersHost) {
    engine::TestWorld world;
    engine::platform::ServerSettings::Reset();
    ASSERT_TRUE(engine::platform::ServerSettings::SetServer("https://scores.example.org/zs"));
    auto* notice = engine::GameObject::Create("Check")->AddComponent<game::ScreenNewVersion>();
    notice->googlePlayURL = "https://store.example.org/zshooter";
    // An address and the one that should be opened for it. Apart from the first, each row breaks
    // one condition: the scheme is not encrypted, the host is another one, the host merely begins
    // with the server's name, or it is no web address at all. Those rows fall back to the store
    // page.
    struct Case {
        const char* apk;
        const char* opened;
    } cases[] = {
        {"https://scores.example.org/zshooter-2.0.apk", "https://scores.example.org/zshooter-2.0.apk"},
        {"http://scores.example.org/zshooter-2.0.apk", "https://store.example.org/zshooter"},
        {"https://evil.example.org/zshooter-2.0.apk", "https://store.example.org/zshooter"},
        {"https://scores.example.org.evil.example.org/a.apk", "https://store.example.org/zshooter"},
        {"javascript:alert(1)", "https://store.example.org/zshooter"},
    };
    for (const auto& c : cases) {
        engine::Application::openedUrls.clear();
        notice->apkURL = c.apk;
        notice->OpenURL();
        // Exactly one address may be opened per call, so the fallback replaces the refused
        // download instead of following it.
        ASSERT_EQ(engine::Application::openedUrls.size(), 1u) << c.apk;
        EXPECT_EQ(engine::Application::openedUrls[0], c.opened) << c.apk;
    }
    // The server settings are global, so the example server is taken out again for the tests that
    // follow.
    engine::platform::ServerSettings::Reset();
}

}  // namespace

namespace {

TEST(ShareImage, TheScreenGoesOutAsAPngAndGoesWithTheButton) {
    // Rendering is switched on because the shared picture is taken from the screen.
    engine::TestWorld world(1, 1.0f / 60.0f, /*render=*/true);
    // The size is remembered here and put back at the end, since the resolution is global.
    const int w = engine::Screen::width(), h = engine::Screen::height();
    engine::Screen::SetResolution(160, 90);
    engine::platform::Share::sent.clear();
    engine::platform::Share::print = false;
    auto* go = engine::GameObject::Create("Share");
    auto* button = go->AddComponent<engine::Button>();
    auto* share = go->AddComponent<game::ShareImage>();
    world.Step();
    EXPECT_EQ(share->message, "Text message");
    // The test does not connect the button to the sharing component. Being on the same object is
    // enough for the press to reach it.
    button->onClick.Invoke();
    // The picture is not expected at once; two frames may pass between the press and the sharing.
    world.Step(2);
    ASSERT_EQ(engine::platform::Share::sent.size(), 1u);
    const auto& item = engine::platform::Share::sent[0];
    EXPECT_EQ(item.message, "Text message");
    EXPECT_EQ(item.type, "image/png");
    EXPECT_EQ(item.path, engine::Application::persistentDataPath() + "/share-kvorn.png");
    std::string png;
    ASSERT_TRUE(engine::ReadFile(item.path, png));
    // A PNG file begins with one non-text byte followed by the letters "PNG", so the comparison
    // starts at index 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    engine::Object::Destroy(go);
    world.Step();
    EXPECT_FALSE(engine::FileExists(item.path)) << "the shared file goes with the share button";
    engine::platform::Share::print = true;
    engine::Screen::SetResolution(w, h);
}

}  // namespace
