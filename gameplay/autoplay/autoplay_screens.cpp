#include "gameplay/autoplay/autoplay_screens.hpp"

#include "engine/time/time.hpp"
#include "gameplay/play_services.hpp"
#include "shell/common/common.hpp"
#include "shell/events/event_mgr.hpp"
#include "shell/events/event_name.hpp"

void StandInAutoplayScreens::pressStartArea() { EventMgr::Instance()->Emit(EventName::addLevelReset); }

void StandInAutoplayScreens::beginPlay() {
  rr::Time::setTimeScale(1);
  Common::Instance().isGame = true;
}

void StandInAutoplayScreens::takeWinReward() {
  PlayServices& play = PlayServices::current();
  play.write(SaveField::Coin, play.read(SaveField::Coin) + 50);
  play.write(SaveField::OutLevel, play.read(SaveField::OutLevel) + 1);
  play.saveToLocal();
}

void StandInAutoplayScreens::closeLoseScreen() { EventMgr::Instance()->Emit(EventName::gameRestarte); }
