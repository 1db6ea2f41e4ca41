#include "gameplay/autoplay/autoplay_screens.hpp"

#include "engine/math/saturating.hpp"
#include "engine/time/time.hpp"
#include "gameplay/play_services.hpp"
#include "shell/common/common.hpp"
#include "shell/events/event_mgr.hpp"
#include "shell/events/event_name.hpp"

bool StandInAutoplayScreens::startLevel() {
  EventMgr::Instance()->Emit(EventName::addLevelReset);
  rr::Time::setTimeScale(1);
  Common::Instance().isGame = true;
  return true;
}

bool StandInAutoplayScreens::takeWinReward() {
  PlayServices& play = PlayServices::current();
  play.write(SaveField::Coin, rr::math::saturatingAdd(play.read(SaveField::Coin), 50));
  play.write(SaveField::OutLevel, rr::math::saturatingAdd(play.read(SaveField::OutLevel), 1));
  play.saveToLocal();
  return true;
}

bool StandInAutoplayScreens::closeLoseScreen() {
  EventMgr::Instance()->Emit(EventName::gameRestarte);
  return true;
}
