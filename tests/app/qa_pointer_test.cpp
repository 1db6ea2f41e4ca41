// QA pointer commands over a small screen: tap, press and release through the event system; hidden,
// missing and covered nodes; "..." paths; other root UI objects; screenshots.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/qa_runner.hpp"
#include "engine/assets/template.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/render/register_render_types.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/register_ui_types.hpp"
#include "tests/support/temp_dir.hpp"

namespace rr::qa {
namespace {

// Writes its own prefabs into a temporary folder and runs scripts against the screen built from
// them, with just the runner's own commands and no game. Scripts name a screen without its canvas
// ("UI_Test/Btn"), while listen() and clicks() take the full path ("Canvas/UI_Test/Btn").
class PointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setConsoleEnabled(false);
    // Prefabs name their components by text, so the types must be registered before a template is
    // instantiated.
    registerUiTypes();
    registerRenderTypes();
    write(
        "Canvas",
        R"({"name":"Canvas","rect":{"anchors":"stretch"},"components":[{"type":"Canvas"},{"type":"GraphicRaycaster"}]})");
    // Covered and Cover share one centre, 500 units below the middle; Cover is larger and comes
    // later among the siblings, so it lies on top. It has an Image but no Button, so it blocks
    // without reacting. Panel and Inner have no graphic of their own; Deep fills them through its
    // stretched anchors.
    write("UI_Test", R"({"name":"UI_Test","rect":{"anchors":"stretch"},"children":[
        {"name":"Btn","rect":{"anchors":"center","anchoredPosition":[0,200],"sizeDelta":[200,100]},
         "components":[{"type":"Image"},{"type":"Button"}]},
        {"name":"Hidden","active":false,"rect":{"sizeDelta":[100,100]},"components":[{"type":"Image"}]},
        {"name":"Panel","rect":{"anchors":"center","anchoredPosition":[0,-200],"sizeDelta":[300,300]},"children":[
          {"name":"Inner","rect":{"anchors":"stretch"},"children":[
            {"name":"Deep","rect":{"anchors":"stretch"},"components":[{"type":"Image"},{"type":"Button"}]}]}]},
        {"name":"Covered","rect":{"anchors":"center","anchoredPosition":[0,-500],"sizeDelta":[100,100]},
         "components":[{"type":"Image"},{"type":"Button"}]},
        {"name":"Cover","rect":{"anchors":"center","anchoredPosition":[0,-500],"sizeDelta":[200,200]},
         "components":[{"type":"Image"}]}]})");
    // The sorting order of 1000 puts this canvas above the game's, which sets none. Only the test
    // that needs it instantiates it.
    write("AdCanvas", R"({"name":"AdCanvas","rect":{"anchors":"stretch"},
        "components":[{"type":"Canvas","sortingOrder":1000},{"type":"GraphicRaycaster"}],"children":[
        {"name":"Panel","rect":{"anchors":"top","anchoredPosition":[0,-100],"sizeDelta":[200,100]},"children":[
          {"name":"BtnClose","rect":{"anchors":"stretch"},"components":[{"type":"Image"},{"type":"Button"}]}]}]})");
    GameObject* canvas = instantiate(load("Canvas"));
    screen = instantiate(load("UI_Test"), canvas->transform());
    // One frame lets the new objects settle before a script aims at them; the test that adds UI
    // later does the same.
    engine.runFrames(1);
  }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir / (name + ".prefab")) << text;
  }
  std::shared_ptr<Template> load(const std::string& name) { return loadResource<Template>(name); }
  int run(const std::string& text) {
    out.str("");
    return runner.run(splitScript(text, "t.qa"), out);
  }
  // A path that was never clicked gets a new entry of 0, so no listener has to have fired first.
  int clicks(const std::string& path) { return counts[path]; }
  // The node must have a Button. The path is captured by value because the listener outlives this
  // call. A missing node fails the test but returns only from here.
  void listen(const std::string& path) {
    GameObject* go = GameObject::find(path);
    ASSERT_NE(go, nullptr) << path;
    go->getComponent<Button>()->onClick.addListener([this, path] { ++counts[path]; });
  }

  // Declared ahead of the engine, which takes its path as the data root, and therefore destroyed
  // after it.
  test::TempDir dir;
  Engine engine{EngineOptions{dir.path()}};
  ScriptRunner runner{engine};
  std::ostringstream out;
  GameObject* screen = nullptr;
  std::map<std::string, int> counts;
};

