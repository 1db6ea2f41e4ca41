// Tags and object names the ball reacts to.
#pragma once

// Obj_Box compares dead with an object's name, so changing that string without renaming the scene
// object would leave fallen boxes alive.
struct CollisionName {
  static constexpr const char* startStop = "StartStop";
  static constexpr const char* path = "Collision_path";
  static constexpr const char* pipe = "Collision_pipe";
  static constexpr const char* wall = "Collision_wall";
  static constexpr const char* obstacle = "Collision_obstacle";
  static constexpr const char* dead = "DeadCollider";
  static constexpr const char* winPoint = "GateFloor";
  static constexpr const char* player = "Player";
};
