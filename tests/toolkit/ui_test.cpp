// MyTool's UI helpers: touch tests, pointer-down and pointer-up triggers, turning and placing nodes,
// sprites by texture, the pause key and the one-shot sound.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/image/image.hpp"
#include "engine/render/camera.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/support/expect_near.hpp"
#include "tests/support/temp_dir.hpp"
#include "toolkit/my_tool.hpp"

namespace {

using rr::GameObject;
using rr::Vector2;
using rr::test::UiFixture;

// Checks the UI helpers against laid-out nodes, injected input, a camera and a playing sound.
// Tests place nodes under a canvas, queue input, run frames so that it takes effect, and then read
// counters or transforms. The sound test builds its clip in memory, so it needs no audio file.
// Sprite lookup has a second fixture, which writes small images to a temporary folder before its
// engine starts with that folder as data root.
class MyToolUiTest : public UiFixture {};

TEST_F(MyToolUiTest, TouchTestsFindNamedNodesAndTheUiLayer) {
  rr::Canvas* canvas = makeCanvas("Canvas");
  GameObject* pause = makeNode("Btn_pause", canvas->transform(), {0, 0}, {200, 200});
  GameObject* icon = makeNode("Icon", pause->transform(), {0, 0}, {50, 50});
  GameObject* other = makeNode("Other", canvas->transform(), {400, 0}, {100, 100});
  frame();
  EXPECT_TRUE(MyTool::isTouchGameUIBtn(centre()));  // the icon is hit, its parent is the button
  // An offset of 80 is inside the button, which reaches 100 from the centre, but outside the icon,
  // which reaches 25, so here the button itself is hit.
  EXPECT_TRUE(MyTool::isTouchGameUIBtn(centre({80, 80})));
  EXPECT_FALSE(MyTool::isTouchGameUIBtn(centre({400, 0})));
  EXPECT_TRUE(MyTool::isTouchTargetUI(centre(), "Icon"));
  EXPECT_TRUE(MyTool::isTouchTargetUI(centre({400, 0}), "Other"));
  EXPECT_FALSE(MyTool::isTouchTargetUI(centre({400, 0}), "Icon"));
  EXPECT_FALSE(MyTool::isTouchTargetAnyUI(centre({400, 0})));  // on the default layer
  // Only the layer changes between the two checks at this point, so the layer is what decides the
  // answer.
  other->setLayer(rr::LayerMask::nameToLayer("UI"));
  EXPECT_TRUE(MyTool::isTouchTargetAnyUI(centre({400, 0})));
  EXPECT_FALSE(MyTool::isTouchTargetAnyUI(centre({-400, -600})));
  (void)icon;
}

TEST_F(MyToolUiTest, DownAndUpTriggerReplacesTheEntriesAndFiresOnPressAndRelease) {
  rr::Canvas* canvas = makeCanvas("Canvas");
  auto* trigger = makeNode("Area", canvas->transform(), {0, 0}, {300, 300})->addComponent<rr::EventTrigger>();
  int downs = 0, ups = 0, old = 0;
  // This listener is there to be replaced: the next call must drop it, leaving two entries instead
  // of three and old at 0.
  MyTool::EventTrigger_AddEvent_PointDown(trigger, [&](rr::PointerEventData&) { ++old; });
  MyTool::EventTrigger_AddEvents_PointDownAndUp(
      trigger, [&](rr::PointerEventData&) { ++downs; }, [&](rr::PointerEventData&) { ++ups; });
  ASSERT_EQ(trigger->triggers.size(), 2u);
  pressAt(centre());
  frame();
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 0);
  releaseAt(centre());
  frame();
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(old, 0);
  // Null callbacks are accepted and still replace the earlier entries, so the tap that follows no
  // longer counts a press.
  MyTool::EventTrigger_AddEvents_PointDownAndUp(trigger, nullptr, nullptr);
  tapAt(centre());
  EXPECT_EQ(downs, 1);
  EXPECT_THROW(MyTool::EventTrigger_AddEvents_PointDownAndUp(nullptr, nullptr, nullptr), rr::NullReference);
}

TEST_F(MyToolUiTest, LookAtTurnsTheUpAxisToTheTarget) {
  GameObject* arrow = GameObject::create("Arrow");
  arrow->transform()->setPosition({100, 100, 0});
  // The target is 200 to the right at the same height and depth, so the up axis must end on +X;
  // the second target, 150 below, gives -Y.
  MyTool::SetUIObjLookAt(arrow, {300, 100, 0});
  rr::test::expectNear(arrow->transform()->up(), {1, 0, 0}, 1e-4f);
  MyTool::SetUIObjLookAt(arrow, {100, -50, 0});
  rr::test::expectNear(arrow->transform()->up(), {0, -1, 0}, 1e-4f);
}

TEST_F(MyToolUiTest, FollowPutsTheNodeOverTheModel) {
  GameObject* camObject = GameObject::create("Main Camera");
  camObject->setTag("MainCamera");
  auto* cam = camObject->addComponent<rr::Camera>();
  GameObject* model = GameObject::create("Model");
  model->transform()->setPosition({1, 2, 10});
  GameObject* ui = GameObject::create("Marker");
  // The helper is handed no camera and has to find the one made above, which must therefore exist
  // before this call.
  MyTool::UIObjFollowModelObj(ui, model);
  const rr::Vector3 screen = cam->worldToScreenPoint({1, 2, 10});
  EXPECT_NEAR(ui->transform()->position().x, screen.x, 1e-3f);
  EXPECT_NEAR(ui->transform()->position().y, screen.y, 1e-3f);
  EXPECT_GT(screen.x, 540);  // right of the centre, as the model is
  // Removed at once, so that the very next call already finds no camera and throws.
  rr::destroyImmediate(camObject);
  EXPECT_THROW(MyTool::UIObjFollowModelObj(ui, model), rr::NullReference);
}

