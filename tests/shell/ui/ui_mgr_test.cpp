// Screens by name: registered and sub views, the path index, removal rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/component_registry.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/register_ui_types.hpp"
#include "shell/ui/ui_mgr.hpp"
#include "tests/support/temp_dir.hpp"

// Shows, indexes and removes screens built from small prefab files written to a temporary data
// root. A view needs two halves: a template under UGUI/UI_Prefabs and a controller registered
// under the view's name plus "_Ctrl". The fixture registers the controllers, writes the templates,
// creates the canvas and only then calls init(). Registered views are kept by name and reused,
// while sub views are made anew on each call. This controller counts its ResetText calls, which
// tells a creation from a mere reactivation.
class UI_Test_Ctrl : public UI_ctrl {
 public:
  int resets = 0;
  void ResetText() override { ++resets; }
};
class UI_Tips_Ctrl : public UI_ctrl {};

namespace {

class UIMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rr::log::setConsoleEnabled(false);
    rr::registerUiTypes();
    rr::ComponentRegistry::instance().add<UI_Test_Ctrl>("UI_Test_Ctrl");
    rr::ComponentRegistry::instance().add<UI_Tips_Ctrl>("UI_Tips_Ctrl");
    // Two siblings are both called Btn, each with a child of its own, so that the path index has a
    // clash to resolve.
    write("UI_Test", R"({"name":"UI_Test","rect":{"anchors":"stretch"},"children":[
        {"name":"Btn","rect":{},"components":[{"type":"Image"},{"type":"Button"}],"children":[{"name":"Label","rect":{}}]},
        {"name":"Btn","rect":{},"children":[{"name":"Hidden","rect":{}}]},
        {"name":"Panel","rect":{},"children":[{"name":"Slider","rect":{},"children":[{"name":"SliderBar","rect":{}}]}]}]})");
    write("UI_Tips", R"({"name":"UI_Tips","rect":{}})");
    // A template whose controller is not registered.
    write("UI_NoCtrl", R"({"name":"UI_NoCtrl","rect":{}})");
    // Shown views become children of this object, so the tests count its children to see what is
    // left.
    canvas = rr::GameObject::createWith<rr::RectTransform>("Canvas");
    canvas->addComponent("Canvas");
    UIMgr::Instance()->init();
  }
  void write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(root / "UGUI/UI_Prefabs");
    std::ofstream(root / "UGUI/UI_Prefabs" / (name + ".prefab")) << text;
  }
  rr::test::TempDir dir;
  std::filesystem::path root = dir.path();
  // Needs root, and root needs dir, so these three members must stay in this order.
  rr::Engine engine{rr::EngineOptions{root}};
  rr::GameObject* canvas = nullptr;
  UIMgr& ui = *UIMgr::Instance();
};

TEST_F(UIMgrTest, AViewShipsWithItsTemplateAndItsRegisteredController) {
  // A controller without a template, the reverse of UI_NoCtrl.
  rr::ComponentRegistry::instance().add<UI_Test_Ctrl>("UI_Gone_Ctrl");
  // The controller is registered as well, which leaves the unknown component type as the only
  // fault of this view.
  write("UI_Broken", R"({"name":"UI_Broken","rect":{},"components":[{"type":"NoSuchClass"}]})");
  rr::ComponentRegistry::instance().add<UI_Test_Ctrl>("UI_Broken_Ctrl");
  struct Case {
    const char* name;
    bool ships;
  } cases[] = {
      {"UI_Test", true}, {"UI_Tips", true}, {"UI_NoCtrl", false}, {"UI_Gone", false}, {"UI_Nothing", false}};
  for (const Case& c : cases) EXPECT_EQ(UIMgr::HasView(c.name), c.ships) << c.name;
  // A template that exists but cannot be read is a fault of the data, as for ShowUIView.
  EXPECT_ANY_THROW(UIMgr::HasView("UI_Broken"));
  EXPECT_ANY_THROW(ui.ShowUIView("UI_Broken"));
}

