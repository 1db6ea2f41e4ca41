// Templates: building, field reading, references, nesting, independence of instances, errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/assets/template.hpp"
#include "engine/core/component_registry.hpp"
#include "engine/core/engine.hpp"
#include "engine/json/json.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "tests/support/temp_dir.hpp"

namespace rr {
namespace {

// Checks templates from JSON text on disk to live objects: a test writes .prefab files into a
// temporary folder, loads them through the engine's resources and instantiates them. Spinner and
// FastSpinner are sample components whose describeFields tie JSON keys to members, and the fixture
// registers them by name so that the loader can make them. The tests then compare the built tree,
// its references and its active parts with the text. Malformed templates must raise a
// TemplateError and leave the scene empty, while a missing text asset is only listed and logged.
enum class Mode { Idle = 0, Spin = 1 };

// Has a member for each kind of value the tests read from JSON: numbers, text, vector, colour,
// enum, list, references to an object and to a component, and an asset.
class Spinner : public Component {
 public:
  float speed = 1;
  int count = 0;
  std::string label;
  Vector3 axis{0, 1, 0};
  Color tint;
  Mode mode = Mode::Idle;
  std::vector<int> steps;
  Ref<GameObject> target;
  Ref<Spinner> partner;
  std::shared_ptr<TextAsset> notes;
  // Not listed in describeFields, so a template cannot set it; only the awake hook does.
  bool awoke = false;
  void awake() override { awoke = true; }

  // The strings are the keys a template must use. A key that is not listed is an error and not
  // skipped, as the UnknownField case shows with "sped".
  static void describeFields(FieldList<Spinner>& f) {
    f.add("speed", &Spinner::speed)
        .add("count", &Spinner::count)
        .add("label", &Spinner::label)
        .add("axis", &Spinner::axis)
        .add("tint", &Spinner::tint)
        .add("mode", &Spinner::mode)
        .add("steps", &Spinner::steps)
        .add("target", &Spinner::target)
        .add("partner", &Spinner::partner)
        .add("notes", &Spinner::notes);
  }
};

class FastSpinner : public Spinner {
 public:
  float boost = 2;
  static void describeFields(FieldList<FastSpinner>& f) {
    // Without inherit, the keys of Spinner would be unknown here, and the "speed" and "partner"
    // that kBoard gives its FastSpinner would be refused.
    f.inherit<Spinner>().add("boost", &FastSpinner::boost);
  }
};

class TemplateTest : public ::testing::Test {
 protected:
  // Runs before each test, so the same names are registered again and again in the one shared
  // registry.
  void SetUp() override {
    log::setConsoleEnabled(false);
    ComponentRegistry::instance().add<Spinner>("Spinner");
    ComponentRegistry::instance().add<FastSpinner>("FastSpinner");
    std::filesystem::create_directories(root / "Prefabs");
  }
  // Takes the path as a resource path, without extension, and adds .prefab itself; load is then
  // called with the same string.
  void write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories((root / path).parent_path());
    std::ofstream(root / (path + ".prefab")) << text;
  }

  // The order of these three members matters: root is read from dir and the engine is built from
  // root. Destruction runs the other way, so the engine is gone before its folder is.
  test::TempDir dir;
  std::filesystem::path root = dir.path();
  Engine engine{EngineOptions{root}};
};

// Reference paths start at the template's root: "Arm/Hand" is an object, "Arm" stands for the
// Spinner on that object, and the empty path is the root itself. Arm is inactive, which lets the
// tests check that hooks wait and that visits skip it.
const char* kBoard = R"({
  "name": "Board", "tag": "Player", "layer": 3,
  "transform": { "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2] },
  "components": [
    { "type": "Spinner", "speed": 4.5, "count": 7, "label": "中文 label", "axis": [1, 0, 0],
      "tint": "#FF000080", "mode": 1, "steps": [1, 2, 3], "target": "Arm/Hand", "partner": "Arm" }
  ],
  "children": [
    { "name": "Arm", "active": false,
      "components": [ { "type": "FastSpinner", "boost": 9, "speed": 2, "partner": "" } ],
      "children": [ { "name": "Hand" } ] }
  ]
})";

