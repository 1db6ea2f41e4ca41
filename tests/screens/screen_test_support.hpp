// A live start scene with the screen manager, a fresh save record in a temporary store, and a
// recording SDK whose rewarded videos succeed, fail or wait as a test says.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/template.hpp"
#include "engine/audio/register_audio_types.hpp"
#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/platform/save_directory.hpp"
#include "engine/render/register_render_types.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/register_ui_types.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "screens/register_screens_types.hpp"
#include "screens/screens_sdk.hpp"
#include "shell/common/common.hpp"
#include "shell/common/my_gamemanager.hpp"
#include "shell/common/shell_state.hpp"
#include "shell/events/event_mgr.hpp"
#include "shell/events/event_name.hpp"
#include "shell/localization/localization_mgr.hpp"
#include "shell/save/game_local_mgr.hpp"
#include "shell/sound/sound_mgr.hpp"
#include "shell/ui/ui_mgr.hpp"
#include "tests/support/temp_dir.hpp"

namespace screens_test {

// Every SDK call as one line ("showBannerAd 4", "GameWin 3 true"), in order.
class RecordingSdk : public ScreensSdk {
 public:
  // Succeed and Fail answer inside the request itself; Hold stores both callbacks so that a test
  // can act while the video is still pending.
  enum class Video { Succeed, Fail, Hold };
  Video video = Video::Succeed;
  std::vector<std::string> calls;
  // A key that is absent gives the caller's own default, so a test sets just the switches it is
  // about.
  std::map<std::string, bool> config;
  std::string channel;
  rr::Transform* popUpCanvas = nullptr;  // what sdkViewCanvas() answers
  int feedScene = 0;
  // While false, server-init actions wait in `waitingInit` until openServerInit().
  bool serverReady = true;
  std::vector<std::function<void()>> waitingInit;
  // Filled only by a held video, and replaced by the next one. Calling either while it is empty
  // throws.
  std::function<void()> heldSuccess;
  std::function<void(const std::string&)> heldFail;

  // Pixels of the screen's bottom a banner covers, as bottomBannerHeight answers.
  float bannerBand = 0;
  float bottomBannerHeight() override { return bannerBand; }
  void showBannerAd(int location) override { log("showBannerAd " + std::to_string(location)); }
  void hideBannerAd() override { log("hideBannerAd"); }
  void showIntersititialAd(int location) override { log("showIntersititialAd " + std::to_string(location)); }
  void showCustomAd(int location) override { log("showCustomAd " + std::to_string(location)); }
  void hideCustomAd(int location) override { log("hideCustomAd " + std::to_string(location)); }
  void hideNativeIcon() override { log("hideNativeIcon"); }
  void showReardVideoAd(std::function<void()> onSuccess,
                        std::function<void(const std::string&)> onFail) override {
    // Logged before the answer, so calls made from a callback stand after the request in the list.
    log("showReardVideoAd");
    switch (video) {
      case Video::Succeed:
        onSuccess();
        break;
      case Video::Fail:
        onFail("激励视频加载失败！");
        break;
      case Video::Hold:
        heldSuccess = std::move(onSuccess);
        heldFail = std::move(onFail);
        break;
    }
  }
  void GameStart(int level, const std::string& name) override {
    // The name follows the number with no space between: level 3 gives "GameStart 3", and with the
    // name "x" it gives "GameStart 3x".
    log("GameStart " + std::to_string(level) + name);
  }
  void GameWin(int level, bool showAd, const std::string& name) override {
    log("GameWin " + std::to_string(level) + (showAd ? " true" : " false") + name);
  }
  void GameFail(int level, bool showAd, const std::string& name) override {
    log("GameFail " + std::to_string(level) + (showAd ? " true" : " false") + name);
  }
  void registerServerInitEvent(std::function<void()> action) override {
    if (serverReady)
      action();
    else
      waitingInit.push_back(std::move(action));
  }
  void openServerInit() {
    // Set before the actions run, so that one registering a further action gets it run at once and
    // not left in the waiting list.
    serverReady = true;
    // The loop works on its own list, so nothing an action does to waitingInit can disturb it.
    auto actions = std::move(waitingInit);
    for (auto& a : actions) a();
  }
  bool getConfigBooleanValue(std::string_view key, bool defaultValue) override {
    // The map's default ordering takes only its own key type, so the view is copied into a string
    // for the lookup.
    auto it = config.find(std::string(key));
    return it == config.end() ? defaultValue : it->second;
  }
  std::string native_channel() override { return channel; }
  rr::Transform* sdkViewCanvas() override { return popUpCanvas; }
  int getFeedGameScene() override { return feedScene; }
  void reportScene() override { log("reportScene"); }
  void reportRevisit(int scene, int ms) override {
    log("reportRevisit " + std::to_string(scene) + " " + std::to_string(ms));
  }
  void HideGameClubWidget() override { log("HideGameClubWidget"); }
  void showPrivacyWidget(rr::Transform* parent, float right, float bottom) override {
    log(placed("showPrivacyWidget", parent, {right, bottom}));
  }
  void showMoreGamesWidget(rr::Transform* parent, float left, float top, float scale) override {
    log(placed("showMoreGamesWidget", parent, {left, top, scale}));
  }
  void showNativeIconAd(rr::Transform* parent, float left, float top, float scale) override {
    log(placed("showNativeIconAd", parent, {left, top, scale}));
  }
  void showSidebarWidget(rr::Transform* parent, float left, float top, float scale) override {
    log(placed("showSidebarWidget", parent, {left, top, scale}));
  }
  void ShowShortcutWidget(rr::Transform* parent, float left, float top, float scale) override {
    log(placed("ShowShortcutWidget", parent, {left, top, scale}));
  }
  void ShowGameClubWidget(rr::Transform* parent, float left, float top, float scale) override {
    log(placed("ShowGameClubWidget", parent, {left, top, scale}));
  }
  void ShowRecommendPage() override { log("ShowRecommendPage"); }

