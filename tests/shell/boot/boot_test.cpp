// The boot over the shipped start scene and screens: boot order, procedures, the menu after the
// loading bar, the game root, a second boot object, clearing the store.
#include <gtest/gtest.h>

#include "engine/json/json.hpp"
#include "engine/ui/text.hpp"

#include <filesystem>
#include <fstream>

#include "engine/audio/register_audio_types.hpp"
#include "engine/core/component_registry.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/platform/save_directory.hpp"
#include "engine/render/register_render_types.hpp"
#include "engine/ui/register_ui_types.hpp"
#include "screens/register_screens_types.hpp"
#include "sdk/core/orvo_common_config.hpp"
#include "sdk/orvo_utils.hpp"
#include "sdk/register_sdk_types.hpp"
#include "shell/boot/configsstart.hpp"
#include "shell/boot/game_lanch.hpp"
#include "shell/boot/procedures.hpp"
#include "shell/boot/register_boot_types.hpp"
#include "shell/common/common.hpp"
#include "shell/common/my_gamemanager.hpp"
#include "shell/common/shell_state.hpp"
#include "shell/register_shell_types.hpp"
#include "shell/save/game_local_mgr.hpp"
#include "shell/ui/ui_mgr.hpp"
#include "tests/support/temp_dir.hpp"

// Stands in for the playing scene's root controller, which the boot adds by class name.
class TestGameRootCtrl : public rr::Component {
 public:
  // Static, because the engine builds the component and the tests count its awakenings without
  // holding an instance. The count outlives a test, so SetUp puts it back to 0.
  static inline int created = 0;
  bool menuWasShown = false;
  void awake() override {
    ++created;
    // Sampled in awake because only that moment shows the order: true means the menu was already
    // up when the game root came to life.
    menuWasShown = UIMgr::Instance()->IsAvtiveUIctrl("UI_Main");
  }
};

namespace {

namespace fs = std::filesystem;

// Gives the type name of the procedure the machine is in, or "none" when it is in none. The typeid
// is taken of the dereferenced pointer, so it names the concrete procedure rather than
// ProcedureBase.
std::string procedure() {
  rr::fsm::ProcedureBase* p = ProcedureMgr::Instance().currentProcedure();
  return p ? rr::fsm::typeName(typeid(*p)) : "none";
}

class BootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rr::log::setConsoleEnabled(false);
    rr::registerUiTypes();
    rr::registerRenderTypes();
    rr::registerAudioTypes();
    OrvoAdComponent::registerSdkTypes();
    OrvoAdComponent::OrvoUtils::resetState();
    // Set for each test, since the Android test changes the platform and TearDown does not put it
    // back.
    rr::Device::setPlatform(rr::PlatformKind::Editor);
    registerShellTypes();
    registerScreensTypes();
    registerBootTypes();
    rr::ComponentRegistry::instance().add<TestGameRootCtrl>("GameRootCtrl");
    TestGameRootCtrl::created = 0;
    // The shipped data, with an in-game screen and a game root of the test's.
    fs::path shipped = fs::path(RR_SOURCE_DIR) / "data";
    // UGUI is copied because the tests add and remove screens in it; through a link those changes
    // would land in the shipped data. GameRoot.prefab is left out so that the write below makes a
    // new file instead of writing through a link to the shipped one. The rest is only read and can
    // be linked.
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
      fs::path name = entry.path().filename();
      if (name == "UGUI")
        fs::copy(entry.path(), data / name, fs::copy_options::recursive);
      else if (name != "GameRoot.prefab")
        fs::create_directory_symlink(entry.path(), data / name);
    }
    write("UGUI/UI_Prefabs/UI_Game.prefab", R"({"name":"UI_Game","rect":{"anchors":"stretch"}})");
    write("GameRoot.prefab", R"({"name":"GameRoot"})");
    rr::setSaveDirectory(save.path());
    ResetShellState();
  }
  void TearDown() override {
    // The engine goes first, so the scene is gone before the SDK, the store and the shell state it
    // uses are reset. The temporary folders are members and are removed only after this, once the
    // store is closed.
    engine.reset();
    OrvoAdComponent::OrvoUtils::resetState();
    rr::PreferenceStore::closeShared();
    ResetShellState();
  }
  void write(const std::string& path, const std::string& text) { std::ofstream(data / path) << text; }
  // Kept out of SetUp so that a test can first choose the platform, remove a screen or fill the
  // store; those have to be in place before the start scene loads.
  void boot() {
    engine = std::make_unique<rr::Engine>(rr::EngineOptions{data.path()});
    engine->loadStartScene();
  }
  // Frames until the menu procedure, at most `limit`.
  int framesToMenu(int limit = 400) {
    // The procedure is looked at after each frame, so the result is the number of frames run,
    // counted from 1. If the limit passes without the menu the result is -1, which is why callers
    // that only need the menu assert a value above 0.
    for (int i = 1; i <= limit; ++i) {
      engine->runFrames(1);
      if (procedure() == "Procedure_Meun") return i;
    }
    return -1;
  }
  rr::test::TempDir data, save;
  std::unique_ptr<rr::Engine> engine;
};

