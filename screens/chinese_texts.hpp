// Whether the texts the code writes in Chinese alone (the chest and wheel odds lines) show: the build's
// language switch is Chinese and so is the language the game chose at launch. The switch stays Chinese in
// every build, so a player on an English device would otherwise read Chinese lines among English pictures.
#pragma once

bool ShowsChineseOnlyTexts();
