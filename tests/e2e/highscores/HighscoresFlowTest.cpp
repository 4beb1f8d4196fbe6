// The online part of the menu as a player meets it, against a local server: a finished game's
// result screen, its send button, the name typed and sent, every reply of the server, the
// highscore table with the player's row and a player's information, and the new-version notice,
// in English and in Russian.
#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/TestWorld.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/ServerSettings.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Highscores/Highscores.h"
#include "game/Highscores/ScreenNewVersion.h"
#include "game/Highscores/SendHighscores.h"
#include "game/MainMenu/GameMenu.h"
#include "game/MainMenu/GameResult.h"
#include "game/core/PrefsFile.h"
#include "game/session/SettingsStartGame.h"
#include "support/TestServer.h"

using namespace engine;
using game::SendHighscores;
using testsupport::TestServer;

namespace {

// Plays the online menu through its widgets: tests press buttons by object name, step the world
// and pump until a reply from the local TestServer has changed the screen. HighscoresFlow supplies
// an empty data directory, the server's address and default replies, and runs its tests once per
// language code. FinishGame leaves a pending result and SendFromResultScreen carries it from the
// menu to the reply; the tests then compare shown texts, what is still pending and the recorded
// requests. A reply must be set before the press or scene load that asks for it.
template <class T = Button> T* Named(const std::string& name) {
    for (auto* c : FindObjectsOfType<T>(true))
        if (c->gameObject()->name() == name) return c;
    return nullptr;
}

// A text under an object of that name.
std::string TextUnder(const std::string& parent) {
    // Looks at direct children only, so a text deeper down is not found. The fallback text differs
    // from an empty one, which the own row is expected to show.
    for (auto* t : FindObjectsOfType<Text>(true))
        if (t->transform()->parent() && t->transform()->parent()->gameObject()->name() == parent) return t->text();
    return "<none>";
}

// Whether an object of that name shows.
bool Active(const std::string& name) {
    // An object under a hidden parent counts as hidden, and one shown object among several of the
    // same name is enough.
    for (auto& g : Engine::Get().objects())
        if (g->name() == name && g->activeInHierarchy()) return true;
    return false;
}

// The reply is a players: prefix followed by JSON. Two names are enough to tell when the table is
// complete: the rows become Row and Row-1, and the tests wait for the second.
const char* kTable = R"(players:{"names":[{"id":5,"position":1,"name":"Ann","scores":"900"},)"
                     R"({"id":9,"position":2,"name":"Bob","scores":"300"}],"comment":"Good luck"})";

class HighscoresFlow : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        old = Application::persistentDataPath();
        dir = old + "/e2e-highscores-" + std::string(GetParam());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The path goes in before the reloads, so both preference stores read the empty directory
        // and not the one used before.
        Application::SetDataPath(dir);
        Application::SetLanguageCode(GetParam());
        game::PrefsFile::Reload();
        PlayerPrefs::Reload();
        platform::ServerSettings::Reset();
        // Set before a scene loads, because the menu sends requests by itself once it opens.
        ASSERT_TRUE(platform::ServerSettings::SetServer(server.base()));
        // These values are static and would carry over from the test before.
        game::SettingsStartGame::ResetRun();
        SendHighscores::ExitGameMode();
        game::GameResult::ClearParameters();
        game::Highscores::russian = true;
        game::Highscores::selectButtonGameMode = 0;
        game::Highscores::scores = 0;
        game::ScreenNewVersion::isShow = false;
        server.Set("/list.php", kTable);
        server.Set("/version.php", "version:;");  // nothing newer
        content::RegisterAll();
    }
    void TearDown() override {
        // The engine goes first, so no menu object runs while the statics and paths under it
        // change.
        Engine::Get().Reset();
        SendHighscores::ExitGameMode();
        game::GameResult::ClearParameters();
        HttpRequest::totalTimeoutMs = 15000;
        platform::ServerSettings::Reset();
        Application::SetLanguageCode("en");
        Application::SetDataPath(old);
        game::PrefsFile::Reload();
        PlayerPrefs::Reload();
    }
    // Through std::string, as == on two const char pointers would compare addresses.
    bool ru() const { return std::string(GetParam()) == "ru"; }

    // What a finished numbered-levels game leaves: the pending result and the result table.
    void FinishGame() {
        // Pending data is collected between StartGameMode and GameOver; the result table is then
        // filled separately for the result screen.
        SendHighscores::StartGameMode("levels");
        SendHighscores::AddResultData("time", "1 min.");
        SendHighscores::AddPostField("kills", 7);
        // Two fields that must not be sent: one has no value, the other a value equal to its key.
        // Of the three, kills alone reaches the request.
        SendHighscores::AddPostField("empty", "");
        SendHighscores::AddPostField("same", "same");
        SendHighscores::GameOver(250.75f, 60, "levels", 2);
        game::GameResult::SetParametr("scores", 250.75f);
        game::GameResult::SetParametr("kills", 7);
    }

    // From the menu's result screen to the reply of the send.
    void SendFromResultScreen(TestWorld& world, const std::string& name) {
        // An ASSERT that fails here leaves the helper but not the calling test, whose later checks
        // still run.
        ASSERT_TRUE(world.LoadScene("Menu"));
        world.Step(2);
        ASSERT_TRUE(Active("ResultScreen"));
        EXPECT_EQ(TextUnder("Panel").empty(), false);
        Named("ResultSend")->Press();
        world.Step();
        ASSERT_TRUE(Active("SendResult"));
        EXPECT_FALSE(Active("ResultScreen"));
        Named<InputField>("Name")->SetText(name);
        Named("SendResultButton")->Press();
        world.Step();
        // The reply comes over a real local connection, so a fixed number of steps would not do;
        // the Sending panel disappears on success and on error alike.
        ASSERT_TRUE(testsupport::PumpUntil([] { return !Active("Sending"); }));
    }

    TestServer server;
    std::string old, dir;
};