TEST_F(BootTest, BootCreatesTheManagersBelowItselfAndStartsTheLaunch) {
  boot();
  GameLanch* lanch = GameLanch::GetInstance();
  ASSERT_EQ(rr::GameObject::find("GameLanch"), lanch->gameObject());
  EXPECT_TRUE(lanch->gameObject()->isPersistent());
  std::vector<std::string> children;
  for (rr::Transform* child : lanch->transform()->children()) children.push_back(child->gameObject()->name());
  // Comparing vectors checks the order of the children as well as their names, so creating the
  // managers in another order fails here too.
  EXPECT_EQ(children, (std::vector<std::string>{"ResMgr", "SoundMgr", "EventMgr", "UIMgr", "LocalizationMgr",
                                                "ABPageMgr"}));
  EXPECT_EQ(UIMgr::Instance()->canvas.get(), rr::GameObject::find("Canvas"));
  EXPECT_FALSE(rr::Input::multiTouchEnabled());
  // The SDK was started: its object is kept and renamed.
  rr::GameObject* sdk = rr::GameObject::find("OrvoUtilsPar_Instance");
  ASSERT_NE(sdk, nullptr);
  EXPECT_TRUE(sdk->isPersistent());
  EXPECT_NE(OrvoAdComponent::OrvoUtils::instance.get(), nullptr);
  // No frame has run yet: loading the scene alone leaves the machine in the launch procedure, and
  // the first frame moves it on to the preload.
  EXPECT_EQ(procedure(), "Procedure_Launch");
  engine->runFrames(1);
  EXPECT_EQ(procedure(), "Procedure_PreLoad");
  EXPECT_TRUE(UIMgr::Instance()->IsAvtiveUIctrl("UI_Loading"));
}

TEST_F(BootTest, TheLoadingScreenShowsThePublishersTextsOfTheShippedConfiguration) {
  boot();
  // The first frame brings up the loading screen; the others leave its components time to fill in
  // the texts.
  engine->runFrames(3);
  auto* loading = UIMgr::Instance()->GetViewByName("UI_Loading");
  rr::Transform* publisher = loading->transform()->find("Publisher");
  ASSERT_NE(publisher, nullptr);
  ASSERT_NE(publisher->gameObject()->getComponent<configsstart>(), nullptr);
  const auto& other = OrvoAdComponent::OrvoUtils::config->otherConfig;
  ASSERT_FALSE(other.game_code.empty());  // the shipped configuration fills both
  ASSERT_FALSE(other.game_author.empty());
  EXPECT_EQ(publisher->find("GameCode")->gameObject()->getComponent<rr::Text>()->text(), other.game_code);
  EXPECT_EQ(publisher->find("GameAuthor")->gameObject()->getComponent<rr::Text>()->text(), other.game_author);
  EXPECT_FALSE(publisher->find("Logo")->gameObject()->activeSelf());
}

