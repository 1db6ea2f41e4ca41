#include "gameplay/play_services.hpp"

#include <filesystem>

#include "engine/core/engine.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "shell/ui/ui_mgr.hpp"

namespace {

std::unique_ptr<PlayServices>& slot() {
  static std::unique_ptr<PlayServices> services = std::make_unique<StandInPlayServices>();
  return services;
}

bool screenShipped(const std::string& name) {
  if (!rr::Engine::exists()) return false;
  std::error_code ec;
  auto file =
      rr::Engine::current().options().dataRoot / (std::string(UIMgr::kPrefabFolder) + name + ".prefab");
  return std::filesystem::is_regular_file(file, ec);
}

}  // namespace

PlayServices& PlayServices::current() { return *slot(); }

std::unique_ptr<PlayServices> PlayServices::install(std::unique_ptr<PlayServices> services) {
  std::unique_ptr<PlayServices> previous = std::move(slot());
  slot() = services ? std::move(services) : std::make_unique<StandInPlayServices>();
  return previous;
}

int StandInPlayServices::read(SaveField field) const { return values_[static_cast<int>(field)]; }
void StandInPlayServices::write(SaveField field, int value) { values_[static_cast<int>(field)] = value; }

void StandInPlayServices::showScreen(const std::string& name) {
  lastScreen = name;
  if (screenShipped(name))
    UIMgr::Instance()->ShowUIView(name);
  else
    rr::log::warn(rr::format("screen '{}' is not shipped yet; the play goes on without it", name));
}

void StandInPlayServices::showTip(TipKind) {
  if (screenShipped("UI_Tips")) UIMgr::Instance()->ShowSubView("UI_Tips", nullptr);
}
