// A screen's payment stops its own tweens only: another screen's running tween (a coin flight, a
// count-up) goes on through the top-up, skin-trial coin video, win screen and wheel payments.
#include <gtest/gtest.h>

#include <functional>

#include "screens/ui_add_coin_ctrl.hpp"
#include "screens/ui_game_win_ctrl.hpp"
#include "screens/ui_skin_trial_ctrl.hpp"
#include "screens/ui_turntable_ctrl.hpp"
#include "tests/screens/screen_test_support.hpp"

namespace {

using namespace screens_test;

class PaymentTweensTest : public ScreenTest {};

TEST_F(PaymentTweensTest, APaymentLeavesAnotherScreensTweenRunning) {
  struct Case {
    const char* screen;
    std::function<void(UI_ctrl*)> pay;
  } cases[] = {
      {"UI_AddCoin", [](UI_ctrl* s) { dynamic_cast<UI_AddCoin_Ctrl*>(s)->Btn_videoGet->press(); }},
      {"UI_SkinTrial", [](UI_ctrl* s) { dynamic_cast<UI_SkinTrial_Ctrl*>(s)->Btn_addCoin->press(); }},
      {"UI_GameWin", [](UI_ctrl* s) { dynamic_cast<UI_GameWin_Ctrl*>(s)->Btn_Close->press(); }},
      {"UI_Turntable", [](UI_ctrl* s) { dynamic_cast<UI_Turntable_Ctrl*>(s)->Btn_start->press(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    save().Coin = 100;
    save().ballLockArr = "True,False,False,False,False,False,False,False,True,False,False,False,False";
    save().skyBoxLockArr = "True,False,False,False,True,False,False";
    float other = 0;
    rr::Tween elsewhere = rr::tween::value<float>(0, 1, 60, [&other](const float& v) { other = v; });
    UI_ctrl* screen = UIMgr::Instance()->ShowUIView(c.screen);
    engine.runFrames(1);
    c.pay(screen);
    seconds(9);  // a wheel's turn and every flight have landed and been paid
    EXPECT_GT(save().Coin, 100);
    EXPECT_EQ(stored().Coin, save().Coin);
    EXPECT_TRUE(elsewhere.isActive());
    float before = other;
    seconds(0.5);
    EXPECT_GT(other, before);
    elsewhere.kill();
    UIMgr::Instance()->RemoveAllViews();
    engine.runFrames(1);
  }
}

}  // namespace