TEST_P(HighscoresFlow, EveryReplyOfTheSubmission) {
    const std::string connection = ru() ? "Ошибка. Сервер не доступен\nПроверьте подключение к интернету"
                                        : "Error. Server is not available.\nCheck Internet connection";
    // Ends in a line break so that a page's title can follow: the gateway page gives this text
    // plus 502 Bad Gateway. The plain maintenance reply has no title and gets a sentence of its
    // own in Russian.
    const std::string unavailable = ru() ? "Ошибка. Сервер не доступен\n" : "Error. Server is not available\n";
    // The accepted reply stands last: it takes the pending result away and moves on to the table,
    // and the checks after the loop use the last request as the accepted one.
    struct Case {
        TestServer::Reply reply;
        std::string shown;  // "" when accepted
    } cases[] = {
        {{"players:Name taken, players:choose another"}, "Name taken, choose another"},
        {{"<html><head><title>502 Bad Gateway</title></head></html>", 200}, unavailable + "502 Bad Gateway"},
        {{"maintenance"}, ru() ? "Ошибка. Сервер не работает\n" : "Error. Server is not available\n"},
        {{"oops", 500}, connection},
        {{"", 200, TestServer::Kind::Never}, connection},
        {{std::string(5000, 'p'), 200, TestServer::Kind::CutShort}, connection},
        {{std::string(10 * 1024 * 1024, 'x')}, connection},
        {{"players:added"}, ""},
    };
    // Keeps the reply that never arrives from holding the test for the usual 15 seconds.
    HttpRequest::totalTimeoutMs = 400;
    for (const Case& c : cases) {
        // Cut to 40 characters because one body is 10 MiB long.
        SCOPED_TRACE(c.reply.body.substr(0, 40));
        TestWorld world(1);
        server.Set("/add.php", c.reply);
        FinishGame();
        SendFromResultScreen(world, "Headless");
        if (!c.shown.empty()) {
            EXPECT_TRUE(Active("Error"));
            EXPECT_EQ(TextUnder("Error"), c.shown);
            EXPECT_EQ(SendHighscores::GetLater("levels", "scores"), "250.75") << "the result stays pending";
            // Back from the error, and the send goes again from the form.
            Named("ErrorBack")->Press();
            EXPECT_TRUE(Active("Form"));
            EXPECT_EQ(SendHighscores::lastErrorGameMode, "levels");
            continue;
        }
        // Accepted: the table opens on the levels tab with the sent row.
        EXPECT_FALSE(SendHighscores::HasLater("levels", "scores"));
        EXPECT_EQ(PlayerPrefs::GetString("currentPlayerName", ""), "Headless");
        ASSERT_TRUE(testsupport::PumpUntil([] { return Active("Row-1"); }));
        EXPECT_TRUE(Active("Highscores"));
        EXPECT_TRUE(Active("OwnRow"));
        EXPECT_EQ(TextUnder("OwnRow"), "");  // no position for the own row
        auto* own = Named<game::ElementHighscores>("OwnRow");
        EXPECT_EQ(own->namePlayer->text(), "Headless");
        EXPECT_EQ(own->scores->text(), "250.75");
        EXPECT_EQ(Named<game::ElementHighscores>("Row")->namePlayer->text(), "Ann");
        EXPECT_EQ(Named<game::ElementHighscores>("Row")->positionPlayer->text(), "1.");
        EXPECT_EQ(Named<Text>("Comment")->text(), "Good luck");
    }

    // Every send carried the same fields in the server's order; extra fields only when they
    // have a value that is not their key.
    std::vector<TestServer::Seen> adds;
    for (auto& s : server.requests())
        if (s.path == "/add.php") adds.push_back(s);
    // Eight cases, eight requests: a send that fails is not repeated by itself.
    ASSERT_EQ(adds.size(), std::size(cases));
    const testsupport::Fields& f = adds.back().fields;
    std::vector<std::string> keys;
    for (auto& [k, v] : f) keys.push_back(k);
    // An exact comparison of names and order. The fields empty and same are missing, and kills,
    // the extra field that passed, comes last.
    EXPECT_EQ(keys, (std::vector<std::string>{"game", "version", "scores", "session", "android", "data", "systemInfo",
                                              "hash_data", "hash", "player", "time_game", "lastAndroid", "name",
                                              "russian", "kills"}));
    auto value = [&](const char* k) {
        for (auto& [key, v] : f)
            if (key == k) return v;
        return std::string("<none>");
    };
    EXPECT_EQ(value("game"), "levels");
    EXPECT_EQ(value("scores"), "250.75");
    EXPECT_EQ(value("session"), "2");
    EXPECT_EQ(value("data"), "time: 1 min.,");
    // hash_data and hash are separate fields: hash_data is checked on the last send, hash below on
    // the first, at position 8 counted from 0. By the last send the games have added 8 x 60 = 480
    // s to the total.
    EXPECT_EQ(value("hash_data"), "6987156ab7488f4da287c405df4dc224");
    EXPECT_EQ(value("name"), "Headless");
    EXPECT_EQ(value("russian"), ru() ? "True" : "False");
    EXPECT_EQ(value("kills"), "7");
    EXPECT_EQ(value("player"), std::to_string(PlayerPrefs::GetInt("highscoresPlayerID", 0)));
    // Each game added its 60 s to the total the hash is made over; the first send's hash is the
    // first game's.
    EXPECT_EQ(testsupport::DecodeForm(adds.front().body)[8].second, "6d52a855f29a7078e7ec7ccf8f1b0fbb");
}

