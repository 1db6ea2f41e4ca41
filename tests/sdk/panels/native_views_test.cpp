// The simulated ad views: one live view per kind on the ad canvas, their scales by orientation and
// canvas kind, the buttons told apart by the selected element's name, the interstitial's close delay.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/assets/resources.hpp"
#include "engine/assets/template.hpp"
#include "engine/core/game_object.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "sdk/ads/orvo_ad_parame.hpp"
#include "sdk/panels/native_ad_views.hpp"
#include "tests/sdk/support/sdk_fixture.hpp"
#include "tests/sdk/support/sdk_object.hpp"

namespace OrvoAdComponent {
namespace {

// Creates the native banner, interstitial and icon from their templates and checks their scale,
// layout, replacement, buttons and close delay. giveSdkObject has to come first, since the create
// functions take their templates from the SDK object. The live views are then held in statics of
// OrvoUtils, and creating or destroying one updates them. A destroyed object can stay in the scene
// for the rest of the frame, so tests run a frame before they count views. Tests that loop over
// screen sizes set the size first, and they end a round by destroying the canvas and the SDK
// object and resetting the state.
class NativeViewsTest : public test::SdkTest {
 protected:
  void giveSdkObject(bool withTemplates = true) {
    if (!withTemplates) {
      // With an empty list no template is set, which leads the create functions into their
      // missing-template branch.
      test::giveSdkObject({});
      return;
    }
    test::giveSdkObject({{&OrvoUtils::nativeBannerPrefab, "OrvoConfig/Prefabs/NativeBanner"},
                         {&OrvoUtils::nativeIntersitialPrefab, "OrvoConfig/Prefabs/NativeIntersitial"},
                         {&OrvoUtils::nativeIconPrefab, "OrvoConfig/Prefabs/NativeIcon"}});
  }
  // Clicks a view's button as the pointer does: the button becomes the selected element first.
  static void click(rr::GameObject* view, const std::string& path) {
    rr::Transform* button = view->transform()->find(path);
    // In a helper, ASSERT leaves the helper and not the test: a wrong path is reported and the
    // click is skipped, but the caller goes on.
    ASSERT_NE(button, nullptr) << path;
    rr::EventSystem::current().setSelectedGameObject(button->gameObject());
    button->gameObject()->getComponent<rr::Button>()->press();
  }
  // Skips views whose destruction has been requested, since these may still be found in the scene
  // until the frame ends.
  static int liveBanners() {
    int count = 0;
    for (auto* view : rr::Engine::current().scene().findObjectsOfType<NativeBannerAd>())
      if (!view->gameObject()->destroyRequested()) ++count;
    return count;
  }
};

// One screen and canvas with the scales expected on it: three axes for the banner, and a single
// value for the interstitial's x and y.
struct ScaleCase {
  int width, height;
  bool worldCanvas;
  rr::Vector2 canvasSize;  // of a world-space canvas
  rr::Vector3 banner;
  float interstitial;
};

TEST_F(NativeViewsTest, ScalesFollowTheOrientationAndTheCanvas) {
  // The banner's y scale is 1.8 in portrait and 1.47 in landscape. A world-space canvas multiplies
  // all three axes by its size over the screen's: 2160 / 1080 = 2 gives {2, 3.6, 2}, and 960 /
  // 1920 = 0.5 gives {0.5, 0.735, 0.5}. The interstitial ignores the canvas: it is 0.7 in these
  // landscape cases and follows the width in portrait, 0.5 at 540 and 1 at 1080.
  const ScaleCase cases[] = {
      {1080, 1920, false, {}, {1, 1.8f, 1}, 1.0f},
      {1920, 1080, false, {}, {1, 1.47f, 1}, 0.7f},
      {540, 960, false, {}, {1, 1.8f, 1}, 0.5f},
      {1080, 1920, true, {2160, 3840}, {2, 3.6f, 2}, 1.0f},
      {1920, 1080, true, {960, 540}, {0.5f, 0.735f, 0.5f}, 0.7f},
      {1080, 1920, true, {0, 0}, {1, 1.8f, 1}, 1.0f},  // a canvas of no size takes scale 1
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.worldCanvas ? " world" : " screen"));
    engine.input().setScreenSize(c.width, c.height);
    giveSdkObject();
    rr::GameObject* canvasObject = OrvoUtils::GetAdCanvas();
    if (c.worldCanvas) {
      // Switched before the views are made, because their scale is worked out from the canvas as
      // it stands at creation.
      canvasObject->getComponent<rr::Canvas>()->setRenderMode(rr::RenderMode::WorldSpace);
      auto* rect = dynamic_cast<rr::RectTransform*>(canvasObject->transform());
      // With both anchors on one point, the size delta is the canvas's whole size and not an
      // addition to a parent's size.
      rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      rect->setSizeDelta(c.canvasSize);
    }
    rr::GameObject* banner = OrvoUtils::createNativeBanner();
    ASSERT_NE(banner, nullptr);
    const rr::Vector3 scale = banner->transform()->localScale();
    EXPECT_NEAR(scale.x, c.banner.x, 1e-4);
    EXPECT_NEAR(scale.y, c.banner.y, 1e-4);
    EXPECT_NEAR(scale.z, c.banner.z, 1e-4);
    EXPECT_EQ(banner->transform()->parent(), canvasObject->transform());
    rr::GameObject* interstitial = OrvoUtils::createNativeIntersitial();
    ASSERT_NE(interstitial, nullptr);
    EXPECT_NEAR(interstitial->transform()->localScale().x, c.interstitial, 1e-4);
    EXPECT_NEAR(interstitial->transform()->localScale().y, c.interstitial, 1e-4);
    // The instance is read here, before resetState, and the frame lets both objects go before the
    // next size builds its own.
    rr::destroy(canvasObject);
    rr::destroy(OrvoUtils::instance->gameObject());
    engine.runFrames(1);
    OrvoUtils::resetState();
  }
}

