// The shipped main-menu template holds every node its controller binds, with the controls it expects.
#include <gtest/gtest.h>

#include "engine/log/log.hpp"
#include "engine/render/register_render_types.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/register_ui_types.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "screens/register_screens_types.hpp"
#include "screens/ui_main_ctrl.hpp"
#include "shell/ui/ui_mgr.hpp"

namespace {

// Starts the engine on the real data directory, opens the main menu through UIMgr and looks nodes
// up by path, checking that the expected component sits on them. Types are registered before the
// engine is created, and a canvas exists before UIMgr is initialised and asked for the view. The
// menu pointer and the child counts are ASSERTed because the lines after them depend on them.
TEST(UiMainTemplate, HoldsTheMenuNodes) {
  rr::log::setConsoleEnabled(false);
  rr::registerUiTypes();
  rr::registerRenderTypes();
  registerScreensTypes();
  rr::Engine engine{rr::EngineOptions{std::string(RR_SOURCE_DIR) + "/data"}};
  rr::GameObject::createWith<rr::RectTransform>("Canvas")->addComponent("Canvas");
  UIMgr::Instance()->init();
  auto* menu = dynamic_cast<UI_Main_Ctrl*>(UIMgr::Instance()->ShowUIView("UI_Main"));
  ASSERT_NE(menu, nullptr);

  for (const char* button : {"Btn_addCoin", "Btn_Set", "Btn_lottery", "Btn_skin"})
    EXPECT_NE(menu->viewObject(button)->getComponent<rr::Button>(), nullptr) << button;
  for (const char* label : {"Root_Coin/CoinNum", "Root_CurLevel/Text_Level"})
    EXPECT_NE(menu->viewObject(label)->getComponent<rr::Text>(), nullptr) << label;
  rr::Transform* keys = menu->viewObject("Root_Key")->transform();
  // Three or more children will do, because the loop reads indexes 0 to 2; a shorter list has to
  // stop the test before child(i) is used.
  ASSERT_GE(keys->childCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_NE(keys->child(i)->gameObject()->getComponent<rr::UiImage>(), nullptr);
  rr::Transform* strip = menu->viewObject("Root_LevelTips")->transform();
  // The count is exact here, unlike the keys above: a fifth level cell fails the test just as a
  // missing one does.
  ASSERT_EQ(strip->childCount(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_NE(strip->child(i)->find("num")->gameObject()->getComponent<rr::Text>(), nullptr);
  EXPECT_NE(menu->viewObject("Btn_lottery/circle"), nullptr);
  EXPECT_NE(menu->viewObject("Btn_lottery/HD"), nullptr);
  EXPECT_NE(menu->viewObject("Btn_skin/HD"), nullptr);
  rr::Transform* start = menu->transform()->find("btn_startGame");
  ASSERT_NE(start, nullptr);
  EXPECT_NE(start->gameObject()->getComponent<rr::EventTrigger>(), nullptr);
}

}  // namespace
