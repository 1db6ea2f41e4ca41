/*
 * Connects gameplay code to the save record, sound, screens and ads through one replaceable
 * PlayServices object. Callers fetch it with current(), and install() swaps in another. The
 * default GamePlayServices forwards each call to the matching manager, and checks that views and
 * PlayScreens hooks exist before using them.
 */
#include "gameplay/play_services.hpp"

#include <utility>

#include "engine/core/engine.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "sdk/orvo_utils.hpp"
#include "shell/save/game_local_mgr.hpp"
#include "shell/sound/sound_mgr.hpp"
#include "shell/ui/play_screens.hpp"
#include "shell/ui/ui_mgr.hpp"

namespace {

std::unique_ptr<PlayServices>& slot() {
  // Built on first use, so current() works even when called during static initialisation.
  static std::unique_ptr<PlayServices> services = std::make_unique<GamePlayServices>();
  return services;
}

// Returns a reference into the save record, so read() and write() share this one mapping from
// field to member.
std::int32_t& recordField(SaveField field) {
  GameLocalMgr& save = GameLocalMgr::Instance();
  switch (field) {
    case SaveField::Coin:
      return save.Coin();
    case SaveField::Key:
      return save.Key();
    case SaveField::BallNum:
      return save.BallNum();
    case SaveField::OutLevel:
      return save.OutLevel();
    case SaveField::CurLevel:
      return save.CurLevel();
    case SaveField::ballIndex:
      return save.ballIndex();
    case SaveField::skyboxIndex:
      // Leaves the switch for the final return, which gives every path a result.
      break;
  }
  return save.skyboxIndex();
}

}  // namespace

PlayServices& PlayServices::current() { return *slot(); }

std::unique_ptr<PlayServices> PlayServices::install(std::unique_ptr<PlayServices> services) {
  std::unique_ptr<PlayServices> previous = std::move(slot());
  // Passing null restores the default services, so the slot is never left empty. The caller owns
  // the returned object; references obtained earlier from current() point to it and die with it.
  slot() = services ? std::move(services) : std::make_unique<GamePlayServices>();
  return previous;
}

int GamePlayServices::read(SaveField field) const { return recordField(field); }
// Changes only the record; callers that want it stored call saveToLocal() afterwards.
void GamePlayServices::write(SaveField field, int value) { recordField(field) = value; }
void GamePlayServices::saveToLocal() { GameLocalMgr::Instance().SaveToLocal(); }

int GamePlayServices::playSound(const std::string& name, bool loop) {
  return SoundMgr::Instance()->play_sound(name, loop);
}
void GamePlayServices::stopSound(int channel) { SoundMgr::Instance()->stop_sound(channel); }
void GamePlayServices::changeSoundVolume(int channel, float volume) {
  SoundMgr::Instance()->change_soundvolume(channel, volume);
}
void GamePlayServices::stopAllSounds() { SoundMgr::Instance()->stop_all_sounds(); }
int GamePlayServices::allSoundsStoppedCount() const { return SoundMgr::Instance()->allStoppedCount(); }

void GamePlayServices::showScreen(const std::string& name) {
  if (UIMgr::HasView(name))
    UIMgr::Instance()->ShowUIView(name);
  else
    rr::log::warn(rr::format("screen '{}' is not shipped yet; the play goes on without it", name));
}

bool GamePlayServices::hasScreen(const std::string& name) const { return UIMgr::HasView(name); }

void GamePlayServices::showTip(TipKind kind) {
  // A missing tip view is skipped silently, whereas showScreen() logs a warning for a missing
  // screen.
  if (!UIMgr::HasView("UI_Tips")) return;
  UI_ctrl* tip = UIMgr::Instance()->ShowSubView("UI_Tips", nullptr);
  // The kind is passed as a plain int, so the order of TipKind's values matters to the hook that
  // receives it.
  if (tip && PlayScreens::setTipKind) PlayScreens::setTipKind(*tip, static_cast<int>(kind));
}

void GamePlayServices::hideGameBanner() {
  if (PlayScreens::hideGameBanner) PlayScreens::hideGameBanner();
}

void GamePlayServices::payWinReward() {
  // The reward is paid entirely by the registered hook. Without one the win still goes on, and the
  // warning is the only trace.
  if (PlayScreens::payWinReward)
    PlayScreens::payWinReward();
  else
    rr::log::warn("no win screen is registered: the win reward is not paid");
}

// The game passes level 0: only the time rules of the before-game-over pop-ups apply.
void GamePlayServices::showBeforeGameOverAd(std::function<void()> closed) {
  OrvoAdComponent::OrvoUtils::ShowBeforeGameOverAd(std::move(closed), nullptr, 0);
}