TEST_F(TemplateTest, BuildsTheTreeWithFieldsAndReferences) {
  write("Prefabs/Board", kBoard);
  auto t = engine.resources().load<Template>("Prefabs/Board");
  ASSERT_TRUE(t);
  GameObject* board = instantiate(t);
  EXPECT_EQ(board->name(), "Board");
  EXPECT_EQ(board->tag(), "Player");
  EXPECT_EQ(board->layer(), 3);
  // Compared with a tolerance because the angle is turned into a rotation and read back.
  EXPECT_NEAR(board->transform()->eulerAngles().y, 90, 1e-3);
  EXPECT_FLOAT_EQ(board->transform()->localScale().x, 2);
  auto* s = board->getComponent<Spinner>();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->awoke);
  EXPECT_FLOAT_EQ(s->speed, 4.5f);
  EXPECT_EQ(s->count, 7);
  EXPECT_EQ(s->label, "中文 label");
  EXPECT_EQ(s->mode, Mode::Spin);
  EXPECT_EQ(s->steps, (std::vector<int>{1, 2, 3}));
  // The last two hex digits of #FF000080 are the alpha: 0x80 is 128, so about 0.502.
  EXPECT_NEAR(s->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(s->target.get(), board->transform()->find("Arm/Hand")->gameObject());
  GameObject* arm = board->transform()->find("Arm")->gameObject();
  auto* fast = arm->getComponent<FastSpinner>();
  // The member is a Ref to Spinner, yet it must find the FastSpinner on Arm: the lookup accepts
  // derived classes.
  EXPECT_EQ(s->partner.get(), fast);
  EXPECT_EQ(fast->partner.get(), s);  // "" is the template's root; FastSpinner is a Spinner
  EXPECT_FLOAT_EQ(fast->boost, 9);
  EXPECT_FLOAT_EQ(fast->speed, 2);
  EXPECT_FALSE(fast->awoke);  // inactive part: no hooks until activated
  arm->setActive(true);
  EXPECT_TRUE(fast->awoke);
}

TEST_F(TemplateTest, InstancesAreIndependentOfEachOtherAndOfTheTemplate) {
  write("Prefabs/Board", kBoard);
  auto t = engine.resources().load<Template>("Prefabs/Board");
  GameObject* a = instantiate(t);
  // Both changes are made before the second instance is built. If instances shared data with the
  // template, b would read 100 as its speed and have no child called Arm.
  a->getComponent<Spinner>()->speed = 100;
  a->transform()->find("Arm")->gameObject()->setName("Changed");
  GameObject* b = instantiate(t);
  EXPECT_FLOAT_EQ(b->getComponent<Spinner>()->speed, 4.5f);
  ASSERT_NE(b->transform()->find("Arm"), nullptr);
  // References point inside their own instance.
  EXPECT_EQ(b->getComponent<Spinner>()->target.get(), b->transform()->find("Arm/Hand")->gameObject());
}

// The outer node's keys win over those of the nested template, and what it leaves out is kept: the
// first child becomes Left at x = -5, the second is still called Board.
TEST_F(TemplateTest, NestedTemplatesWithOverrides) {
  write("Prefabs/Board", kBoard);
  write("Prefabs/Table", R"({ "name": "Table", "children": [
      { "template": "Prefabs/Board", "name": "Left", "transform": { "position": [-5, 0, 0] } },
      { "template": "Prefabs/Board" } ] })");
  GameObject* table = instantiate(engine.resources().load<Template>("Prefabs/Table"));
  ASSERT_EQ(table->transform()->childCount(), 2);
  Transform* left = table->transform()->child(0);
  EXPECT_EQ(left->name(), "Left");
  EXPECT_FLOAT_EQ(left->localPosition().x, -5);
  EXPECT_EQ(table->transform()->child(1)->name(), "Board");
  auto* s = left->gameObject()->getComponent<Spinner>();
  // Paths written in Board are resolved from the nested root, not from Table, where "Arm/Hand"
  // would lead nowhere.
  EXPECT_EQ(s->target.get(), left->find("Arm/Hand")->gameObject());
}