TEST_P(HighscoresFlow, ANameOfTwoCharactersCannotBeSent) {
    TestWorld world(1);
    FinishGame();
    ASSERT_TRUE(world.LoadScene("Menu"));
    world.Step(2);
    Named("ResultSend")->Press();
    auto* name = Named<InputField>("Name");
    Button* send = Named("SendResultButton");
    // Two and three characters sit on either side of the limit, so the button opens at exactly
    // three.
    name->SetText("Al");
    EXPECT_FALSE(send->interactable());
    name->SetText("Ale");
    EXPECT_TRUE(send->interactable());
}

TEST_P(HighscoresFlow, APendingResultWaitsBehindTheResendButton) {
    {
        // The inner scope ends the first world before the second is created, as leaving and
        // reopening the menu would.
        TestWorld world(1);
        // The text down lacks the players: prefix, so it counts as an error and the result is
        // kept.
        server.Set("/add.php", "down");
        FinishGame();
        SendFromResultScreen(world, "Headless");
        EXPECT_TRUE(Active("Error"));
    }
    // The next menu: no result screen and no form; the resend button offers the waiting result.
    TestWorld world(1);
    // FinishGame is not called again: what shows from here on comes from the kept result, as does
    // the score 250.75.
    ASSERT_TRUE(world.LoadScene("Menu"));
    world.Step(2);
    EXPECT_FALSE(Active("ResultScreen"));
    EXPECT_FALSE(Active("SendResult"));
    EXPECT_TRUE(Active("MainMenu"));
    EXPECT_TRUE(Active("SendAgain.levels"));
    EXPECT_FALSE(Active("SendAgain.waves"));
    Named("SendAgain.levels")->Press();
    world.Step();
    EXPECT_TRUE(Active("SendResult"));
    EXPECT_FALSE(Active("MainMenu"));
    EXPECT_EQ(Named<Text>("Score")->text(), "250.75");
    server.Set("/add.php", "players:added");
    Named<InputField>("Name")->SetText("Headless");
    Named("SendResultButton")->Press();
    ASSERT_TRUE(testsupport::PumpUntil([] { return !Active("Sending"); }));
    EXPECT_FALSE(SendHighscores::HasLater("levels", "scores"));
    EXPECT_FALSE(Active("SendAgain.levels")) << "nothing else waits";
}

