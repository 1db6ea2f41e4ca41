// The loading bar over the shipped screen template.
#include <gtest/gtest.h>

#include "engine/log/log.hpp"
#include "engine/render/register_render_types.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/register_ui_types.hpp"
#include "engine/ui/ui_image.hpp"
#include "screens/register_screens_types.hpp"
#include "screens/ui_loading_ctrl.hpp"
#include "shell/ui/ui_mgr.hpp"

namespace {

class LoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rr::log::setConsoleEnabled(false);
    rr::registerUiTypes();
    rr::registerRenderTypes();
    registerScreensTypes();
    rr::GameObject::createWith<rr::RectTransform>("Canvas")->addComponent("Canvas");
    UIMgr::Instance()->init();
    loading = dynamic_cast<UI_Loading_Ctrl*>(UIMgr::Instance()->ShowUIView("UI_Loading"));
    ASSERT_NE(loading, nullptr);
  }
  rr::Engine engine{rr::EngineOptions{std::string(RR_SOURCE_DIR) + "/data"}};
  UI_Loading_Ctrl* loading = nullptr;
};

TEST_F(LoadingTest, FullAfterTwoSecondsOfGameTime) {
  engine.runFrames(119);
  EXPECT_FALSE(loading->isOver);
  engine.runFrames(2);
  EXPECT_TRUE(loading->isOver);
  EXPECT_FLOAT_EQ(loading->SliderBar->fillAmount(), 1.0f);
}

TEST_F(LoadingTest, FrozenAtTimeScaleZero) {
  rr::Time::setTimeScale(0);
  engine.runFrames(600);
  EXPECT_FALSE(loading->isOver);
  EXPECT_FLOAT_EQ(loading->loadSchedule, 0);
}

}  // namespace