// Visiting the template and walking a built instance must give the same objects in the same order.
// The nodes cover a nested template as it is, one switched off from outside, one that is off by
// itself, and one that is off but switched on from outside.
TEST_F(TemplateTest, TheObjectsVisitedWithoutBuildingAreThoseAnInstanceHasActive) {
  write("Prefabs/Board", kBoard);
  write("Prefabs/Off",
        R"({ "name": "Off", "active": false, "components": [ { "type": "Spinner", "speed": 7 } ] })");
  write("Prefabs/Table", R"({ "name": "Table", "children": [
      { "template": "Prefabs/Board" },
      { "template": "Prefabs/Board", "active": false },
      { "template": "Prefabs/Off" },
      { "template": "Prefabs/Off", "name": "On", "active": true },
      { "name": "Plain", "components": [ { "type": "FastSpinner" } ] } ] })");
  auto t = engine.resources().load<Template>("Prefabs/Table");
  std::vector<std::string> visited;
  forEachActiveObject(*t, [&](const TemplateObject& o) {
    // This is the JSON value as written, or null when the template does not mention the field;
    // defaults of the C++ class do not show here.
    const Json* speed = o.field("Spinner", "speed");
    // has goes by the class name in the file, so Plain with its FastSpinner does not count as
    // having a Spinner and gives "fast -", not "fast unset".
    visited.push_back(std::string(o.has("FastSpinner") ? "fast " : "") +
                      (speed ? speed->dump() : std::string(o.has("Spinner") ? "unset" : "-")));
  });
  // Table, Board (its Arm is off), Off switched on by its outer node, Plain (no Spinner field written).
  EXPECT_EQ(visited, (std::vector<std::string>{"-", "4.5", "7", "fast -"}));
  std::vector<std::string> awake;
  GameObject* table = instantiate(t);
  // A std::function so that the lambda can call itself. It notes a parent before its children, the
  // order the visit has to match.
  std::function<void(Transform*)> walk = [&](Transform* at) {
    // Leaving here skips the whole subtree, which is right because nothing below an inactive
    // object is active in the hierarchy.
    if (!at->gameObject()->activeInHierarchy()) return;
    auto* s = at->gameObject()->getComponent<Spinner>();
    // FastSpinner is tested before the speed is printed: getComponent finds it as a Spinner too,
    // and the default speed would be shown where the visit found none written.
    awake.push_back(!s ? "-" : dynamic_cast<FastSpinner*>(s) ? "fast -" : format("{}", s->speed));
    for (Transform* child : at->children()) walk(child);
  };
  walk(table->transform());
  EXPECT_EQ(awake, visited);
}

TEST_F(TemplateTest, AddComponentByRegisteredName) {
  GameObject* go = GameObject::create("x");
  Component* c = go->addComponent("Spinner");
  ASSERT_NE(dynamic_cast<Spinner*>(c), nullptr);
  EXPECT_EQ(c->typeName(), "Spinner");
  // An unregistered name throws and does not return null, so callers need not test the result.
  EXPECT_THROW(go->addComponent("NoSuchThing"), std::invalid_argument);
}

struct BadCase {
  const char* name;
  const char* text;
  const char* expected;  // fragment of the message
};

// Takes the folder, engine and registered classes from TemplateTest and adds the parameter, so
// every bad case starts with an empty scene.
class TemplateErrors : public TemplateTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(TemplateErrors, NameTheFileTheObjectAndTheProblem) {
  write("Prefabs/Bad", GetParam().text);
  // Loading and building share one try block, so a case passes whichever of the two steps finds
  // the problem. An exception of another type is not caught here and fails the test.
  try {
    auto t = engine.resources().load<Template>("Prefabs/Bad");
    instantiate(t);
    // FAIL also returns from the test, so the scene check below is made only after an error was
    // caught.
    FAIL() << "no error";
  } catch (const TemplateError& e) {
    std::string msg = e.what();
    EXPECT_NE(msg.find("Prefabs/Bad"), std::string::npos) << msg;
    EXPECT_NE(msg.find(GetParam().expected), std::string::npos) << msg;
  }
  EXPECT_EQ(engine.scene().objectCount(), 0u);  // nothing half-built is left behind
}