TEST_P(HighscoresFlow, TablesAndPlayerInformation) {
    TestWorld world(1);
    server.Set("/info.php", "playerInfo:Ann played 12 games");
    ASSERT_TRUE(world.LoadScene("Menu"));
    world.Step(2);
    Named("HighscoresButton")->Press();
    ASSERT_TRUE(testsupport::PumpUntil([] { return Active("Row-1"); }));
    EXPECT_TRUE(Active("Highscores"));
    EXPECT_FALSE(Active("OwnRow")) << "nothing was sent";
    Named("Row")->Press();
    const std::string loadingText = ru() ? "Загрузка..." : "Loading...";
    ASSERT_TRUE(testsupport::PumpUntil([&] { return Named<Text>("Info")->text() != loadingText; }));
    EXPECT_EQ(Named<Text>("Info")->text(), "Ann played 12 games");
    EXPECT_TRUE(Active("PlayerInfo"));

    std::vector<TestServer::Seen> lists, infos;
    for (auto& s : server.requests()) {
        if (s.path == "/list.php") lists.push_back(s);
        if (s.path == "/info.php") infos.push_back(s);
    }
    // The main menu's best-players panel asks for three rows of some table; the tab asks for ten.
    // Both are in flight at once, so the server may see them in either order.
    ASSERT_EQ(lists.size(), 2u);
    // Amount 10 marks the tab's request; whichever index holds it is compared in full below.
    const bool tabFirst = std::find(lists[0].fields.begin(), lists[0].fields.end(),
                                    std::pair<std::string, std::string>{"amount", "10"}) != lists[0].fields.end();
    EXPECT_EQ(lists[tabFirst ? 0 : 1].fields, (testsupport::Fields{{"game", "levels"},
                                                                   {"version", Application::version()},
                                                                   {"days", "0"},
                                                                   {"version_comp", "1"},
                                                                   {"amount", "10"},
                                                                   {"russian", ru() ? "True" : "False"}}));
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].method, "GET");
    EXPECT_EQ(infos[0].query, "id=5&version=" + Application::version());

    // Another tab whose reply is a message without a table, and one whose server is down.
    server.Set("/list.php", "players:Closed for the night");
    // The reply is replaced before the tab is pressed, and the status line puts the tab's name
    // before the message.
    Named("Tab.waves")->Press();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return Named<Text>("Status")->text() != loadingText; }));
    EXPECT_EQ(Named<Text>("Status")->text(), "waves\nClosed for the night");
    server.Set("/list.php", "<title>503</title>");
    Named("Tab.crowd")->Press();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return Named<Text>("Status")->text() != loadingText; }));
    EXPECT_EQ(Named<Text>("Status")->text(), std::string("crowd\n") + (ru() ? "Ошибка. Сервер не доступен\n503"
                                                                            : "Error. Server is not available\n503"));
    // The prefix is right but the JSON stops early, so the remaining text is shown as it came.
    server.Set("/list.php", "players:{\"names\": [");
    Named("Tab.rooms")->Press();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return Named<Text>("Status")->text() != loadingText; }));
    EXPECT_EQ(Named<Text>("Status")->text(), "rooms\n{\"names\": [") << "a broken table is a load error";
}