// A network's banner is sized in density-independent units: on every screen it takes the share of the
// short side it takes on a 540-pixel-wide phone, and its parts neither overlap nor leave the strip.
TEST_F(NativeViewsTest, TheBannerKeepsItsShareOfTheScreenWithItsPartsApart) {
  const std::pair<int, int> sizes[] = {{540, 960}, {1080, 1920}, {720, 1280}, {1080, 2400},
                                       {960, 540}, {1920, 1080}, {1280, 720}};
  const char* parts[] = {"TestAdTag", "AdIcon", "Title", "BtnDownLoad", "BtnClose"};
  for (auto [w, h] : sizes) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    engine.input().setScreenSize(w, h);
    giveSdkObject();
    rr::GameObject* banner = OrvoUtils::createNativeBanner();
    ASSERT_NE(banner, nullptr);
    engine.runFrames(1);
    const float shortSide = static_cast<float>(std::min(w, h));
    // Portrait gives 60 * 1.8 / 540 = 0.2, which is 216 pixels on a short side of 1080. Landscape
    // gives 60 * 1.47 / 540, about 0.163, or 176.4 pixels on the same short side.
    const float share = 60 * (w > h ? 1.47f : 1.8f) / 540;  // of the short side, as at 540 pixels
    EXPECT_NEAR(OrvoUtils::nativeBannerScreenHeight() / shortSide, share, 1e-3);
    auto rectOf = [&](const std::string& path) {
      rr::Transform* t = banner->transform()->find(path);
      // EXPECT is used because ASSERT cannot stand in a lambda that returns a value; a missing
      // part yields an empty rectangle and the test goes on.
      EXPECT_NE(t, nullptr) << path;
      return t ? dynamic_cast<rr::RectTransform*>(t)->screenRect() : rr::Rect{};
    };
    const rr::Rect strip = rectOf("Content");
    EXPECT_NEAR(strip.xMin(), 0, 0.5f);
    EXPECT_NEAR(strip.xMax(), w, 0.5f);
    EXPECT_NEAR(strip.height, OrvoUtils::nativeBannerScreenHeight(), 0.5f);
    const rr::Rect icon = rectOf("Content/AdIcon");
    EXPECT_NEAR(icon.width, icon.height, 0.5f);  // pictures keep their shape
    for (size_t i = 0; i < std::size(parts); ++i) {
      const rr::Rect a = rectOf(std::string("Content/") + parts[i]);
      // Half a pixel of slack absorbs rounding in the layout.
      EXPECT_GE(a.xMin(), strip.xMin() - 0.5f) << parts[i];
      EXPECT_LE(a.xMax(), strip.xMax() + 0.5f) << parts[i];
      EXPECT_GE(a.yMin(), strip.yMin() - 0.5f) << parts[i];
      EXPECT_LE(a.yMax(), strip.yMax() + 0.5f) << parts[i];
      // Starting at i + 1 compares each pair once: five parts make ten pairs.
      for (size_t j = i + 1; j < std::size(parts); ++j) {
        const rr::Rect b = rectOf(std::string("Content/") + parts[j]);
        // Two rectangles are apart if one ends before the other begins on either axis; the slack
        // lets touching edges count as apart.
        const bool apart = a.xMax() <= b.xMin() + 0.5f || b.xMax() <= a.xMin() + 0.5f ||
                           a.yMax() <= b.yMin() + 0.5f || b.yMax() <= a.yMin() + 0.5f;
        EXPECT_TRUE(apart) << parts[i] << " overlaps " << parts[j];
      }
    }
    rr::destroy(OrvoUtils::GetAdCanvas());
    rr::destroy(OrvoUtils::instance->gameObject());
    engine.runFrames(1);
    OrvoUtils::resetState();
  }
}

