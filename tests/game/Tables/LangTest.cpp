/*
 * Checks how the text language is chosen and how the app settings are read. The language comes
 * from the process environment, so the tests clear the locale variables first and then set just
 * the ones they need. Text lookups run on the fixture tables, while the settings tests switch the
 * resource root to the source tree's assets or parse inline JSON.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "Tables/AppSettings.h"
#include "Tables/Lang.h"
#include "Tables/SysLang.h"
#include "TablesTestSupport.h"
#include "engine/resources/Resources.h"

namespace {
using namespace TablesTest;
using namespace Tables;

// Sets the locale variables for one test and puts the old values back.
class LocaleEnv {
  public:
    // The order matters: the device test pairs these names by index with the values of each case.
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // An unset variable is saved as nullopt, which differs from one set to an empty string. The
    // destructor needs that difference to unset the first and restore the second.
    LocaleEnv() {
        for (std::size_t i = 0; i < 4; ++i) {
            const char* v = std::getenv(kNames[i]);
            _saved[i] = v ? std::optional<std::string>(v) : std::nullopt;
            unsetenv(kNames[i]);
        }
    }
    ~LocaleEnv() {
        for (std::size_t i = 0; i < 4; ++i) {
            if (_saved[i])
                setenv(kNames[i], _saved[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }
    void Set(const char* name, const char* value) { setenv(name, value, 1); }

  private:
    std::optional<std::string> _saved[4];
};

TEST(DeviceLanguage, FirstSetVariableDecidesAndOnlyKoreanIsKorean) {
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        SystemLanguage expected;
    };
    // Columns run from the strongest variable to the weakest. In the fourth row LC_ALL says
    // English and wins over two Korean values below it. An empty LANGUAGE counts as unset, "ko:en"
    // goes by its first entry, and "C" names no language.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "ko_KR.UTF-8", SystemLanguage::Korean},
        {nullptr, nullptr, nullptr, "ja_JP.UTF-8", SystemLanguage::Japanese},
        {"ko:en", "en_US.UTF-8", nullptr, "en_US.UTF-8", SystemLanguage::Korean},
        {nullptr, "en_GB.UTF-8", "ko_KR.UTF-8", "ko_KR.UTF-8", SystemLanguage::English},
        {nullptr, nullptr, "ko_KR.UTF-8", "en_US.UTF-8", SystemLanguage::Korean},
        {"", nullptr, nullptr, "ko", SystemLanguage::Korean},
        {nullptr, nullptr, nullptr, "C", SystemLanguage::Unknown},
        {nullptr, nullptr, nullptr, nullptr, SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        // A new instance for each case clears what the previous case set; a null value then leaves
        // its variable unset.
        LocaleEnv env;
        const char* values[] = {c.language, c.lcAll, c.lcMessages, c.lang};
        for (std::size_t i = 0; i < 4; ++i)
            if (values[i]) env.Set(LocaleEnv::kNames[i], values[i]);
        EXPECT_EQ(DeviceSystemLanguage(), c.expected) << (c.lang ? c.lang : "(none)");
        SystemLanguage active = Lang::activatedLanguage();
        // Only Korean and English can become active, so Japanese and Unknown both end up as
        // English.
        EXPECT_EQ(active,
                  c.expected == SystemLanguage::Korean ? SystemLanguage::Korean : SystemLanguage::English);
        EXPECT_EQ(Lang::SelectedLanguage(), active);
    }
}

class LangTable : public RegistryTest {
  protected:
    void SetUp() override {
        RegistryTest::SetUp();
        ASSERT_TRUE(LoadFrom(FixtureDir()).ok());
    }
    // As a member it is built before SetUp runs, so the tables load with no locale variable set.
    LocaleEnv env;
};

TEST_F(LangTable, TextFollowsTheDeviceLanguage) {
    env.Set("LANG", "ko_KR.UTF-8");
    EXPECT_EQ(Lang::Get(21000), "한국어 21000");
    env.Set("LANG", "ja_JP.UTF-8");
    EXPECT_EQ(Lang::Get(21000), "English 21000");
    Lang::SetLanguage(SystemLanguage::Korean); // the next lookup asks the device again
    EXPECT_EQ(Lang::Get(21000), "English 21000");
    // Korean text sits in column 0, and any other language, here French, reads column 1.
    EXPECT_EQ(Lang::GetIdx(SystemLanguage::Korean), 0);
    EXPECT_EQ(Lang::GetIdx(SystemLanguage::French), 1);
}

TEST_F(LangTable, MissingIdsSayWrongId) {
    EXPECT_EQ(Lang::Get(12345), "Wrong Id[12345]");
    EXPECT_EQ(SysLang::Get(21000), "WrongId:21000");
    EXPECT_FALSE(SysLang::isLoaded());
}

TEST(AppSettingsAsset, ShippedSettingsReadAndUnknownMembersPass) {
    fs::path oldRoot = engine::Resources::root();
    engine::Resources::setRoot(fs::path(ARCANEPAWS_SOURCE_DIR) / "assets");
    // The root has to change before the reload, so that In() gives the settings from the new
    // place.
    AppSettings::Reload();
    const AppSettings* settings = AppSettings::In();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->MakeVersionStr(), "v" + settings->version);
    EXPECT_EQ(AppSettings::GetSupportLanguage(0), SystemLanguage::Korean);
    EXPECT_EQ(AppSettings::GetSupportLanguage(1), SystemLanguage::English);
    EXPECT_EQ(AppSettings::GetSupportedLanguageName(SystemLanguage::German), "English");
    EXPECT_EQ(AppSettings::MakeLangAssetName(SystemLanguage::Korean), "korean");
    EXPECT_EQ(AppSettings::GetSupportLanguage(5), SystemLanguage::Unknown);
    AppSettings::Reload();
    engine::Resources::setRoot(oldRoot);

    std::string error;
    auto parsed = AppSettings::Parse(R"({"version": "2.0", "adUnitId": "x", "services": {"a": 1}})", &error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->GetGoogleVersion(0), 19998990);
    // A number is not accepted for the version string, and the error names the member.
    EXPECT_FALSE(AppSettings::Parse(R"({"version": 2})", &error));
    EXPECT_NE(error.find("version"), std::string::npos);
}

TEST(AppSettingsAsset, BuildCode) {
    // The four parts weigh 10000000, 100000, 1000 and 10, and the second argument is added. An
    // absent part counts as -1: "1.2.3" with 5 gives 10203000 - 10 + 5 = 10202995, and "2.0" gives
    // 20000000 - 1000 - 10 = 19998990.
    EXPECT_EQ(AppSettings::GetBuildCode("1.2.3.4", 0), 10203040);
    EXPECT_EQ(AppSettings::GetBuildCode("1.2.3", 5), 10202995);
    EXPECT_EQ(AppSettings::GetBuildCode("2.0", 0), 19998990);
    for (const char* bad : {"1", "", "1.x", "1..2", "1.2.3.4.5", "-1.2"})
        EXPECT_FALSE(AppSettings::GetBuildCode(bad, 0)) << bad;
}

} // namespace
