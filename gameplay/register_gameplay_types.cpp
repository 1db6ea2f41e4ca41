/*
 * Fills the engine's component registry with the playing scene's classes, each under a string
 * equal to its class name, then hands the mesh source registry two functions under the names
 * "course" and "prop". One call does all of it, and no game object is made here.
 */
#include "gameplay/register_gameplay_types.hpp"

#include "engine/core/component_registry.hpp"
#include "engine/render/mesh_sources.hpp"
#include "gameplay/ball_controller.hpp"
#include "gameplay/course_mesh_cache.hpp"
#include "gameplay/course_pads.hpp"
#include "gameplay/course_path.hpp"
#include "gameplay/course_surface.hpp"
#include "gameplay/game_root_ctrl.hpp"
#include "gameplay/obstacles.hpp"
#include "gameplay/pickups.hpp"
#include "gameplay/prop_mesh_source.hpp"

void registerGameplayTypes() {
  auto& registry = rr::ComponentRegistry::instance();
  // The string is the lookup key, so changing one breaks whatever still asks for the old name.
  registry.add<GameRootCtrl>("GameRootCtrl");
  registry.add<BallController>("BallController");
  registry.add<Coin>("Coin");
  registry.add<Key>("Key");
  registry.add<ResetBall>("ResetBall");
  registry.add<StartStop>("StartStop");
  registry.add<Hammer>("Hammer");
  registry.add<MovingPlatform>("MovingPlatform");
  registry.add<Cylinder>("Cylinder");
  registry.add<Obj_Box>("Obj_Box");
  registry.add<Obj_QiaoQiaoBan>("Obj_QiaoQiaoBan");
  registry.add<Obj_Spring>("Obj_Spring");
  registry.add<CoursePath>("CoursePath");
  registry.add<CourseSurface>("CourseSurface");
  // The level pieces' "mesh" objects.
  rr::registerMeshSource("course", rr::sharedCourseMesh);
  // Handed over as a function, not called here.
  rr::registerMeshSource("prop", rr::propMeshFromJson);
}