TEST_P(HighscoresFlow, TheNewVersionNoticeOnce) {
    // Version and link are separated by a semicolon; the notice shows the version alone.
    server.Set("/version.php", "version:2.0;https://elsewhere.example.org/app.apk");
    {
        TestWorld world(1);
        ASSERT_TRUE(world.LoadScene("Menu"));
        ASSERT_TRUE(testsupport::PumpUntil([] { return Active("NewVersion"); }));
        EXPECT_EQ(Named<Text>("NewVersionText")->text(), "2.0");
        // The notice stops the clock and the sound, so closing it has to restore both, as the
        // checks after Later confirm.
        EXPECT_EQ(Time::timeScale, 0.0f);
        EXPECT_TRUE(AudioListener::pause);
        EXPECT_FALSE(Active("MainMenu"));
        Application::openedUrls.clear();
        Named("Download")->Press();
        ASSERT_EQ(Application::openedUrls.size(), 1u);
        EXPECT_EQ(Application::openedUrls[0], server.base()) << "a download elsewhere opens the store page";
        Named("Later")->Press();
        world.Step(2);
        EXPECT_EQ(Time::timeScale, 1.0f);
        EXPECT_FALSE(AudioListener::pause);
        EXPECT_FALSE(Active("NewVersion"));
        EXPECT_TRUE(Active("MainMenu"));
    }
    testsupport::Fields fields;
    for (auto& r : server.requests())
        if (r.path == "/version.php") fields = r.fields;
    EXPECT_EQ(fields, (testsupport::Fields{{"game", "zshooter"},
                                           {"version", Application::version()},
                                           {"build", "123"},
                                           {"russian", ru() ? "True" : "False"}}));
    auto versionChecks = [&] {
        int n = 0;
        for (auto& r : server.requests()) n += r.path == "/version.php";
        return n;
    };
    EXPECT_EQ(versionChecks(), 1);
    TestWorld world(1);
    ASSERT_TRUE(world.LoadScene("Menu"));
    world.Step(10);
    EXPECT_EQ(versionChecks(), 1) << "a second visit asks nothing";
    EXPECT_FALSE(Active("NewVersion"));
}

TEST_P(HighscoresFlow, NoVersionTextMeansNoNotice) {
    // The part before the semicolon is empty, and that alone decides: the link is there but no
    // notice appears.
    server.Set("/version.php", "version:;https://127.0.0.1/app.apk");
    TestWorld world(1);
    ASSERT_TRUE(world.LoadScene("Menu"));
    // The notice's object is expected to go away by itself; without this wait the checks could run
    // before the reply.
    ASSERT_TRUE(testsupport::PumpUntil([] { return FindObjectOfType<game::ScreenNewVersion>(true) == nullptr; }));
    EXPECT_FALSE(game::ScreenNewVersion::isShow);
    EXPECT_EQ(Time::timeScale, 1.0f);
}

// ru() treats a code other than ru as English, so a further language would need its own expected
// texts.
INSTANTIATE_TEST_SUITE_P(Languages, HighscoresFlow, ::testing::Values("en", "ru"));

}  // namespace