// A window resized after the banner was made (a desktop window dragged larger) keeps the banner's share.
TEST_F(NativeViewsTest, TheBannerKeepsItsShareWhenTheWindowIsResized) {
  engine.input().setScreenSize(540, 960);
  giveSdkObject();
  ASSERT_NE(OrvoUtils::createNativeBanner(), nullptr);
  engine.runFrames(1);
  // This share is of the height, not of the short side: 60 * 1.8 = 108 pixels of 960, or 0.1125.
  const float share = OrvoUtils::nativeBannerScreenHeight() / 960;
  EXPECT_NEAR(share, 60 * 1.8f / 960, 1e-3);
  // Both new sizes keep the 9:16 shape, so the share of the height must stay the same: 216 of 1920
  // and 144 of 1280.
  for (auto [w, h] : {std::pair{1080, 1920}, std::pair{720, 1280}}) {
    engine.input().setScreenSize(w, h);
    engine.runFrames(2);
    EXPECT_NEAR(OrvoUtils::nativeBannerScreenHeight() / static_cast<float>(h), share, 1e-3) << w << "x" << h;
  }
}

TEST_F(NativeViewsTest, ANewViewReplacesTheLiveOneOfItsKind) {
  giveSdkObject();
  rr::GameObject* first = OrvoUtils::createNativeBanner();
  // Made in the same frame as the first, so the replacement has to work before the old view has
  // left the scene.
  rr::GameObject* second = OrvoUtils::createNativeBanner();
  engine.runFrames(1);
  EXPECT_EQ(liveBanners(), 1);
  EXPECT_EQ(OrvoUtils::_nativeBannerAd.get(), second);
  // Compares addresses only; the first banner may be gone by now and must not be dereferenced.
  EXPECT_NE(first, second);
  OrvoAdParame param;
  OrvoUtils::createNativeIcon(param);
  rr::GameObject* icon = OrvoUtils::createNativeIcon(param);
  engine.runFrames(1);
  EXPECT_EQ(engine.scene().findObjectsOfType<NativeIconAd>().size(), 1u);
  // The caller left parent unset, and creating the icon filled it with the ad canvas's transform.
  EXPECT_EQ(param.parent.get(), OrvoUtils::GetAdCanvas()->transform());
  OrvoUtils::destroyNativeIcon();
  OrvoUtils::destroyNativeBanner();
  engine.runFrames(1);
  EXPECT_FALSE(OrvoUtils::_nativeIconAd);
  EXPECT_EQ(liveBanners(), 0);
  (void)icon;
}

TEST_F(NativeViewsTest, WithoutTemplatesEachOperationLogsAndGivesNothing) {
  giveSdkObject(false);
  OrvoAdParame param;
  EXPECT_EQ(OrvoUtils::createNativeBanner(), nullptr);
  EXPECT_EQ(OrvoUtils::createNativeIntersitial(), nullptr);
  EXPECT_EQ(OrvoUtils::createNativeIcon(param), nullptr);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:原生Banner预制体不存在！"));
  // Two lines, because the interstitial and the icon report a missing template with the same text.
  EXPECT_EQ(logs.count("[OrvoCommon]:原生插屏预制体不存在！"), 2u);
}

struct ButtonCase {
  const char* button;
  bool closes;
  const char* logged;
};

TEST_F(NativeViewsTest, ButtonsAreToldApartByTheSelectedElementsName) {
  const ButtonCase cases[] = {
      {"Content/BtnDownLoad", false, "[OrvoCommon]:点击了原生Banner广告"},
      {"Content/BtnHideDownLoad", false, "[OrvoCommon]:点击了原生Banner广告"},
      {"Content/BtnClose", true, "NativeBanner btnName >>>BtnClose"},
  };
  giveSdkObject();
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.button);
    logs.clear();
    // The first two buttons leave their banner open, so the next round's banner replaces it and
    // the count stays at one.
    rr::GameObject* banner = OrvoUtils::createNativeBanner();
    engine.runFrames(1);
    click(banner, c.button);
    engine.runFrames(1);
    EXPECT_TRUE(logs.contains(c.logged));
    EXPECT_EQ(liveBanners(), c.closes ? 0 : 1);
  }
}

TEST_F(NativeViewsTest, InterstitialCloseShowsAfterASecondOfUnscaledTime) {
  giveSdkObject();
  rr::GameObject* view = OrvoUtils::createNativeIntersitial();
  rr::GameObject* close = view->transform()->find("Card/BtnClose")->gameObject();
  // With the time scale at 0, a timer on scaled time would never finish, so the button can appear
  // only through unscaled time.
  rr::Time::setTimeScale(0);
  engine.runFrames(1);
  EXPECT_FALSE(close->activeSelf());
  engine.runFrames(55);  // 56 frames of 1/60 s
  EXPECT_FALSE(close->activeSelf());
  // 62 frames are now done, about 1.03 s, which is past the one-second delay; the check before it
  // was made at about 0.93 s.
  engine.runFrames(6);
  EXPECT_TRUE(close->activeSelf());
  click(view, "Card/BtnClose");
  engine.runFrames(1);
  EXPECT_FALSE(OrvoUtils::_nativeIntersitialAd);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:NativeIntersititialAd btnName >>>BtnClose"));
}

}  // namespace
}  // namespace OrvoAdComponent
