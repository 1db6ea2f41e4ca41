// The names of the events on the bus, and the marker payloads some of them carry.
#pragma once

// Gives senders and listeners one shared spelling for each bus key and marker payload. The bus
// matches names by their text, so a misspelt name raises no error: its emit finds no handlers and
// returns.
struct EventName {
  static constexpr const char* updateProperty = "updateProperty";
  static constexpr const char* updateSkyBox = "updateSkyBox";
  static constexpr const char* updateBall = "updateBall";
  static constexpr const char* addLevelReset = "addLevelReset";
  static constexpr const char* updateGameProgress = "updateGameProgress";
  static constexpr const char* ballDie = "ballDie";
  static constexpr const char* updateResetBall = "updateResetBall";
  static constexpr const char* gameRestarte = "gameRestarte";
  static constexpr const char* gameWin = "gameWin";
  // The text starts with a capital P, unlike the constant, so a handwritten key must copy the
  // value.
  static constexpr const char* playGetCoinParticle = "PlayGetCoinParticle";
  static constexpr const char* updateBanner = "updateBanner";
  static constexpr const char* JoyStick = "JoyStick";

  static constexpr const char* value_OpenSky = "value_OpenSky";
  static constexpr const char* value_CloseSky = "value_CloseSky";
  static constexpr const char* value_OpenBall = "value_OpenBall";
  static constexpr const char* value_CloseBall = "value_CloseBall";
};
