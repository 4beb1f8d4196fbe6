/*
 * Checks that preferences survive a trip through their file and that numbers turn into the same
 * text and back under fixed rules. The store is static, so each preference test first puts it into
 * a known state, by DeleteAll or by writing the file itself, and then calls Reload so that its
 * reads come from disk.
 */
#include <gtest/gtest.h>

#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/math/NumberText.h"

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
    // The stored 0.1 is not truncated to 0; the type has to match.
    EXPECT_EQ(PlayerPrefs::GetInt("f", 3), 3) << "a key of another type reads the default";
    PlayerPrefs::DeleteKey("i");
    EXPECT_FALSE(PlayerPrefs::HasKey("i"));
}

TEST(PlayerPrefs, BrokenLinesAreSkipped) {
    // Lines hold type, key and value split by tabs. The good last line proves that reading goes on
    // past the two broken ones.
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

// The default text form of a float: up to 7 significant digits, no trailing zeros.
TEST(Numbers, DefaultTextFormHasSevenSignificantDigits) {
    // 1234567 fits in seven digits, while 12345678 has eight and so rounds to 1.234568E+07.
    struct Case {
        float v;
        const char* text;
    };
    for (Case c :
         {Case{0.1f, "0.1"}, Case{1.0097001f, "1.0097"}, Case{1e-05f, "1E-05"}, Case{5.0f, "5"}, Case{0.09f, "0.09"},
          Case{-2.5f, "-2.5"}, Case{1234567.0f, "1234567"}, Case{12345678.0f, "1.234568E+07"}, Case{0.0f, "0"}})
        EXPECT_EQ(FloatText(c.v), c.text) << c.text;
    EXPECT_EQ(FloatToString(0.099999994f), "0.099999994") << "the save store keeps its round-trip form";
}

TEST(Application, LanguageCodeFromSetting) {
    Application::SetLanguageCode("ru");
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Russian);
    Application::SetLanguageCode("be");
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Belarusian);
    Application::SetLanguageCode("de");
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Other);
    // The language is static state and outlives this test.
    Application::SetLanguageCode("en");
}