  // Matches the whole line with its arguments: "showBannerAd 4" counts, "showBannerAd" alone finds
  // nothing for it.
  int count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }

 private:
  void log(std::string line) { calls.push_back(std::move(line)); }
  // "name parent a b c" with the numbers as the shortest text that reads back.
  static std::string placed(const char* name, rr::Transform* parent, std::initializer_list<float> numbers) {
    std::string line = std::string(name) + " " + (parent ? parent->gameObject()->name() : "null");
    for (float n : numbers) {
      std::ostringstream text;
      // The stream drops trailing zeros, where std::to_string would write 40 as "40.000000". For a
      // parent named Canvas and {10, 20, 0.5} the line ends in "Canvas 10 20 0.5".
      text << n;
      line += " " + text.str();
    }
    return line;
  }
};

// Events heard on the bus, with their payloads as text.
class EventLog {
 public:
  // The handler keeps this object's address, so the log must stay in place and alive for as long
  // as the bus may send these events.
  void listen(const std::string& name) {
    EventMgr::Instance()->AddListener(name, event_handler(this, &EventLog::heard));
  }
  void heard(const std::string& name, const EventData& data) {
    // The payload has one type at a time, so at most one of the two tests applies. An int 3 gives
    // "name 3"; a payload of another type leaves the bare name.
    std::string payload;
    if (const int* i = std::get_if<int>(&data)) payload = " " + std::to_string(*i);
    if (const std::string* marker = std::get_if<std::string>(&data)) payload = " " + *marker;
    events.push_back(name + payload);
  }
  // The payload is part of the text compared, so an event sent with 3 is counted under "name 3"
  // and not under "name".
  int count(const std::string& event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }
  std::vector<std::string> events;
};

// The build's language switch and the language the game chose at launch, and whether the lines written in
// Chinese alone (the odds lines) show with them.
struct ChineseOnlyCase {
  // Both values must be Chinese for the lines to show. Either one alone is not enough, as the last
  // two rows of the table tell.
  Language buildSwitch;
  LanguageType chosen;
  bool shown;
};
inline constexpr ChineseOnlyCase kChineseOnlyCases[] = {
    {Language::Chinese, LanguageType::ChineseSimplified, true},
    {Language::Chinese, LanguageType::ChineseTraditional, true},
    {Language::Chinese, LanguageType::English, false},  // an English device: the switch stays Chinese
    {Language::Englise, LanguageType::ChineseSimplified, false},
};

