// The boot component: starts the SDK, loads the save data, creates the managers below itself and
// runs the procedure machine, one step per frame.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/game_object.hpp"
#include "shell/framework/singleton.hpp"

class GameLanch : public SingletonAutoMono<GameLanch> {
 public:
  // Every how many levels the menu opens the SDK's recommend page; the server's value replaces it.
  static inline int interLevel_showRecomandAd = 5;

  // The boot, in order. A second boot object (the start scene loaded again) only removes itself and
  // lets the SDK drop the scene's copy of its object.
  void awake() override;
  void update() override;
  void onDestroy() override;

  // A new object named after T, below the boot object, with a T component (T's instance from then on).
  template <class T>
  T* AddManager() {
    rr::GameObject* go = rr::GameObject::create(singleton_detail::shortTypeName<T>(), transform());
    return go->addComponent<T>();
  }

  // A server value for interLevel_showRecomandAd: a decimal integer with optional sign and
  // surrounding white space; nothing for any other text.
  static std::optional<int> ParseLevelInterval(std::string_view text);
  // The gate action's work on the server's text: takes its value, or keeps the current one (and logs
  // why) when it is no whole number.
  static void SetLevelIntervalFromServer(const std::string& text);

 private:
  void StartProcedures();
};
