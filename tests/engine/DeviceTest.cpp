/*
 * Checks how Device settles on a language name, from a locale string, from a code or name given by
 * the user, and from the environment. The first two are plain conversions; the last depends on
 * process-wide state, the environment variables and an override kept in Device, so its test resets
 * that state around itself.
 */
#include "engine/Device.h"

#include <gtest/gtest.h>

using engine::Device;

namespace {

TEST(DeviceTest, LocalesMapToTheEngineLanguageNames) {
    // Both _ and - separate the parts, and what follows a . or @ does not count. Chinese is
    // decided by script or region: CN, SG and Hans give Simplified, TW, HK and Hant Traditional.
    // An unsupported language gives Unknown, not English.
    struct Case {
        const char* locale;
        const char* language;
    } cases[] = {
        {"C", "English"},
        {"POSIX", "English"},
        {"en_US.UTF-8", "English"},
        {"de_DE.UTF-8", "German"},
        {"de", "German"},
        {"fr_CA", "French"},
        {"pt_BR.utf8", "Portuguese"},
        {"es-MX", "Spanish"},
        {"ru_RU.KOI8-R", "Russian"},
        {"ja_JP.UTF-8", "Japanese"},
        {"ko_KR", "Korean"},
        {"it_IT@euro", "Italian"},
        {"id_ID", "Indonesian"},
        {"vi_VN", "Vietnamese"},
        {"zh", "ChineseSimplified"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_SG", "ChineseSimplified"},
        {"zh_Hans", "ChineseSimplified"},
        {"zh-Hans-CN", "ChineseSimplified"},
        {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh_HK", "ChineseTraditional"},
        {"zh_Hant", "ChineseTraditional"},
        {"zh-Hant-HK", "ChineseTraditional"},
        {"nl_NL.UTF-8", "Unknown"},
        {"tr", "Unknown"},
    };
    for (auto& c : cases) EXPECT_EQ(Device::LanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST(DeviceTest, LangArgumentTakesCodesOrNames) {
    EXPECT_EQ(Device::LanguageFromCodeOrName("German"), "German");
    EXPECT_EQ(Device::LanguageFromCodeOrName("chinesetraditional"), "ChineseTraditional");
    EXPECT_EQ(Device::LanguageFromCodeOrName("ko"), "Korean");
    EXPECT_EQ(Device::LanguageFromCodeOrName("Klingon"), "Unknown");
}

TEST(DeviceTest, SystemLanguageFollowsTheLocaleUnlessOverridden) {
    // Clears an override left in Device, which would hide the variables set below. LC_MESSAGES
    // wins over LANG, LC_ALL over both, and SetSystemLanguage over the whole environment.
    Device::Reset();
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(Device::systemLanguage(), "French");
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_EQ(Device::systemLanguage(), "Japanese");
    Device::SetSystemLanguage("Korean");
    EXPECT_EQ(Device::systemLanguage(), "Korean");
    Device::Reset();
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
    EXPECT_EQ(Device::systemLanguage(), "English");
}

}  // namespace
