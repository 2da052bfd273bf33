// The settings block on the real frame loop: built from the shipped 09_common package, tapped
// with scripted touches, the switches read back from the stored settings.
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <utility>
#include <vector>

#include "audio/AudioMgr.h"
#include "audio/BGMControllor.h"
#include "core/LocalKey.h"
#include "core/QEventMgr.h"
#include "core/QStorage.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "gui/Button.h"
#include "gui/Package.h"
#include "gui/Root.h"
#include "screens/BtnSetting.h"
#include "support/HeadlessEngine.h"
#include "support/UIWorld.h"
#include "ui/UIManager.h"

namespace {

// The block's place on the root (design units, y down); the frame is 750 x 1334 pixels, so a
// unit is a pixel.
constexpr float kX = 100, kY = 600;

class BtnSettingTest : public ::testing::Test {
  protected:
    void SetUp() override { _engine.emplace(); }
    void TearDown() override { _engine.reset(); }

    // Starts the audio over the stored switches and builds the block on the root.
    BtnSetting* Build(int musicStored, int soundStored) {
        QCore::QStorage::I().setInt(LocalKey::MUSIC, musicStored);
        QCore::QStorage::I().setInt(LocalKey::SOUND, soundStored);
        BGMControllor::Init();
        BGMControllor::DefaultBGM = "music/bgm_land2";
        gui::Root::I().Attach();
        engine::GameObject::Create("UIFrame")->AddComponent<testsupport::UIFrame>();
        UIManager::I().Reset();
        gui::Package::AddPackage("kite/09_common");
        gui::Package::SetExtension("ui://09_common/btn_setting",
                                   [] { return std::make_unique<BtnSetting>(); });
        auto comp = gui::Package::CreateComponent("09_common", "btn_setting");
        auto* block = dynamic_cast<BtnSetting*>(comp.get());
        if (block) {
            block->SetXY(kX, kY);
            gui::Root::I().AddChild(std::move(comp));
        }
        _engine->RunFrames(1);
        return block;
    }

    // Taps the centre of a button of the block.
    void TapButton(const gui::Button* btn) {
        const float x = kX + btn->x() + btn->width() / 2;
        const float y = kY + btn->y() + btn->height() / 2;
        _engine->Tap({x, 1334 - y});
        _engine->RunFrames(1);
    }

    std::optional<testsupport::HeadlessEngine> _engine;
};

TEST_F(BtnSettingTest, BuildShowsTheStoredSwitches) {
    BtnSetting* block = Build(0, 1);
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(block->shopBtn && block->languageBtn && block->soundBtn && block->musicBtn);
    ASSERT_TRUE(block->musicCotroller && block->soundCotroller);
    EXPECT_EQ(block->musicCotroller->selectedIndex(), 1);
    EXPECT_EQ(block->soundCotroller->selectedIndex(), 0);
}

TEST_F(BtnSettingTest, TapsToggleTheSwitchesAndMusicOnStartsTheDefaultTrack) {
    BtnSetting* block = Build(0, 1);
    ASSERT_NE(block, nullptr);
    ASSERT_FALSE(BGMControllor::IsPlaying);

    TapButton(block->musicBtn);
    EXPECT_TRUE(BGMControllor::MusicState());
    EXPECT_TRUE(BGMControllor::IsPlaying);
    EXPECT_EQ(BGMControllor::CurrentBGM, "music/bgm_land2");
    EXPECT_EQ(block->musicCotroller->selectedIndex(), 0);
    EXPECT_EQ(QCore::QStorage::I().getInt(LocalKey::MUSIC, -1), 1);

    TapButton(block->soundBtn);
    EXPECT_FALSE(BGMControllor::SoundState());
    EXPECT_EQ(block->soundCotroller->selectedIndex(), 1);
    EXPECT_EQ(QCore::QStorage::I().getInt(LocalKey::SOUND, -1), 0);

    TapButton(block->musicBtn);
    EXPECT_FALSE(BGMControllor::IsPlaying);
    EXPECT_EQ(block->musicCotroller->selectedIndex(), 1);
}

TEST_F(BtnSettingTest, ShopAndLanguageOpenTheirWindowsOrGoThroughTheProxy) {
    BtnSetting* block = Build(1, 1);
    ASSERT_NE(block, nullptr);
    for (UIId id : {UIId::ShopUI, UIId::LanguagePop})
        UIManager::I().RegisterUI(id, UIType::Normal, "09_common", "PopUI",
                                  std::make_unique<UIWindow>(), false);

    // Each window covers the block; it is closed before the next tap.
    for (auto [btn, id] : {std::pair{block->shopBtn, UIId::ShopUI},
                           std::pair{block->languageBtn, UIId::LanguagePop}}) {
        TapButton(btn);
        EXPECT_TRUE(UIManager::I().CheckUIOpen(id)) << ToString(id);
        UIManager::I().HideUI(id);
        _engine->RunFrames(1);
    }

    std::vector<UIId> proxied;
    block->SetProxyFunc([&](const std::any& id) { proxied.push_back(std::any_cast<UIId>(id)); });
    TapButton(block->shopBtn);
    TapButton(block->languageBtn);
    EXPECT_EQ(proxied, (std::vector<UIId>{UIId::ShopUI, UIId::LanguagePop}));
    EXPECT_EQ(UIManager::I().GetShownUICount(), 0);
}

}  // namespace
