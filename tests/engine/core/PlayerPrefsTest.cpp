#include <gtest/gtest.h>

#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"

using namespace engine;

TEST(PlayerPrefs, SaveAndReloadEveryType) {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("i", -7);
    PlayerPrefs::SetFloat("f", 0.1f);
    PlayerPrefs::SetString("s", "строка\twith\nbreaks\\");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("i"), -7);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "строка\twith\nbreaks\\");
    EXPECT_EQ(PlayerPrefs::GetInt("f", 3), 3) << "a key of another type reads the default";
    PlayerPrefs::DeleteKey("i");
    EXPECT_FALSE(PlayerPrefs::HasKey("i"));
}

TEST(PlayerPrefs, BrokenLinesAreSkipped) {
    ASSERT_TRUE(WriteFileAtomic(PlayerPrefs::FilePath(), "i\ta\t12\ngarbage\nf\tb\tnot-a-number\ns\tc\tok\n"));
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 12);
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetString("c"), "ok");
}

TEST(Numbers, LocaleIndependentShortestText) {
    EXPECT_EQ(FloatToString(0.1f), "0.1");
    EXPECT_EQ(FloatToString(5.0f), "5");
    float f;
    EXPECT_TRUE(ParseFloat("2.5", f));
    EXPECT_EQ(f, 2.5f);
    EXPECT_FALSE(ParseFloat("2,5", f));
    EXPECT_FALSE(ParseFloat("", f));
}

TEST(Application, LanguageCodeFromSetting) {
    Application::SetLanguageCode("ru");
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Russian);
    Application::SetLanguageCode("be");
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Belarusian);
    Application::SetLanguageCode("de");
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Other);
    Application::SetLanguageCode("en");
}