// Builds the whole surrounding of a screen anew for each test. The shell's managers are singletons
// that outlive a test, so the constructor resets what they hold and the destructor does so again.
class ScreenTest : public ::testing::Test {
 protected:
  // The match value of 0.5 weighs width and height equally. A 540x960 screen is half the reference
  // in both directions, so one canvas unit is half a pixel there.
  static constexpr const char* kCanvas = R"({
    "name": "Canvas", "layer": 5, "rect": { "anchors": "stretch" },
    "components": [
      { "type": "Canvas", "renderMode": "ScreenSpaceOverlay" },
      { "type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
        "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 0.5 },
      { "type": "GraphicRaycaster" } ] })";

  ScreenTest() {
    rr::log::setConsoleEnabled(false);
    // The canvas template names its components by text, so the types have to be registered before
    // it is parsed.
    rr::registerUiTypes();
    rr::registerRenderTypes();
    rr::registerAudioTypes();
    registerScreensTypes();
    // Comes before the save record is touched, so that a test neither reads nor changes a real
    // player's record.
    rr::setSaveDirectory(save_ / "save");
    ResetShellState();
    GameLocalMgr::Instance()._SaveData.SetDefult();
    auto recording = std::make_unique<RecordingSdk>();
    // Taken before the pointer is moved away. ScreensSdk owns the object from then on, and `sdk`
    // is only a view of it that ends with the install(nullptr) in the destructor.
    sdk = recording.get();
    ScreensSdk::install(std::move(recording));
    // The start scene's canvas alone: the boot and its procedures stay out of screen tests.
    auto canvas = rr::Template::parse(kCanvas, "screen test canvas", engine.resources());
    rr::instantiate(*canvas, nullptr);
    UIMgr::Instance()->init();
    engine.setInputPoller([this] {
      // The list is taken out before it runs, so an action that queues another leaves it for the
      // next poll. The clear() is needed because a moved-from vector is not guaranteed to be
      // empty.
      auto due = std::move(pending);
      pending.clear();
      for (auto& f : due) f(engine.input());
    });
  }
  // The primary button goes down (or up) at a screen point in the next frame's input poll.
  void pointer(rr::Vector2 at, bool down) {
    // The move goes before the button, so the press or release lands at the new point. One call is
    // one change of the button: a click takes two calls, down and then up, a frame apart.
    pending.push_back([at, down](rr::InputState& in) {
      in.injectMouseMove(at);
      in.injectMouseButton(0, down);
    });
    engine.runFrames(1);
  }
  ~ScreenTest() override {
    // The members are still alive while this body runs, so the engine exists when the SDK goes and
    // the shell state is reset. The save directory is turned away from the temporary folder before
    // that is removed.
    ScreensSdk::install(nullptr);
    rr::setSaveDirectory({});
    ResetShellState();
  }

  // Returns null when the view's controller is of another type. The check is an EXPECT because an
  // ASSERT cannot return from a function with a result, so the test goes on and must not use a
  // null pointer.
  template <class Ctrl>
  Ctrl* show(const std::string& name) {
    auto* ctrl = dynamic_cast<Ctrl*>(UIMgr::Instance()->ShowUIView(name));
    EXPECT_NE(ctrl, nullptr) << name;
    return ctrl;
  }
  bool isOpen(const std::string& name) { return UIMgr::Instance()->uiDic.count(name) > 0; }
  // What the save store holds on disk for the record (what a restart would read).
  SaveData stored() {
    // A new store is read from the file on each call, so changes made only to the live record do
    // not appear here.
    rr::PreferenceStore onDisk(save_ / "save" / rr::PreferenceStore::kFileName);
    return SaveData::BeJson(onDisk.getString("_SaveKey"));
  }
  // The object must carry a Text itself; its children are not searched.
  static std::string textOf(rr::GameObject* go) { return go->getComponent<rr::Text>()->text(); }
  // Tells that the clip has an entry among the last play times, not how often or when it played.
  bool soundPlayed(const std::string& clip) { return SoundMgr::Instance()->_lastPlayTimes.count(clip) > 0; }
  // Counts 60 frames to a second and rounds to the nearest frame: 2.5 gives 150, and 0.01 gives
  // 0.6, so 1.
  void seconds(double s) { engine.runFrames(static_cast<int>(s * 60 + 0.5)); }

  // The live record, by reference: writing to it changes the game's state at once but not the file
  // that stored() reads.
  SaveData& save() { return GameLocalMgr::Instance()._SaveData; }
  Common& common() { return Common::Instance(); }

  // Declared before the engine and therefore destroyed after it, so the folder is there for the
  // engine's whole life.
  rr::test::TempDir save_;
  rr::Engine engine{rr::EngineOptions{std::string(RR_SOURCE_DIR) + "/data"}};
  RecordingSdk* sdk = nullptr;
  // Actions waiting for the next input poll, which runs them in the order they were added.
  std::vector<std::function<void(rr::InputState&)>> pending;
};

}  // namespace screens_test