// Each expected text is a fragment, and most name the object by its path from the root, such as
// R/C. List items count from zero: in [1,"x"] the bad one is item 1. The lambda at the end makes
// the first string part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateErrors,
    ::testing::Values(
        BadCase{"NotJson", "{ \"name\": ", "not valid JSON"},
        BadCase{"UnknownComponent",
                R"({"name":"R","children":[{"name":"C","components":[{"type":"Nope"}]}]})",
                "object 'R/C': unknown component class 'Nope'"},
        BadCase{"UnknownField", R"({"name":"R","components":[{"type":"Spinner","sped":1}]})",
                "object 'R': Spinner.sped: unknown field"},
        BadCase{"WrongType", R"({"name":"R","components":[{"type":"Spinner","count":"seven"}]})",
                "Spinner.count: expected an integer, got a string"},
        BadCase{"BadVector", R"({"name":"R","components":[{"type":"Spinner","axis":[1,2]}]})",
                "Spinner.axis: expected [x, y, z]"},
        BadCase{"BadListItem", R"({"name":"R","components":[{"type":"Spinner","steps":[1,"x"]}]})",
                "Spinner.steps: item 1: expected an integer"},
        BadCase{"UnknownKey", R"({"name":"R","colour":1})", "unknown key 'colour'"},
        BadCase{"BadTransform", R"({"name":"R","transform":{"pos":[0,0,0]}})",
                "unknown transform field 'pos'"},
        BadCase{
            "MissingReference",
            R"({"name":"R","children":[{"name":"C","components":[{"type":"Spinner","target":"Nowhere"}]}]})",
            "object 'R/C' Spinner.target: no object at 'Nowhere'"},
        BadCase{"WrongReferenceKind", R"({"name":"R","children":[{"name":"C"}],
                 "components":[{"type":"Spinner","partner":"C"}]})",
                "no component of the referenced kind"},
        BadCase{"MissingNested", R"({"name":"R","children":[{"template":"Prefabs/Gone"}]})",
                "nested template 'Prefabs/Gone' not found"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TemplateTest, AssetMembersNamingMissingResourcesAreListedAndLogged) {
  std::filesystem::create_directories(root / "Texts");
  std::ofstream(root / "Texts/Here.txt") << "hello";
  write("Prefabs/Notes", R"({"name": "Notes", "children": [
    {"name": "A", "components": [{"type": "Spinner", "notes": "Texts/Here"}]},
    {"name": "B", "components": [{"type": "Spinner", "notes": "Texts/Gone"}]}]})");
  // Must be in place before the load, since the missing asset is reported then and not when an
  // instance is built.
  log::Capture capture;
  auto t = loadResource<Template>("Prefabs/Notes");
  ASSERT_TRUE(t);
  // A missing asset does not stop the load: the template is usable and keeps the list, with one
  // entry here because Texts/Here was found.
  ASSERT_EQ(t->missingAssets().size(), 1u);
  EXPECT_EQ(t->missingAssets()[0], "object 'Notes/B': Spinner.notes: asset 'Texts/Gone' not found");
  EXPECT_TRUE(
      capture.contains("Prefabs/Notes: object 'Notes/B': Spinner.notes: asset 'Texts/Gone' not found"));
  GameObject* go = instantiate(t);
  EXPECT_EQ(go->transform()->find("A")->gameObject()->getComponent<Spinner>()->notes->text, "hello");
  // The member just stays null, so code that uses such a field has to check it. A missing nested
  // template is an error instead.
  EXPECT_EQ(go->transform()->find("B")->gameObject()->getComponent<Spinner>()->notes, nullptr);
}

TEST_F(TemplateTest, MissingResourceIsNullAndUnsafePathsAreRefused) {
  EXPECT_EQ(engine.resources().load<Template>("Prefabs/Nothing"), nullptr);
  // A path that climbs out of the root gives the same null as a missing asset, not an exception.
  EXPECT_EQ(engine.resources().load<TextAsset>("../etc/passwd"), nullptr);
  EXPECT_FALSE(Resources::isSafePath("/etc/passwd"));
  EXPECT_FALSE(Resources::isSafePath("a/../../b"));
  // An empty part between two slashes is refused as well, not folded into one slash.
  EXPECT_FALSE(Resources::isSafePath("a//b"));
  EXPECT_TRUE(Resources::isSafePath("UGUI/UI_Prefabs/UI_Main"));
  // load returns null for a missing template, so instantiate has to meet a null pointer; it
  // reports it as a TemplateError.
  EXPECT_THROW(instantiate(std::shared_ptr<Template>()), TemplateError);
}

TEST_F(TemplateTest, StartSceneRootsAndReloadKeepsPersistentObjects) {
  write("Scenes/Start", R"({"name":"Start","children":[{"name":"Boot"},{"name":"Level"}]})");
  EngineOptions options{root};
  // A second engine beside the fixture's own. While it lives, GameObject::find and the other
  // global calls work on its scene.
  Engine own(options);
  own.loadStartScene();
  // The children of the start template become the roots; the node named Start does not count as
  // one.
  ASSERT_EQ(own.scene().roots().size(), 2u);
  GameObject* boot = GameObject::find("Boot");
  ASSERT_NE(boot, nullptr);
  dontDestroyOnLoad(boot);
  // A Ref turns false once its object is destroyed, so it can be tested after the reload, where a
  // plain pointer would dangle.
  Ref<GameObject> level(GameObject::find("Level"));
  own.reloadStartScene();
  // The checks come after a full frame, so work put off until a frame runs is done by then.
  own.runFrames(1);
  EXPECT_FALSE(level);
  // Two objects are called Boot by now, and find must give the kept one, not the copy the reload
  // made.
  EXPECT_EQ(GameObject::find("Boot"), boot);
  EXPECT_EQ(own.scene().roots().size(), 3u);  // the kept Boot, and the scene's Boot and Level again
}

}  // namespace
}  // namespace rr
