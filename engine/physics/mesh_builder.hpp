// Collision data of triangle meshes (the triangle arrays, their bounding tree and the angles at
// their inner edges), built on a worker thread from the moment a mesh collider is registered, so
// that the step that adds the body finds it ready instead of building it in the middle of a frame.
// Only files of this folder include it (it brings in Bullet).
#pragma once
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/math/mesh_data.hpp"

namespace rr::physics_detail {

struct MeshShapeData {
  std::shared_ptr<const MeshData> mesh;  // the vertex data `array` points into, kept alive and unchanged
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
  std::unique_ptr<btTriangleInfoMap> edgeInfo;  // set on `shape`
};

// The same data whichever thread builds it: a body gets the same shape as if built in the step.
std::unique_ptr<MeshShapeData> buildMeshShape(std::shared_ptr<const MeshData> mesh);

// Builds meshes in the order asked, on one thread of its own (started with the first job); builds
// asked ahead of any collider wait behind those of registered colliders.
class MeshBuilder {
 public:
  struct Job;
  MeshBuilder() = default;
  MeshBuilder(const MeshBuilder&) = delete;
  MeshBuilder& operator=(const MeshBuilder&) = delete;
  ~MeshBuilder();

  std::shared_ptr<Job> start(std::shared_ptr<const MeshData> mesh, bool ahead = false);
  // A job asked ahead now has a collider: it joins the registered colliders' jobs.
  void claim(Job& job);
  // The job's data: builds it here if the worker has not begun it; while the worker builds it,
  // builds the registered colliders' jobs queued behind it here, then waits. A job is taken once.
  std::unique_ptr<MeshShapeData> take(Job& job);
  // A job nobody will take: dropped if not begun.
  void cancel(Job& job);

 private:
  void run();
  // Builds a queued job with the lock let go meanwhile.
  void build(Job& job, std::unique_lock<std::mutex>& lock);
  // Queues a registered collider's job before the jobs asked ahead.
  void enqueueBeforeAhead(std::shared_ptr<Job> job);

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<std::shared_ptr<Job>> queue_;
  std::thread worker_;
  bool stopping_ = false;
};

struct MeshBuilder::Job {
  enum class State { Queued, Building, Built, Gone };
  std::shared_ptr<const MeshData> mesh;
  State state = State::Queued;
  bool ahead = false;  // asked before any collider had the mesh
  std::unique_ptr<MeshShapeData> data;
};

}  // namespace rr::physics_detail