TEST_F(MyToolUiTest, PauseKeyTogglesTheTimeScale) {
  // One full key stroke, with the helper polled after the press and again after the release. The
  // second poll shows that letting go does not toggle again: one stroke leaves the scale at 0, the
  // next brings it back to 1.
  auto pressD = [&] {
    pending.push_back([](rr::InputState& in) { in.injectKey("d", true); });
    frame();
    MyTool::QuickPauseGameTest();
    pending.push_back([](rr::InputState& in) { in.injectKey("d", false); });
    frame();
    MyTool::QuickPauseGameTest();
  };
  pressD();
  EXPECT_EQ(rr::Time::timeScale(), 0);
  pressD();
  EXPECT_EQ(rr::Time::timeScale(), 1);
}

// Builds a silent mono WAV file of 16-bit samples as a byte string. Half a second gives 4000
// samples and 8000 data bytes.
std::string wavOfSeconds(double seconds) {
  const int rate = 8000;
  const auto samples = static_cast<std::uint32_t>(seconds * rate);
  const std::uint32_t data = samples * 2;
  std::string w = "RIFF";
  // Copies the number's bytes as they lie in memory, which matches WAV's little-endian fields only
  // on a little-endian machine.
  auto u32 = [&](std::uint32_t v) { w.append(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { w.append(reinterpret_cast<const char*>(&v), 2); };
  // The RIFF size leaves out its own field and the tag before it: 36 bytes of headers plus the
  // samples, 8036 for half a second.
  u32(36 + data);
  w += "WAVEfmt ";
  // The format block is 16 bytes long: PCM, one channel, the rate, the bytes per second, two bytes
  // per sample frame and 16 bits per sample. The byte rate and frame size must agree with the
  // channels and bits.
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  w += "data";
  u32(data);
  w.append(data, '\0');
  return w;
}

TEST_F(MyToolUiTest, OneShotSoundLivesForItsClip) {
  auto clip = rr::AudioClip::fromBytes(wavOfSeconds(0.5), "beep");
  GameObject* parent = GameObject::create("Speaker");
  GameObject* shot = MyTool::PlayClipAtPoint(clip, {1, 2, 3}, 0.5f, parent->transform());
  EXPECT_EQ(shot->name(), "One shot audio");
  EXPECT_EQ(shot->transform()->parent(), parent->transform());
  rr::test::expectNear(shot->transform()->position(), {1, 2, 3});
  auto* source = shot->getComponent<rr::AudioSource>();
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);
  EXPECT_TRUE(source->isPlaying());
  // At 60 frames a second this is about 0.42 s, before the half-second clip ends; ten more frames
  // reach about 0.58 s, after it.
  frame(25);
  EXPECT_EQ(parent->transform()->childCount(), 1);
  frame(10);
  EXPECT_EQ(parent->transform()->childCount(), 0);
  EXPECT_THROW(MyTool::PlayClipAtPoint(nullptr, {0, 0, 0}), rr::NullReference);
}

class MyToolSpritesTest : public ::testing::Test {
 protected:
  MyToolSpritesTest() : engine(makeOptions(dir)) { rr::registerUiTypes(); }
  // Runs while the engine member is being initialised, so the images are on disk before the engine
  // starts. It is static and takes the folder as an argument because the fixture is not fully
  // built yet.
  static rr::EngineOptions makeOptions(const rr::test::TempDir& d) {
    std::filesystem::create_directories(d / "Pics");
    // Two by two pixels of four bytes each make the 16 bytes.
    rr::Image img{2, 2, std::vector<std::uint8_t>(16, 200)};
    rr::writePng(d / "Pics" / "a.png", img);
    rr::writePng(d / "Pics" / "b.png", img);
    rr::EngineOptions o;
    o.dataRoot = d.path();
    return o;
  }
  // Must stay declared before the engine: members are built in this order, and the engine's
  // options read the folder. The reverse order on destruction ends the engine before the folder
  // object.
  rr::test::TempDir dir;
  rr::Engine engine;
};

TEST_F(MyToolSpritesTest, SpritesOfAPathOrFolderThatUseTheTexture) {
  auto a = rr::loadResource<rr::Sprite>("Pics/a");
  auto b = rr::loadResource<rr::Sprite>("Pics/b");
  ASSERT_TRUE(a && b);
  // Both files hold the same pixels, yet only one sprite comes back, so the match is by texture
  // object and not by content.
  auto inFolder = MyTool::GetAllSprites(a->texture(), "Pics");
  ASSERT_EQ(inFolder.size(), 1u);
  EXPECT_EQ(inFolder[0], a);
  EXPECT_EQ(MyTool::GetAllSprites(b->texture(), "Pics/b").size(), 1u);
  EXPECT_TRUE(MyTool::GetAllSprites(b->texture(), "Pics/a").empty());
  EXPECT_TRUE(MyTool::GetAllSprites(a->texture(), "Nowhere").empty());
  // Stepping out of the root gives an empty result, not an exception, as do an unknown folder and
  // a null texture.
  EXPECT_TRUE(MyTool::GetAllSprites(a->texture(), "../Pics").empty());
  EXPECT_TRUE(MyTool::GetAllSprites(nullptr, "Pics").empty());
}

}  // namespace
