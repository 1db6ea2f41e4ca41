// The loading bar over the shipped screen template.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/template.hpp"
#include "engine/log/log.hpp"
#include "engine/render/register_render_types.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/register_ui_types.hpp"
#include "engine/ui/ui_image.hpp"
#include "screens/register_screens_types.hpp"
#include "screens/ui_loading_ctrl.hpp"
#include "shell/localization/localization_mgr.hpp"
#include "shell/ui/ui_mgr.hpp"

namespace {

// Stands on the plain test class and builds its own engine, canvas and UI manager, because it
// shows the loading screen before a game is set up and needs none of the save or ad helpers. No
// frame is run here, so each test counts its frames from the moment the screen is shown.
class LoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rr::log::setConsoleEnabled(false);
    // The component types must be known before a template naming them is turned into objects, so
    // all registration comes before ShowUIView().
    rr::registerUiTypes();
    rr::registerRenderTypes();
    registerScreensTypes();
    // The canvas is made before init(), and the second canvas further down follows the same order.
    rr::GameObject::createWith<rr::RectTransform>("Canvas")->addComponent("Canvas");
    UIMgr::Instance()->init();
    loading = dynamic_cast<UI_Loading_Ctrl*>(UIMgr::Instance()->ShowUIView("UI_Loading"));
    // A fatal failure in SetUp() makes the framework skip the test body, so no test goes on with a
    // null screen.
    ASSERT_NE(loading, nullptr);
  }
  // Built as a member, so it exists before SetUp() creates the first object.
  rr::Engine engine{rr::EngineOptions{std::string(RR_SOURCE_DIR) + "/data"}};
  UI_Loading_Ctrl* loading = nullptr;
};

TEST_F(LoadingTest, TheBarIsEmptyOnTheFirstFrameDrawn) {
  EXPECT_FLOAT_EQ(loading->SliderBar->fillAmount(), 0.0f);  // the frame it is shown in
  engine.runFrames(1);
  EXPECT_GT(loading->SliderBar->fillAmount(), 0.0f);
  // One frame is 1/60 s of a two-second fill, about 0.008. The limit of 0.02 catches a bar that
  // jumps on its first step.
  EXPECT_LT(loading->SliderBar->fillAmount(), 0.02f);
}

TEST_F(LoadingTest, TitleAndHintAreTextImagesOfTheCurrentLanguage) {
  struct Case {
    LanguageType language;
    const char* folder;
  };
  for (const Case& c :
       {Case{LanguageType::ChineseSimplified, "Language/CN/"}, Case{LanguageType::English, "Language/EN/"}}) {
    LocalizationMgr::Instance()->Language(c.language);
    LocalizationMgr::Instance()->LoadCSV();
    // The pictures are looked up when the screen is built, so the old one is removed and a frame
    // run before it is shown again in the new language.
    UIMgr::Instance()->RemoveAllViews();
    engine.runFrames(1);
    auto* screen = UIMgr::Instance()->ShowUIView("UI_Loading");
    for (const char* node : {"Block/Title", "Block/Hint"}) {
      auto* image = screen->viewObject(node)->getComponent<rr::UiImage>();
      ASSERT_TRUE(image->sprite()) << node;
      EXPECT_NE(image->sprite()->name().find(c.folder), std::string::npos)
          << node << ": " << image->sprite()->name();
      EXPECT_TRUE(image->enabled());
    }
  }
}

TEST_F(LoadingTest, WithoutItsPictureATextImageDrawsNothing) {
  // No localisation table loaded: the keys have no picture.
  auto* image = loading->viewObject("Block/Title")->getComponent<rr::UiImage>();
  EXPECT_FALSE(image->sprite());
  // The image is switched off as well as left without a sprite, because an enabled image without
  // one would be drawn as a plain block.
  EXPECT_FALSE(image->enabled());
}

TEST_F(LoadingTest, NothingOverlapsOrLeavesTheScreenInPortraitLandscapeAndTallWindows) {
  const char* parts[] = {"Block/Ball", "Block/Title",        "Slider",
                         "Block/Hint", "Publisher/GameCode", "Publisher/GameAuthor"};
  // The start scene's canvas: scaled from the 1080x1920 reference, halfway between width and height.
  UIMgr::Instance()->RemoveAllViews();
  // The removed views go with this frame, and from here on the old loading pointer must not be
  // used until it is set again below.
  engine.runFrames(1);
  rr::GameObject* plain = rr::GameObject::find("Canvas");
  // Renamed so that only the scaled canvas made next answers to the name Canvas.
  plain->setName("PlainCanvas");
  auto canvas = rr::Template::parse(R"({
    "name": "Canvas", "layer": 5, "rect": { "anchors": "stretch" },
    "components": [
      { "type": "Canvas", "renderMode": "ScreenSpaceOverlay" },
      { "type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
        "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 0.5 } ] })",
                                    "scaled canvas", engine.resources());
  rr::instantiate(*canvas, nullptr);
  // Run again so that the manager works with the new canvas instead of the one it took in SetUp().
  UIMgr::Instance()->init();
  loading = dynamic_cast<UI_Loading_Ctrl*>(UIMgr::Instance()->ShowUIView("UI_Loading"));
  for (auto [w, h] : {std::pair{540, 960}, std::pair{960, 540}, std::pair{1080, 2400}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    engine.input().setScreenSize(w, h);
    // The layout follows the new window size with the next frame, so the boxes are measured after
    // it.
    engine.runFrames(1);
    std::vector<rr::Rect> boxes;
    for (const char* part : parts) {
      auto* rect = dynamic_cast<rr::RectTransform*>(loading->viewObject(part)->transform());
      rr::Rect r = rect->screenRect();
      EXPECT_GE(r.xMin(), 0) << part;
      EXPECT_GE(r.yMin(), 0) << part;
      EXPECT_LE(r.xMax(), w) << part;
      EXPECT_LE(r.yMax(), h) << part;
      // Each part is compared only with those measured before it, so each pair is checked once.
      // The boxes are stored in the order of parts, which lets the same index name the other part.
      for (size_t i = 0; i < boxes.size(); ++i) {
        rr::Rect o = r.intersect(boxes[i]);
        // Boxes that only touch share an edge of zero width or height and do not count as
        // overlapping.
        EXPECT_TRUE(o.width <= 0 || o.height <= 0) << part << " overlaps " << parts[i];
      }
      boxes.push_back(r);
    }
  }
}

TEST_F(LoadingTest, FullAfterTwoSecondsOfGameTime) {
  // At 60 frames a second, 119 frames are just under two seconds and 121 just over. The exact
  // frame is left open, so rounding in the summed time cannot fail the test.
  engine.runFrames(119);
  EXPECT_FALSE(loading->isOver);
  engine.runFrames(2);
  EXPECT_TRUE(loading->isOver);
  EXPECT_FLOAT_EQ(loading->SliderBar->fillAmount(), 1.0f);
}

TEST_F(LoadingTest, FrozenAtTimeScaleZero) {
  rr::Time::setTimeScale(0);
  // Ten seconds' worth of frames, five times what the bar needs. Progress therefore has to come
  // from scaled game time and not from counting frames.
  engine.runFrames(600);
  EXPECT_FALSE(loading->isOver);
  EXPECT_FLOAT_EQ(loading->loadSchedule, 0);
}

}  // namespace