TEST_F(PointerTest, TapClicksAndPressClicksOnlyOnRelease) {
  listen("Canvas/UI_Test/Btn");
  listen("Canvas/UI_Test/Panel/Inner/Deep");
  // The "..." stands for the levels between, here Panel and Inner, so the second line reaches
  // Deep.
  EXPECT_EQ(run("tap UI_Test/Btn\ntap UI_Test/.../Deep\n"), 0) << out.str();
  EXPECT_EQ(clicks("Canvas/UI_Test/Btn"), 1);
  EXPECT_EQ(clicks("Canvas/UI_Test/Panel/Inner/Deep"), 1);
  EXPECT_NE(out.str().find("2 passed, 0 failed"), std::string::npos) << out.str();

  // The button stays down after the script has ended, and the click count stays at 1 through the
  // three frames. The release in the next script completes the click and makes it 2.
  EXPECT_EQ(run("press UI_Test/Btn\nframes 3\n"), 0) << out.str();
  EXPECT_EQ(clicks("Canvas/UI_Test/Btn"), 1);
  EXPECT_TRUE(engine.input().mouseButton(0));
  EXPECT_EQ(run("release\n"), 0);
  EXPECT_EQ(clicks("Canvas/UI_Test/Btn"), 2);
}

// Indices start at 0 and count direct children only: #0 is Btn and #2/#0 is Inner. Two of the
// three taps reach Deep by different paths, hence its two clicks.
TEST_F(PointerTest, ChildIndexSegmentsCountEveryChildInOrder) {
  listen("Canvas/UI_Test/Btn");
  listen("Canvas/UI_Test/Panel/Inner/Deep");
  // "Hidden" (#1) counts although it is inactive, so the panel is #2.
  EXPECT_EQ(run("tap UI_Test/#0\ntap UI_Test/#2/#0/Deep\ntap UI_Test/Panel/.../Inner/#0\n"), 0) << out.str();
  EXPECT_EQ(clicks("Canvas/UI_Test/Btn"), 1);
  EXPECT_EQ(clicks("Canvas/UI_Test/Panel/Inner/Deep"), 2);

  // The screen has five children, #0 to #4, so #5 is one past the end. These paths are well
  // formed, so they fail while running with result 1, not at the check with result 2.
  EXPECT_EQ(run("tap UI_Test/#5\ntap UI_Test/#1\ntap UI_Test/Panel/#0/#0/#0\n"), 1);
  const std::string text = out.str();
  for (const char* message : {"t.qa:1: cannot press UI_Test/#5: 'UI_Test' has 5 children, there is no '#5'",
                              "t.qa:2: cannot press UI_Test/#1: 'UI_Test/#1' is hidden",
                              "t.qa:3: cannot press UI_Test/Panel/#0/#0/#0: 'UI_Test/Panel/#0/#0' has 0 "
                              "children, there is no '#0'",
                              "0 passed, 3 failed"})
    EXPECT_NE(text.find(message), std::string::npos) << message << "\n" << text;
}

// What the primary button and the axes read on each frame.
struct PointerLog : Component {
  // One sample per frame. The down flag is true only on the frame where a press begins, which is
  // how the test finds that frame.
  struct Frame {
    bool down;
    float axisX, axisY;
    Vector2 position;
  };
  std::vector<Frame> frames;
  void update() override {
    frames.push_back({Input::getMouseButtonDown(0), Input::getAxis("Mouse X"), Input::getAxis("Mouse Y"),
                      Input::mousePosition()});
  }
};

// The axes report the movement since the last frame. If the pointer jumped to its target on the
// frame of the press, code that reads the axes as a drag would take the jump for a huge one.
TEST_F(PointerTest, ThePointerArrivesAFrameBeforeTheButtonGoesDown) {
  auto* log = GameObject::create("Log")->addComponent<PointerLog>();
  for (const char* script : {"tap UI_Test/Btn\n", "press UI_Test/.../Deep\nrelease\n"}) {
    log->frames.clear();
    EXPECT_EQ(run(script), 0) << out.str();
    // Ends at the size of the list when no press was seen. The two assertions below make both down
    // and down - 1 valid indices.
    std::size_t down = 0;
    while (down < log->frames.size() && !log->frames[down].down) ++down;
    ASSERT_LT(down, log->frames.size()) << script;
    ASSERT_GE(down, 1u) << script;
    const PointerLog::Frame& press = log->frames[down];
    EXPECT_EQ(press.axisX, 0) << script;  // the jump happened the frame before, with the button up
    EXPECT_EQ(press.axisY, 0) << script;
    EXPECT_EQ(press.position, log->frames[down - 1].position) << script;
    // The second script aims at Deep after the first one aimed at Btn, so the pointer has a
    // distance to cover in both runs.
    const PointerLog::Frame& arrival = log->frames[down - 1];
    EXPECT_TRUE(arrival.axisX != 0 || arrival.axisY != 0) << script;  // the pointer did travel
  }
}

