// The boot's small pieces: the server's level interval, the start-screen texts, the feed tip, the
// rewarded-video failure text.
#include <gtest/gtest.h>

#include <optional>

#include "engine/assets/sprite.hpp"
#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "sdk/core/orvo_common_config.hpp"
#include "sdk/orvo_utils.hpp"
#include "shell/boot/configsstart.hpp"
#include "shell/boot/game_lanch.hpp"
#include "shell/boot/myscripts.hpp"
#include "shell/common/my_gamemanager.hpp"

namespace {

using OrvoAdComponent::OrvoUtils;

// Checks small parts of the boot without running the boot itself: parsing and storing the server's
// level interval, the text for a failed reward, and the configsstart and Myscripts components in a
// bare engine. The plain tests change process-wide statics and set them back themselves, while the
// component tests rely on a fixture that resets the SDK state before and after. A component gets
// its references first and acts when frames run. With no configuration yet, configsstart leaves an
// action in OrvoUtils::KyxConfigEvents, which emitKyxConfigInit runs later.
TEST(LevelInterval, ServerTextsThatAreWholeNumbers) {
  // Blanks around the number and a single sign are accepted, but any other character rejects the
  // whole text instead of yielding its leading digits. The last case does not fit a 32-bit int and
  // gives no value rather than a wrapped one.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"5", 5},
      {" 12\t", 12},
      {"+7", 7},
      {"-3", -3},
      {"0", 0},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"5.0", std::nullopt},
      {"5 levels", std::nullopt},
      {"+-5", std::nullopt},
      {"+", std::nullopt},
      {"0x10", std::nullopt},
      {"99999999999", std::nullopt},
  };
  for (const auto& [text, value] : cases)
    EXPECT_EQ(GameLanch::ParseLevelInterval(text), value) << "'" << text << "'";
}

TEST(LevelInterval, ANonNumericServerValueKeepsTheCurrentOneAndSaysSo) {
  rr::log::setConsoleEnabled(false);
  rr::log::Capture log;
  GameLanch::interLevel_showRecomandAd = 5;
  // A rejected text must leave the static as it was, and the log names both the text and the value
  // kept.
  GameLanch::SetLevelIntervalFromServer("ten");
  EXPECT_EQ(GameLanch::interLevel_showRecomandAd, 5);
  EXPECT_TRUE(
      log.contains("interLevel_showRecomandAd: the server value \"ten\" is not a whole number; keeping 5"));
  GameLanch::SetLevelIntervalFromServer("8");
  EXPECT_EQ(GameLanch::interLevel_showRecomandAd, 8);
  // The static outlives the test, so it is left at 5 and not at 8.
  GameLanch::interLevel_showRecomandAd = 5;
}

TEST(VedioRewardFail, TextFollowsTheCodeLanguage) {
  EXPECT_STREQ(MyGamemanager::VedioRewardFailText(), "视频广告奖励失败");
  MyGamemanager::language = Language::Englise;
  EXPECT_STREQ(MyGamemanager::VedioRewardFailText(), "VedioRewardFail");
  // The first check counts on Chinese being the current language, so the static has to be set back
  // for whatever runs later in the process.
  MyGamemanager::language = Language::Chinese;
}

// The engine is a member, so it is built before SetUp and destroyed after TearDown; both state
// resets happen while it is alive.
class SceneComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rr::log::setConsoleEnabled(false);
    OrvoUtils::resetState();
  }
  void TearDown() override {
    OrvoUtils::resetState();
    // This static belongs to the game's component, so it is cleared here by name beside the SDK
    // reset.
    Myscripts::firstenter = false;
  }
  // Gives a text on a node of its own; the returned pointer is good only while that node lives.
  rr::Text* label(const char* name, const char* text) {
    auto* t = rr::GameObject::createWith<rr::RectTransform>(name)->addComponent<rr::Text>();
    t->setText(text);
    return t;
  }
  rr::Engine engine;
};

TEST_F(SceneComponentTest, ConfigsStartWaitsForThePlatformConfigurationAndFillsWhatIsSet) {
  auto* c = rr::GameObject::create("Info")->addComponent<configsstart>();
  c->gameCode = label("Code", "code?");
  c->gameAuthor = label("Author", "author?");
  engine.runFrames(1);
  // Until the platform's configuration comes, the action waits on its gate.
  ASSERT_EQ(OrvoUtils::KyxConfigEvents.size(), 1u);
  // The placeholder still stands after a frame, which shows that the component is waiting and has
  // not filled the label with an empty value.
  EXPECT_EQ(c->gameCode->text(), "code?");

  // Set only after the component's first frame. A configuration present earlier would be shown at
  // once, as the next test does.
  OrvoUtils::config = std::make_shared<OrvoAdComponent::OrvoCommonConfig>();
  OrvoUtils::config->otherConfig.game_code = "2023SR0001";  // author left empty
  rr::log::Capture log;
  OrvoUtils::emitKyxConfigInit();
  EXPECT_EQ(c->gameCode->text(), "2023SR0001");
  // An empty field leaves the label's own text in place, and the log line for that field is
  // missing as well.
  EXPECT_EQ(c->gameAuthor->text(), "author?");
  EXPECT_TRUE(log.contains("配置获取成功，开始更新 UI..."));
  EXPECT_TRUE(log.contains("修改软著登记号"));
  EXPECT_FALSE(log.contains("修改游戏著作人"));

  // A component gone before its gate opens is skipped.
  auto* gone = rr::GameObject::create("Gone")->addComponent<configsstart>();
  gone->gameCode = label("GoneCode", "code?");
  engine.runFrames(1);
  rr::destroy(gone->gameObject());
  engine.runFrames(1);
  OrvoUtils::kyxConfigIsInit = false;
  OrvoUtils::emitKyxConfigInit();
}

