#!/bin/sh
# Writes docs/screenshots/screen_<name>_<language>.png: the loading screen, menu, coin top-up, HUD, pause,
# win and lose screens in Chinese and English at 540x960, the menu and win screen at 1080x1920 and the
# loading screen, menu and win screen in a landscape window; the settings, shop and skin-trial screens in
# both languages at both sizes. The game runs in an offscreen window; the win comes from the bus as the
# ball's run sends it, the loss from the bot rolling the last ball off the course (so that no ball stands
# under the lose screen).
# Usage: take_screen_shots.sh [path/to/railroller] [shop|chests|ads|pages|panels]   ("ads": only the
# simulated banner and interstitial over play, portrait and landscape; "pages": only the SDK's chest and
# more-games pop-ups over the menu, portrait and landscape; "panels": only the SDK's sidebar and
# desktop-shortcut panels over the menu, portrait and landscape; "shop": only the settings, shop and
# skin-trial screens; "chests": only the chest screen (closed, mid-set, done) and the lucky wheel (idle,
# after a spin), in both languages at 540x960 and in English in a landscape window)
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
game=${1:-$here/build/app/railroller}
only=${2:-}
out=$here/docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shoot() {  # language tag, file suffix, screen size, script
  rm -rf "$work/save"
  # Consent was given on an earlier run: the consent panel has screenshots of its own.
  printf 'store st_key_privacy_panel 1\n%s\n' "$4" > "$work/shot.qa"
  SDL_VIDEODRIVER=offscreen "$game" --script "$work/shot.qa" --save-dir "$work/save" --data "$here/data" \
    --language "$1" --screen "$3" > "$work/log.txt" 2>&1 || { tail -n 20 "$work/log.txt"; exit 1; }
}

# The settings, shop (both tabs, and with "all" the owned and locked kinds of items) and skin-trial
# screens. Every coin-priced ball but Ball_Ocean is owned, so the offer is Ball_Ocean.
shop_screens() {  # language tag, name, screen size, file suffix, "all"
  extra=""
  if [ "$5" = all ]; then
    extra="
tap UI_Shop/Btn_next
wait 0.6
screenshot $out/screen_shop_owned_$2$4.png
tap UI_Shop/Btn_next
wait 0.6
screenshot $out/screen_shop_price_$2$4.png
tap UI_Shop/Btn_next
wait 0.6
screenshot $out/screen_shop_video_$2$4.png
tap UI_Shop/Btn_next
tap UI_Shop/Btn_next
tap UI_Shop/Btn_next
tap UI_Shop/Btn_next
tap UI_Shop/Btn_next
wait 0.6
screenshot $out/screen_shop_wheel_$2$4.png
tap UI_Shop/Btn_next
tap UI_Shop/Btn_next
tap UI_Shop/Btn_next
wait 0.6
screenshot $out/screen_shop_chest_$2$4.png"
  fi
  shoot "$1" "$2" "$3" "
set save.Coin 1280
set save.ballLockArr True,True,False,False,True,True,False,True,False,True,False,True,False
set common.skinTrialNum 4
wait 3
screenshot $out/screen_skintrial_$2$4.png
tap UI_SkinTrial/Btn_close
frames 2
tap UI_Main/Btn_Set
frames 2
tap UI_Set/Image_Bg/Btn_sound
wait 0.5
screenshot $out/screen_set_$2$4.png
tap UI_Set/Image_Bg/Btn_close
frames 2
tap UI_Main/Btn_skin
wait 1
screenshot $out/screen_shop_balls_$2$4.png$extra
tap UI_Shop/Btn_skyBox
tap UI_Shop/Btn_next
wait 1
screenshot $out/screen_shop_skies_$2$4.png"
}

# The chest screen met after a won level with three keys: closed, two chests open, six open (only
# closing left); then the lucky wheel over the menu, idle and after a spin (the paid sector under the
# pointer, its coins in the counter). In a landscape window the blocks shrink to fit.
chest_screens() {  # language tag, name, screen size, file suffix
  shoot "$1" "$2" "$3" "
set save.Coin 1280
set save.Key 3
wait 2.5
tap UI_Main/btn_startGame
frames 2
emit gameWin
wait 2.2
screenshot $out/screen_openbox_closed_$2$4.png
tap UI_OpenBox/BoxBg/Root_box/#0
tap UI_OpenBox/BoxBg/Root_box/#4
wait 1.2
screenshot $out/screen_openbox_midset_$2$4.png
tap UI_OpenBox/BoxBg/Root_box/#8
wait 3
tap UI_OpenBox/Btn_VideoGet
frames 2
tap UI_OpenBox/BoxBg/Root_box/#2
tap UI_OpenBox/BoxBg/Root_box/#3
tap UI_OpenBox/BoxBg/Root_box/#7
wait 3
screenshot $out/screen_openbox_done_$2$4.png
tap UI_OpenBox/Btn_close
frames 2
dismiss ads
tap UI_GameWin/Btn_Close
wait 3
tap UI_Main/Btn_lottery
wait 0.5
screenshot $out/screen_turntable_idle_$2$4.png
tap UI_Turntable/Btn_start
wait 8
screenshot $out/screen_turntable_spun_$2$4.png"
}