TEST_F(PointerTest, ATapOrPressThatReachesNoHandlerFailsTheLine) {
  listen("Canvas/UI_Test/Btn");
  listen("Canvas/UI_Test/Panel/Inner/Deep");
  // The button is still held from the press: the tap's press never happens, nothing is clicked.
  EXPECT_EQ(run("press UI_Test/Btn\ntap UI_Test/.../Deep\npress UI_Test/.../Deep\nrelease\n"
                "tap UI_Test/Cover\n"),
            1);
  const std::string text = out.str();
  for (const char* message :
       {"t.qa:2: the press on UI_Test/.../Deep did not happen: the primary button was already held",
        "t.qa:3: the press on UI_Test/.../Deep did not happen",
        "t.qa:5: cannot press UI_Test/Cover: nothing at its centre takes a press or a click",
        "1 passed, 3 failed"})
    EXPECT_NE(text.find(message), std::string::npos) << message << "\n" << text;
  EXPECT_EQ(clicks("Canvas/UI_Test/Panel/Inner/Deep"), 0);
  // Released over the inner button, the press that began on the other one clicks neither.
  EXPECT_EQ(clicks("Canvas/UI_Test/Btn"), 0);
  EXPECT_FALSE(engine.input().mouseButton(0));
}

TEST_F(PointerTest, HiddenMissingAndCoveredNodesFailTheLine) {
  listen("Canvas/UI_Test/Covered");
  // Each line stops for a different reason: inactive node, missing child, missing root, another
  // graphic on top, and no match at any depth. A failed line does not end the script, so one run
  // collects all five.
  EXPECT_EQ(run("tap UI_Test/Hidden\ntap UI_Test/Nope\ntap UI_Nope/Btn\ntap UI_Test/Covered\ntap "
                "UI_Test/.../Nope\n"),
            1);
  const std::string text = out.str();
  for (const char* message :
       {"t.qa:1: cannot press UI_Test/Hidden: 'UI_Test/Hidden' is hidden",
        "t.qa:2: cannot press UI_Test/Nope: there is no node 'Nope' below 'UI_Test'",
        "t.qa:3: cannot press UI_Nope/Btn: there is no screen or root object 'UI_Nope'",
        "t.qa:4: cannot press UI_Test/Covered: 'UI_Test/Covered' is covered by 'Canvas/UI_Test/Cover'",
        "t.qa:5: cannot press UI_Test/.../Nope: there is no node 'Nope' anywhere below 'UI_Test'",
        "0 passed, 5 failed"})
    EXPECT_NE(text.find(message), std::string::npos) << message << "\n" << text;
  EXPECT_EQ(clicks("Canvas/UI_Test/Covered"), 0);
  // A refused tap must not leave the primary button held.
  EXPECT_FALSE(engine.input().mouseButton(0));
}

TEST_F(PointerTest, OtherRootUiObjectsAndTheirCoverOverScreens) {
  // Instantiated without a parent, this is a second root object, which scripts address by its own
  // name.
  GameObject* ad = instantiate(load("AdCanvas"));
  engine.runFrames(1);
  listen("AdCanvas/Panel/BtnClose");
  EXPECT_EQ(run("tap AdCanvas/.../BtnClose\n"), 0) << out.str();
  EXPECT_EQ(clicks("AdCanvas/Panel/BtnClose"), 1);
  // A full-screen blocker on the SDK canvas covers every game screen.
  GameObject* blocker = GameObject::createWith<RectTransform>("Blocker", ad->transform());
  // Anchors from corner to corner make it span the canvas, and the Image added next gives the
  // pointer something to hit. It needs no handler to cover what lies below.
  blocker->getComponent<RectTransform>()->setAnchors({0, 0}, {1, 1});
  blocker->addComponent("Image");
  engine.runFrames(1);
  EXPECT_EQ(run("tap UI_Test/Btn\n"), 1);
  EXPECT_NE(out.str().find("is covered by 'AdCanvas/Blocker'"), std::string::npos) << out.str();
}

TEST_F(PointerTest, ScreenshotWritesThePicture) {
  std::string file = (dir / "shot.png").string();
  // Some machines cannot draw. Only that one message turns the failure into a skip; a failure with
  // other text still fails the test.
  int code = run("screenshot " + file + "\n");
  if (code != 0 && out.str().find("no picture can be drawn here") != std::string::npos)
    GTEST_SKIP() << out.str();
  EXPECT_EQ(code, 0) << out.str();
  std::ifstream png(file, std::ios::binary);
  // A PNG file starts with the byte 0x89 and then the letters "PNG", so bytes 1 to 3 are compared.
  // The zeroed buffer makes a missing or short file differ instead of comparing uninitialised
  // bytes.
  char signature[4] = {};
  png.read(signature, 4);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

}  // namespace
}  // namespace rr::qa
