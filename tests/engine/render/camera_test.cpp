// Cameras: projection of world points to the screen and back, rays, and which camera is the main one.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"

namespace rr {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    engine.input().setScreenSize(540, 960);
    camera = GameObject::create("Camera")->addComponent<Camera>();
    camera->transform()->setPosition({0, 2, -10});
  }
  Engine engine;
  Camera* camera;
};

TEST_F(CameraTest, WorldPointsLandWhereTheyShould) {
  struct Case {
    Vector3 world;
    Vector3 screen;  // x, y in pixels; z is the distance in front of the camera
  };
  // 60 degrees vertical at 540 x 960: tan(30) * 10 = 5.7735 units reach the top edge at distance 10.
  const Case cases[] = {
      {{0, 2, 0}, {270, 480, 10}},
      {{0, 2 + 5.7735f, 0}, {270, 960, 10}},
      {{5.7735f * 0.5625f, 2, 0}, {540, 480, 10}},
      {{-1, 1, 10}, {270 - 480 / (0.57735f * 20), 480 - 480 / (0.57735f * 20), 20}},  // 1 unit off at 20
  };
  for (const Case& c : cases) {
    Vector3 s = camera->worldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 0.05f);
    EXPECT_NEAR(s.y, c.screen.y, 0.05f);
    EXPECT_NEAR(s.z, c.screen.z, 1e-3f);
    Vector3 back = camera->screenToWorldPoint(s);
    EXPECT_NEAR(glm::distance(back, c.world), 0, 1e-3f);
  }
  // Behind the camera: negative distance.
  EXPECT_LT(camera->worldToScreenPoint({0, 2, -20}).z, 0);
}

TEST_F(CameraTest, RaysLeaveThroughTheScreenPoint) {
  CameraRay centre = camera->screenPointToRay({270, 480});
  EXPECT_NEAR(glm::distance(centre.direction, Vector3{0, 0, 1}), 0, 1e-4f);
  EXPECT_NEAR(centre.origin.z, -10 + camera->nearClipPlane, 1e-3f);
  camera->transform()->setEulerAngles({0, 90, 0});  // looking along +X
  CameraRay turned = camera->screenPointToRay({270, 480});
  EXPECT_NEAR(glm::distance(turned.direction, Vector3{1, 0, 0}), 0, 1e-4f);
  CameraRay upper = camera->screenPointToRay({270, 960});
  EXPECT_NEAR(std::asin(upper.direction.y) * math::kRad2Deg, 30, 0.01f);
}

TEST_F(CameraTest, MainCameraIsTheTaggedOneAndDisabledCamerasDoNotCount) {
  Camera* other = GameObject::create("Other")->addComponent<Camera>();
  other->depth = -1;
  EXPECT_EQ(Camera::main(), other);  // no tag: the first in drawing order
  camera->gameObject()->setTag("MainCamera");
  EXPECT_EQ(Camera::main(), camera);
  EXPECT_EQ(Camera::allCameras().front(), other);
  camera->setEnabled(false);
  EXPECT_EQ(Camera::main(), other);
  other->gameObject()->setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, OrthographicKeepsSizesWithDistance) {
  camera->orthographic = true;
  camera->orthographicSize = 5;
  Vector3 near = camera->worldToScreenPoint({0, 7, 0});
  Vector3 far = camera->worldToScreenPoint({0, 7, 100});
  EXPECT_NEAR(near.y, 960, 0.05f);
  EXPECT_NEAR(far.y, 960, 0.05f);
}

}  // namespace
}  // namespace rr
