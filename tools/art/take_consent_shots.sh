#!/bin/sh
# Writes docs/screenshots/consent_*.png: the SDK's consent panel on a first run (main page, check page,
# privacy page, user agreement) at 540x960, its main and privacy pages at 1080x1920 and in a landscape
# window, and the menu with its privacy widget and the privacy page the widget opens. The game runs in an
# offscreen window. Usage: take_consent_shots.sh [path/to/railroller]
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
game=${1:-$here/build/app/railroller}
out=$here/docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shoot() {  # language tag, screen size, script
  rm -rf "$work/save"
  printf '%s\n' "$3" > "$work/shot.qa"
  XDG_CONFIG_HOME="$work/config" SDL_VIDEODRIVER=offscreen "$game" --script "$work/shot.qa" --save-dir "$work/save" \
    --data "$here/data" --language "$1" --screen "$2" > "$work/log.txt" 2>&1 || { tail -n 20 "$work/log.txt"; exit 1; }
}

shoot zh-CN 540x960 "
wait 2.5
screenshot $out/consent_main_cn.png
tap AdCanvas/.../MainPanel/userAgreeBtn
wait 7
screenshot $out/consent_agreement_cn.png
tap AdCanvas/.../UserAgreeDesc/.../BtnClose
frames 2
tap AdCanvas/.../MainPanel/BtnCancel
frames 2
screenshot $out/consent_check_cn.png
tap AdCanvas/.../CheckPanel/privacyBtn
wait 1
screenshot $out/consent_privacy_cn.png"

shoot zh-CN 1080x1920 "
wait 2.5
screenshot $out/consent_main_cn_1080x1920.png
tap AdCanvas/.../MainPanel/privacyBtn
wait 1
screenshot $out/consent_privacy_cn_1080x1920.png"

shoot zh-CN 960x540 "
wait 2.5
screenshot $out/consent_main_cn_landscape.png
tap AdCanvas/.../MainPanel/privacyBtn
wait 1
screenshot $out/consent_privacy_cn_landscape.png"

shoot zh-CN 540x960 "
store st_key_privacy_panel 1
wait 2.5
screenshot $out/privacy_widget_cn.png
tap UI_Main/.../PrivacyWidget/Btn
wait 1
screenshot $out/privacy_widget_page_cn.png"
