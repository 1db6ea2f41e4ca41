/*
 * Each press makes its event or service calls and reports true straight away, so the bot drops its
 * pending press on the first ask instead of repeating it over many frames.
 */
#include "gameplay/autoplay/autoplay_screens.hpp"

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
  PlayServices::current().payWinReward();
  return true;
}

bool StandInAutoplayScreens::closeLoseScreen() {
  EventMgr::Instance()->Emit(EventName::gameRestarte);
  return true;
}
