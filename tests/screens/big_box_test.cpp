// The big chest screen over its shipped template: the meter counts up from the stored value by 20 at
// start-up and by 50 a press, opens the chest once at 100, flies coins that pay nothing and returns to
// the menu; the glow turns with scaled time.
#include <gtest/gtest.h>

#include "screens/ui_big_box_ctrl.hpp"
#include "tests/screens/screen_test_support.hpp"

namespace {

using namespace screens_test;

class BigBoxTest : public ScreenTest {
 protected:
  UI_BigBox_Ctrl* open() {
    auto* box = show<UI_BigBox_Ctrl>("UI_BigBox");
    engine.runFrames(1);
    return box;
  }
  static bool shown(rr::Component* c) { return c->gameObject()->activeSelf(); }
};

TEST_F(BigBoxTest, TheMeterCountsUpAndOpensOnceAtAHundredPayingNothing) {
  save().Coin = 300;
  save().Key = 2;
  auto* box = open();
  EXPECT_EQ(box->Root_Key->transform()->child(1)->gameObject()->getComponent<rr::UiImage>()->sprite()->name(),
            "UGUI/UI_Images/Public/icon_key_on");
  EXPECT_EQ(box->Root_Key->transform()->child(2)->gameObject()->getComponent<rr::UiImage>()->sprite()->name(),
            "UGUI/UI_Images/Public/icon_key_off");
  EXPECT_FALSE(box->Root_GetAward->activeSelf());
  seconds(0.6);
  EXPECT_EQ(box->Text_Value->text(), "20%");
  EXPECT_NEAR(box->MaskRoot->fillAmount(), 0.2f, 1e-4f);
  box->Btn_VideoGet->press();
  seconds(0.6);
  EXPECT_EQ(box->Text_Value->text(), "70%");
  EXPECT_FALSE(box->opened());
  box->Btn_VideoGet->press();
  box->Btn_VideoGet->press();  // beyond 100: the meter stops there and the chest opens once
  seconds(1.2);
  EXPECT_TRUE(box->opened());
  EXPECT_FALSE(shown(box->Btn_VideoGet.get()));
  EXPECT_FALSE(shown(box->Btn_Close.get()));
  EXPECT_FALSE(shown(box->Text_Value.get()));
  seconds(2);
  EXPECT_TRUE(box->Root_GetAward->activeSelf());
  EXPECT_FALSE(box->BoxRoot->activeSelf());
  EXPECT_TRUE(isOpen("UI_CoinTween"));
  seconds(2.5);
  EXPECT_FALSE(isOpen("UI_BigBox"));
  EXPECT_TRUE(isOpen("UI_Main"));
  EXPECT_EQ(save().Coin, 300);
  EXPECT_EQ(save().BigBoxValue, 0);
}

TEST_F(BigBoxTest, TheMeterGoesOnFromTheStoredValueAndTheGlowTurns) {
  save().BigBoxValue = 40;
  auto* box = open();
  EXPECT_GE(box->MaskRoot->fillAmount(), 0.4f);
  EXPECT_LE(box->MaskRoot->fillAmount(), 0.42f);
  float before = box->Light->transform()->localEulerAngles().z;
  seconds(1);
  EXPECT_EQ(box->Text_Value->text(), "60%") << "up from the stored value, never back";
  float turned = box->Light->transform()->localEulerAngles().z - before;
  EXPECT_NEAR(turned, UI_BigBox_Ctrl::kLightDegreesPerSecond, 1);
}

TEST_F(BigBoxTest, CloseReturnsToTheMenu) {
  auto* box = open();
  box->Btn_Close->press();
  engine.runFrames(1);
  EXPECT_FALSE(isOpen("UI_BigBox"));
  EXPECT_TRUE(isOpen("UI_Main"));
}

}  // namespace
