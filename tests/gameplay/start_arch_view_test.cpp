// The start arch stays out of the playing camera: at every start and while the ball waits there
// untouched, on each of the 51 pieces, in portrait, landscape and tall phone windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "gameplay/ball_controller.hpp"
#include "gameplay/game_root_ctrl.hpp"
#include "shell/common/common.hpp"
#include "shell/events/event_mgr.hpp"
#include "shell/events/event_name.hpp"
#include "tests/gameplay/play_fixture.hpp"

namespace rr::test {
namespace {

// The unit cubes of a piece's start arch, as world-from-cube matrices.
std::vector<Matrix4> archBoxes(GameObject* piece) {
  std::vector<Matrix4> boxes;
  Transform* arch = piece->transform()->find("PointRoot/StartPoint/Arch");
  if (!arch) return boxes;
  for (Transform* part : arch->children())
    if (part->gameObject()->getComponent<MeshFilter>()) boxes.push_back(part->localToWorldMatrix());
  return boxes;
}

// Distance along the ray to the unit cube [-0.5, 0.5]^3 under `m`, or a negative number for a miss.
float hitDistance(const Matrix4& m, const Vector3& origin, const Vector3& dir) {
  Matrix4 inv = glm::inverse(m);
  Vector3 o = Vector3(inv * glm::vec4(origin, 1)), d = Vector3(inv * glm::vec4(dir, 0));
  float lo = -1e30f, hi = 1e30f;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-9f) {
      if (o[i] < -0.5f || o[i] > 0.5f) return -1;
      continue;
    }
    float a = (-0.5f - o[i]) / d[i], b = (0.5f - o[i]) / d[i];
    lo = std::max(lo, std::min(a, b));
    hi = std::min(hi, std::max(a, b));
  }
  if (hi < std::max(lo, 0.0f)) return -1;
  return lo > 0 ? lo : 0;  // 0: the camera is inside the box
}

// Share of a camera's view that the boxes cover, for a window of the given width over height.
float coveredShare(const Transform& cam, float fov, float aspect, const std::vector<Matrix4>& boxes) {
  constexpr int kCols = 27, kRows = 48;
  float t = std::tan(fov * 0.5f * 3.14159265f / 180);
  int hits = 0;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) {
      Vector3 local{t * aspect * ((c + 0.5f) / kCols * 2 - 1), t * ((r + 0.5f) / kRows * 2 - 1), 1};
      Vector3 dir = cam.transformDirection(math::normalized(local));
      for (const Matrix4& box : boxes) {
        float d = hitDistance(box, cam.position(), dir);
        if (d >= 0 && d < 1000) {
          ++hits;
          break;
        }
      }
    }
  return static_cast<float>(hits) / (kCols * kRows);
}

constexpr float kAspects[] = {540.0f / 960, 960.0f / 540, 1080.0f / 2400};

class StartArchViewTest : public PlayTest {
 protected:
  float worstShare(const std::vector<Matrix4>& boxes) {
    Transform& cam = *ball().camera;
    float fov = cam.gameObject()->getComponent<Camera>()->fieldOfView;
    float worst = 0;
    for (float aspect : kAspects) worst = std::max(worst, coveredShare(cam, fov, aspect, boxes));
    return worst;
  }
};

TEST_F(StartArchViewTest, TheArchIsOutOfViewAtEveryStartAndWhileTheBallWaits) {
  for (int n = 1; n <= 50; ++n) {
    makeRoot(n);
    frames(40);  // past the ball's start routine
    std::vector<Matrix4> start = archBoxes(root->_curLevel.get());
    ASSERT_EQ(start.size(), 3u) << "Level" << n;
    EXPECT_EQ(worstShare(start), 0) << "Level" << n << " at rest";
    Common::Instance().isGame = true;
    for (int i = 0; i < 6; ++i) {
      frames(30);
      EXPECT_EQ(worstShare(start), 0) << "Level" << n << " after " << (i + 1) * 0.5 << " s of play";
    }
    // The goal arch (the next piece's) may show, but as a gate down the course, not across the view.
    EXPECT_LT(worstShare(archBoxes(root->_nextLevel.get())), 0.1f) << "goal of Level" << n;
    dropRoot();
  }
}

// The shop shows the chosen ball and sky on the playing scene from cameras of its own: the start arch is
// not in either view (its post stood at the right edge of the ball preview), and it is back for play.
TEST_F(StartArchViewTest, TheArchIsOutOfTheShopsPreviews) {
  for (int n : {1, 2, 7, 12, 25, 50}) {
    makeRoot(n);
    frames(40);
    std::vector<Matrix4> start = archBoxes(root->_curLevel.get());
    ASSERT_EQ(start.size(), 3u) << "Level" << n;
    for (const char* preview : {EventName::value_OpenBall, EventName::value_OpenSky}) {
      EventMgr::Instance()->Emit(
          std::string(preview) == EventName::value_OpenBall ? EventName::updateBall : EventName::updateSkyBox,
          std::string(preview));
      frames(60);  // past the camera's turn
      std::vector<Matrix4> shown;
      Transform* arch = root->_curLevel->transform()->find("PointRoot/StartPoint/Arch");
      if (arch && arch->gameObject()->activeInHierarchy()) shown = start;
      EXPECT_EQ(worstShare(shown), 0) << "Level" << n << " " << preview;
    }
    EventMgr::Instance()->Emit(EventName::updateBall, std::string(EventName::value_CloseBall));
    EventMgr::Instance()->Emit(EventName::updateSkyBox, std::string(EventName::value_CloseSky));
    frames(60);
    EXPECT_TRUE(
        root->_curLevel->transform()->find("PointRoot/StartPoint/Arch")->gameObject()->activeInHierarchy())
        << "Level" << n;
    dropRoot();
  }
}

}  // namespace
}  // namespace rr::test