TEST_F(UIMgrTest, ShowingTwiceReturnsTheSameControllerAndReactivates) {
  UI_ctrl* first = ui.ShowUIView("UI_Test");
  ASSERT_NE(dynamic_cast<UI_Test_Ctrl*>(first), nullptr);
  // ResetText runs once while the view is being created.
  EXPECT_EQ(static_cast<UI_Test_Ctrl*>(first)->resets, 1);
  first->gameObject()->setActive(false);
  EXPECT_FALSE(ui.IsAvtiveUIctrl("UI_Test"));
  EXPECT_EQ(ui.ShowUIView("UI_Test"), first);
  EXPECT_TRUE(ui.IsAvtiveUIctrl("UI_Test"));
  EXPECT_EQ(static_cast<UI_Test_Ctrl*>(first)->resets, 1);  // no second creation
  EXPECT_EQ(first->transform()->parent(), canvas->transform());
}

TEST_F(UIMgrTest, TheViewIndexesTheFirstOfEqualPathsOnly) {
  UI_ctrl* ctrl = ui.ShowUIView("UI_Test");
  EXPECT_TRUE(ctrl->view.count("Btn"));
  EXPECT_TRUE(ctrl->view.count("Btn/Label"));
  // The second Btn has the same path as the first and is skipped together with its subtree, so its
  // child cannot be reached by path.
  EXPECT_FALSE(ctrl->view.count("Btn/Hidden"));
  EXPECT_EQ(ctrl->viewObject("Panel/Slider/SliderBar")->name(), "SliderBar");
  EXPECT_THROW(ctrl->viewObject("Nope"), std::out_of_range);
  int clicks = 0;
  ctrl->add_button_listener("Btn", [&] { ++clicks; });
  ctrl->viewObject("Btn")->getComponent<rr::Button>()->press();
  EXPECT_EQ(clicks, 1);
  rr::log::Capture capture;
  // Panel exists but has no Button, which is only logged. A path that is not in the index throws
  // instead, as the last check shows.
  ctrl->add_button_listener("Panel", [] {});
  EXPECT_TRUE(capture.contains("UI_manager add_button_listener: not Button Component!"));
  EXPECT_THROW(ctrl->add_slider_listener("Missing", [](float) {}), std::out_of_range);
}

TEST_F(UIMgrTest, SubViewsAreIndependentAndSurviveRemoveAll) {
  rr::log::Capture capture;
  UI_ctrl* a = ui.ShowSubView("UI_Tips");
  UI_ctrl* b = ui.ShowSubView("UI_Tips");
  EXPECT_NE(a, b);
  // The count covers both calls, so adding or dropping a trace line in ShowSubView means changing
  // this number.
  EXPECT_EQ(capture.count("ShowSubView_"), 18u);
  ui.ShowUIView("UI_Test");
  ui.RemoveAllViews();
  // Removed objects are expected to be gone after a frame, so one is run before the children are
  // counted.
  engine.runFrames(1);
  EXPECT_TRUE(ui.uiDic.empty());
  // The two sub views remain; they are not in uiDic, so RemoveAllViews passes them by.
  EXPECT_EQ(canvas->transform()->childCount(), 2);
}

TEST_F(UIMgrTest, RemoveByTheNameAfterTheLastSlash) {
  ui.ShowUIView("UI_Test");
  ui.RemoveUIView("Some/Folder/UI_Test");
  engine.runFrames(1);
  EXPECT_EQ(canvas->transform()->childCount(), 0);
  EXPECT_FALSE(ui.uiDic.count("UI_Test"));
  ui.RemoveUIView("UI_Unknown");  // nothing happens
  // Removing an unknown view is harmless, but asking for one throws.
  EXPECT_THROW(ui.GetViewByName("UI_Test"), std::out_of_range);
}

TEST_F(UIMgrTest, MissingTemplateOrControllerIsAClearError) {
  try {
    ui.ShowUIView("UI_Gone");
    // FAIL() records the failure and returns from the test, so the handler below does not swallow
    // it.
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("UGUI/UI_Prefabs/UI_Gone"), std::string::npos);
  }
  try {
    ui.ShowUIView("UI_NoCtrl");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("UI_NoCtrl_Ctrl"), std::string::npos);
  }
  engine.runFrames(1);
  // A failed show must leave nothing on the canvas, even for UI_NoCtrl, whose template could be
  // loaded.
  EXPECT_EQ(canvas->transform()->childCount(), 0);
}

}  // namespace