# The simulated ads over play: the in-game banner along the bottom, then a game-over interstitial
# asked for while playing, with its close button shown.
ad_screens() {  # screen size, file suffix
  shoot zh-CN "" "$1" "
wait 2.2
tap UI_Main/btn_startGame
autoplay for 3
screenshot $out/sdk_banner_play$2.png
ad interstitial 6
wait 1.1
screenshot $out/sdk_interstitial_play$2.png"
}

# The SDK's pop-ups over the menu: the chest pop-up of the banner kind half filled and opened, the
# more-games pop-up.
page_screens() {  # screen size, file suffix
  shoot zh-CN "" "$1" "
wait 2.2
set sdkconfig.box_type 1
ad chestpage
wait 2.1
tap AdCanvas/BoxPage/Btn
tap AdCanvas/BoxPage/Btn
tap AdCanvas/BoxPage/Btn
screenshot $out/sdk_chest_page$2.png
dismiss ads
ad chestpage
frames 1
$(for i in 1 2 3 4 5 6 7 8 9 10 11; do echo "tap AdCanvas/BoxPage/Btn"; done)
screenshot $out/sdk_chest_page_open$2.png
wait 2
ad moregamespage
frames 2
screenshot $out/sdk_more_games_page$2.png"
}

# The SDK's daily-reward panels over the menu: the sidebar panel opened from its widget (the claim
# button up), then the desktop-shortcut panel as the SDK opens it.
reward_panels() {  # screen size, file suffix
  shoot zh-CN "" "$1" "
wait 2.5
tap UI_Main/.../SidebarWidget/Btn
wait 0.5
screenshot $out/sdk_sidebar_panel$2.png
tap AdCanvas/SidebarPanel/Panel/BtnReward
panel desktop
wait 0.5
screenshot $out/sdk_desktop_panel$2.png"
}

if [ -z "$only" ] || [ "$only" = panels ]; then
  reward_panels 540x960 ""
  reward_panels 960x540 _landscape
fi
[ "$only" = panels ] && exit 0

if [ -z "$only" ] || [ "$only" = ads ]; then
  ad_screens 540x960 ""
  ad_screens 960x540 _landscape
fi
[ "$only" = ads ] && exit 0

if [ -z "$only" ] || [ "$only" = pages ]; then
  page_screens 540x960 ""
  page_screens 960x540 _landscape
fi
[ "$only" = pages ] && exit 0

if [ "$only" != shop ]; then
  for lang in zh-CN:cn en:en; do
    chest_screens "${lang%:*}" "${lang#*:}" 540x960 ""
  done
  chest_screens en en 960x540 _landscape
fi
[ "$only" = chests ] && exit 0

for lang in zh-CN:cn en:en; do
  shop_screens "${lang%:*}" "${lang#*:}" 540x960 "" all
  shop_screens "${lang%:*}" "${lang#*:}" 1080x1920 _1080x1920
done
[ "$only" = shop ] && exit 0

for lang in zh-CN:cn en:en; do
  tag=${lang%:*}
  name=${lang#*:}
  shoot "$tag" "$name" 540x960 "
set save.Coin 1280
set save.Key 2
wait 1
screenshot $out/screen_loading_$name.png
wait 1.5
screenshot $out/screen_main_$name.png
tap UI_Main/Btn_addCoin
wait 0.5
screenshot $out/screen_addcoin_$name.png
tap UI_AddCoin/Bg/Btn_close
frames 2
tap UI_Main/btn_startGame
wait 1
screenshot $out/screen_game_$name.png
tap UI_Game/Btn_pause
frames 2
screenshot $out/screen_pause_$name.png
tap UI_Pause/Bg/Btn_continueGame
frames 2
set save.BallNum 0
autoplay until die
wait 0.5
dismiss ads
screenshot $out/screen_lose_$name.png
dismiss ads
tap UI_GameLose/Btn_Close
frames 2
tap UI_Main/btn_startGame
frames 2
emit gameWin
wait 2.2
dismiss ads
screenshot $out/screen_win_$name.png"
done

shoot zh-CN cn 1080x1920 "
set save.Coin 1280
wait 2.5
screenshot $out/screen_main_cn_1080x1920.png
tap UI_Main/btn_startGame
frames 2
emit gameWin
wait 2.2
dismiss ads
screenshot $out/screen_win_cn_1080x1920.png"

shoot en en 960x540 "
wait 1
screenshot $out/screen_loading_en_landscape.png
wait 1.5
screenshot $out/screen_main_en_landscape.png
tap UI_Main/btn_startGame
frames 2
emit gameWin
wait 2.2
dismiss ads
screenshot $out/screen_win_en_landscape.png"