TEST_F(BootTest, OnAndroidTheLoadingScreenShowsThePublishersTextsOfTheShippedAndroidConfiguration) {
  // Has to come before the boot, because the SDK is started, and its configuration with it, while
  // the start scene loads.
  rr::Device::setPlatform(rr::PlatformKind::Android);
  boot();
  engine->runFrames(3);
  // The expected texts are read from the Android file itself. Comparing with OrvoUtils::config, as
  // the test above does, would pass whichever platform's configuration had been loaded.
  std::ifstream file(fs::path(RR_SOURCE_DIR) / "data" / "OrvoConfig" / "android_configs.json");
  rr::Json shipped = rr::Json::parse(file);
  ASSERT_TRUE(shipped.contains("game_code") && shipped.contains("game_author"));
  rr::Transform* publisher = UIMgr::Instance()->GetViewByName("UI_Loading")->transform()->find("Publisher");
  ASSERT_NE(publisher, nullptr);
  EXPECT_EQ(publisher->find("GameCode")->gameObject()->getComponent<rr::Text>()->text(),
            shipped["game_code"].get<std::string>());
  EXPECT_EQ(publisher->find("GameAuthor")->gameObject()->getComponent<rr::Text>()->text(),
            shipped["game_author"].get<std::string>());
}

TEST_F(BootTest, TheMenuComesOnceTheBarIsFullAndTheGameRootBehindIt) {
  boot();
  int frames = framesToMenu();
  // One frame of launch, then the bar's 120 frames of 1/60 s, then the frame that notices it is full.
  EXPECT_GE(frames, 121);
  EXPECT_LE(frames, 123);
  EXPECT_TRUE(UIMgr::Instance()->IsAvtiveUIctrl("UI_Main"));
  EXPECT_FALSE(UIMgr::Instance()->uiDic.count("UI_Loading"));
  // The loading screen has already left uiDic; its object and the game root are checked one frame
  // later.
  engine->runFrames(1);
  EXPECT_EQ(rr::GameObject::find("Canvas/UI_Loading"), nullptr);
  EXPECT_EQ(TestGameRootCtrl::created, 1);
  auto* root = rr::GameObject::find("GameRoot")->getComponent<TestGameRootCtrl>();
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->menuWasShown);
  // Long enough to show that staying in the menu procedure does not add a second game root.
  engine->runFrames(200);
  EXPECT_EQ(TestGameRootCtrl::created, 1);
  EXPECT_EQ(procedure(), "Procedure_Meun");
}

TEST_F(BootTest, ThePlayingProcedureClearsTheScreensAndIsEnteredAgainAtEachStart) {
  boot();
  ASSERT_GT(framesToMenu(), 0);
  UIMgr::Instance()->ShowUIView("UI_Loading");  // any screen open on top of the menu
  ProcedureMgr::Instance().changeProcedure<Procedure_MainGame>();
  EXPECT_EQ(procedure(), "Procedure_MainGame");
  // Exactly one entry means that both the menu and the loading screen opened on top of it were
  // taken down, leaving the in-game screen alone.
  EXPECT_EQ(UIMgr::Instance()->uiDic.size(), 1u);
  UI_ctrl* first = UIMgr::Instance()->GetViewByName("UI_Game");
  engine->runFrames(1);
  // A screen that returns to the menu shows it itself; the next start leaves and enters again.
  UIMgr::Instance()->RemoveAllViews();
  UIMgr::Instance()->ShowUIView("UI_Main");
  ProcedureMgr::Instance().changeProcedure<Procedure_MainGame>();
  engine->runFrames(1);
  EXPECT_FALSE(UIMgr::Instance()->IsAvtiveUIctrl("UI_Main"));
  EXPECT_TRUE(UIMgr::Instance()->IsAvtiveUIctrl("UI_Game"));
  // A different pointer shows that the screen was built anew. The old one is only compared, not
  // dereferenced, since its view has been removed.
  EXPECT_NE(UIMgr::Instance()->GetViewByName("UI_Game"), first);
}

