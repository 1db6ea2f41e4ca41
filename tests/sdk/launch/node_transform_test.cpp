// setNodeTransform: margins from the parent's edges, top over bottom, left over right, scale, the SDK
// canvas as the default parent.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "sdk/ads/orvo_ad_parame.hpp"
#include "tests/sdk/support/sdk_fixture.hpp"

namespace OrvoAdComponent {
namespace {

// Works without a launch: setNodeTransform needs the rectangles and, where no parent is given, the
// canvas it obtains itself.
class NodeTransformTest : public test::SdkTest {
 protected:
  static rr::RectTransform* rectNode(const char* name, rr::Vector2 size, rr::Transform* parent = nullptr) {
    auto* rect = static_cast<rr::RectTransform*>(
        rr::GameObject::createWith<rr::RectTransform>(name, parent)->transform());
    // With both anchors on the same point, sizeDelta is the rectangle's actual size, so the
    // margins can be worked out from the numbers passed in.
    rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->setSizeDelta(size);
    return rect;
  }
};

// Positions run from the parent's centre, with half sizes 500 and 1000 for the parent, 100 and 50
// for the widget. Left 0 gives -500 + 100 = -400 and top 0 gives 1000 - 50 = 950. Right 30 gives
// 500 - 30 - 100 = 370 and bottom 20 gives -1000 + 20 + 50 = -930. A margin of -1 is unset, and an
// axis with both unset is centred.
TEST_F(NodeTransformTest, MarginCases) {
  struct Case {
    const char* name;
    float left, top, right, bottom, scale;
    float x, y;
  };
  // Parent 1000 x 2000, widget 200 x 100.
  const Case cases[] = {
      {"top-left corner on the parent's", 0, 0, -1, -1, 1, -400, 950},
      {"all unset centres", -1, -1, -1, -1, 1, 0, 0},
      {"bottom and right", -1, -1, 30, 20, 1, 370, -930},
      {"top wins over bottom, left over right", 10, 40, 30, 20, 1, -390, 910},
      {"scale halves the half sizes", 0, 0, -1, -1, 0.5f, -450, 975},
  };
  rr::RectTransform* parent = rectNode("Parent", {1000, 2000});
  for (const Case& c : cases) {
    rr::RectTransform* widget = rectNode("Widget", {200, 100});
    OrvoAdParame param(parent, c.left, c.top, c.right, c.bottom, c.scale);
    OrvoUtils::setNodeTransform(widget, param, false);
    EXPECT_EQ(widget->parent(), parent) << c.name;
    EXPECT_FLOAT_EQ(widget->localPosition().x, c.x) << c.name;
    EXPECT_FLOAT_EQ(widget->localPosition().y, c.y) << c.name;
    EXPECT_FLOAT_EQ(widget->localPosition().z, 0) << c.name;
    EXPECT_EQ(widget->localScale(), rr::Vector3(c.scale, c.scale, c.scale)) << c.name;
  }
}

TEST_F(NodeTransformTest, AutoAdaptationMultipliesByTheResolutionRate) {
  OrvoUtils::screenResolutionRate = 0.5f;
  rr::RectTransform* parent = rectNode("Parent", {1000, 2000});
  rr::RectTransform* widget = rectNode("Widget", {200, 100});
  OrvoAdParame param(parent, 0, 0, -1, -1, 2);
  // The scale becomes 2 x 0.5 = 1, and the position uses that result: -500 + 100 = -400. The
  // unadapted scale of 2 would have given -300.
  OrvoUtils::setNodeTransform(widget, param, true);
  EXPECT_EQ(widget->localScale(), rr::Vector3(1, 1, 1));
  EXPECT_FLOAT_EQ(widget->localPosition().x, -400);
}

TEST_F(NodeTransformTest, UnsetParentBecomesTheSdkCanvasAndIsWrittenBack) {
  rr::RectTransform* widget = rectNode("Widget", {200, 100});
  OrvoAdParame param(nullptr, -1, -1, -1, -1);
  // No canvas exists before this call, so it also creates one. The parameter object is changed
  // too: its empty parent now points to the canvas.
  OrvoUtils::setNodeTransform(widget, param, false);
  rr::GameObject* canvas = rr::GameObject::find("AdCanvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(param.parent.get(), canvas->transform());
  EXPECT_EQ(widget->parent(), canvas->transform());
}

}  // namespace
}  // namespace OrvoAdComponent