TEST_F(SceneComponentTest, ConfigsStartShowsTheLocalConfigurationAtOnceAndTheLogoOnlyWithAPicture) {
  // The loading screen's publisher block: two labels and a hidden logo node.
  rr::GameObject* holder = rr::GameObject::createWith<rr::RectTransform>("Publisher");
  for (const char* name : {"GameCode", "GameAuthor"}) {
    rr::GameObject* n = rr::GameObject::createWith<rr::RectTransform>(name);
    n->transform()->setParent(holder->transform(), false);
    n->addComponent<rr::Text>();
  }
  rr::GameObject* logo = rr::GameObject::createWith<rr::RectTransform>("Logo");
  logo->transform()->setParent(holder->transform(), false);
  logo->addComponent<rr::UiImage>();
  // The logo starts hidden, so AddTo has to find an inactive node too.
  logo->setActive(false);
  OrvoUtils::config = std::make_shared<OrvoAdComponent::OrvoCommonConfig>();
  OrvoUtils::config->otherConfig.game_code = "软著登记号：待登记";
  OrvoUtils::config->otherConfig.game_author = "著作权人：Rail Roller 开发组";

  configsstart* c = configsstart::AddTo(holder);
  // Nothing in the test assigns these references: AddTo must find them below the holder. The
  // assertion is fatal because they are dereferenced next.
  ASSERT_TRUE(c->gameCode && c->gameAuthor && c->logoImage);
  rr::log::Capture log;
  engine.runFrames(1);
  EXPECT_EQ(c->gameCode->text(), "软著登记号：待登记");
  EXPECT_EQ(c->gameAuthor->text(), "著作权人：Rail Roller 开发组");
  EXPECT_FALSE(logo->activeSelf());            // no logo in a local configuration: nothing blank shows
  EXPECT_FALSE(log.contains("配置获取成功"));  // those lines belong to the platform's record

  // The quick-game platform's record, when it comes, replaces the texts and brings the logo.
  OrvoUtils::config->otherConfig.game_code = "2023SR0001";
  // A picture of 2 by 2 pixels at four bytes each takes the 16 bytes given here.
  OrvoUtils::config->otherConfig.logo_spr =
      rr::Sprite::fromImage(rr::Image{2, 2, std::vector<std::uint8_t>(16, 255)}, "logo");
  // The same component is filled a second time, so showing the local configuration must not use up
  // its wait for the platform's record.
  OrvoUtils::emitKyxConfigInit();
  EXPECT_EQ(c->gameCode->text(), "2023SR0001");
  EXPECT_TRUE(logo->activeSelf());
  EXPECT_EQ(c->logoImage->sprite(), OrvoUtils::config->otherConfig.logo_spr);
  EXPECT_TRUE(log.contains("修改 Logo"));
}

TEST_F(SceneComponentTest, MyscriptsShowsNoFeedTipWhenNotOpenedFromAFeedAndAPressHidesAShownOne) {
  rr::GameObject* tips = rr::GameObject::create("Tips");
  tips->setActive(false);
  auto* s = rr::GameObject::create("Feed")->addComponent<Myscripts>();
  s->tips = tips;
  engine.runFrames(2);
  // The tip was hidden before the component ran, so this shows that the component did not turn it
  // on.
  EXPECT_FALSE(tips->activeSelf());
  EXPECT_FALSE(Myscripts::firstenter);

  // Shown by hand, since this run was not opened from a feed; what follows tests only the hiding.
  tips->setActive(true);
  engine.runFrames(2);
  EXPECT_TRUE(tips->activeSelf());  // no press yet
  // The touch is injected while the frame polls its input, so the component meets it in its Began
  // phase during that frame.
  engine.setInputPoller([this] { engine.input().injectTouch(0, rr::TouchPhase::Began, {10, 10}); });
  engine.runFrames(1);
  // Without this the poller would inject a new press on each later frame.
  engine.setInputPoller(nullptr);
  EXPECT_FALSE(tips->activeSelf());
  EXPECT_TRUE(s->hasTouched);
}

}  // namespace