TEST_F(BootTest, TimeScaleZeroKeepsTheLoadingScreen) {
  boot();
  engine->runFrames(1);
  rr::Time::setTimeScale(0);
  // Five times the 120 frames the bar needs at normal speed, so only the stopped time can be
  // holding it back.
  engine->runFrames(600);
  EXPECT_EQ(procedure(), "Procedure_PreLoad");
  rr::Time::setTimeScale(1);
  EXPECT_GT(framesToMenu(), 0);
}

TEST_F(BootTest, AMissingLoadingScreenIsNamedAndThePreLoadStays) {
  // Done before the boot, and on the test's own copy of UGUI, so the shipped screen stays where it
  // is.
  fs::remove(data / "UGUI/UI_Prefabs/UI_Loading.prefab");
  rr::log::Capture log;
  boot();
  engine->runFrames(300);
  EXPECT_EQ(procedure(), "Procedure_PreLoad");
  // Counted after 300 frames: the missing screen is reported once, not again for every frame spent
  // waiting in the preload.
  EXPECT_EQ(log.count("screen template 'UGUI/UI_Prefabs/UI_Loading' not found"), 1u);
}

TEST_F(BootTest, LoadingTheStartSceneAgainKeepsTheFirstBootAndSdkObject) {
  boot();
  ASSERT_GT(framesToMenu(), 0);
  GameLanch* first = GameLanch::GetInstance();
  // The scene brings its own boot object and SDK object again while the persistent ones from the
  // first load are still there; the new ones have to give way.
  engine->reloadStartScene();
  engine->runFrames(2);
  EXPECT_EQ(GameLanch::GetInstance(), first);
  EXPECT_EQ(engine->scene().findObjectsOfType<GameLanch>().size(), 1u);
  EXPECT_EQ(procedure(), "Procedure_Meun");  // the machine was not started again
  // The SDK object carries this name until it is started and renamed, so finding none shows that
  // the second copy is gone.
  EXPECT_EQ(rr::GameObject::find("OrvoUtilsPar"), nullptr);
  EXPECT_NE(rr::GameObject::find("OrvoUtilsPar_Instance"), nullptr);
  // Still the six managers of the first boot; a second run of the boot on the kept object would
  // have added to them.
  EXPECT_EQ(first->transform()->childCount(), 6);
}

TEST_F(BootTest, ClearGameDataEmptiesTheStoreBeforeTheSaveIsLoaded) {
  rr::PreferenceStore::shared().setString("_SaveKey", R"({"Coin":77})");
  // A key that has nothing to do with the save, to show that the whole store is emptied and not
  // just the record.
  rr::PreferenceStore::shared().setInt("other", 3);
  rr::PreferenceStore::shared().save();
  MyGamemanager::isClearGameData = true;
  boot();
  EXPECT_FALSE(rr::PreferenceStore::shared().hasKey("other"));
  // Had the record been loaded before the clearing, the 77 coins would still be in memory here.
  EXPECT_EQ(GameLocalMgr::Instance().Coin(), 0);
}

TEST_F(BootTest, AStoredSaveIsLoadedAtBoot) {
  rr::PreferenceStore::shared().setString("_SaveKey", R"({"Coin":77,"OutLevel":4})");
  rr::PreferenceStore::shared().save();
  boot();
  EXPECT_EQ(GameLocalMgr::Instance().Coin(), 77);
  EXPECT_EQ(GameLocalMgr::Instance().OutLevel(), 4);
}

}  // namespace
