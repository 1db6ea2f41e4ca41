// The FPS label measures frames over half-second windows of real time.
#include <gtest/gtest.h>

#include "dev/show_fps.hpp"
#include "engine/core/game_object.hpp"
#include "engine/log/format.hpp"
#include "engine/ui/text.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace rr {
namespace {

class ShowFpsTest : public test::UiFixture {};

TEST_F(ShowFpsTest, CountsFramesOverEachWindow) {
  auto* fps = GameObject::create("Fps")->addComponent<show_fps>();
  EXPECT_EQ(fps->label(), "FPS:0.00");
  engine.runFor(1.05, 1.0 / 60.0);  // the first window also counts the frame the label started in
  EXPECT_NEAR(fps->fps, 60.0f, 0.5f);
  engine.runFor(1.0, 1.0 / 30.0);
  EXPECT_NEAR(fps->fps, 30.0f, 0.5f);
  EXPECT_EQ(fps->label(), format("FPS:{:.2f}", fps->fps));
  auto* text = GameObject::find("Fps/FpsCanvas/Fps")->getComponent<Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), fps->label());
  EXPECT_EQ(text->fontSize(), 15);
}

}  // namespace
}  // namespace rr
