// Building mesh collision data off the physics step.
#include "engine/physics/mesh_builder.hpp"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <algorithm>

namespace rr::physics_detail {

std::unique_ptr<MeshShapeData> buildMeshShape(std::shared_ptr<const MeshData> mesh) {
  auto data = std::make_unique<MeshShapeData>();
  data->mesh = std::move(mesh);
  const MeshData& m = *data->mesh;
  // Bullet reads the vertex and index arrays in place.
  static_assert(sizeof(Vector3) == 3 * sizeof(btScalar), "vertices are read as packed floats");
  data->array = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(m.indices.size() / 3),
      reinterpret_cast<int*>(const_cast<std::uint32_t*>(m.indices.data())), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(m.vertices.size()), const_cast<btScalar*>(&m.vertices[0].x),
      static_cast<int>(sizeof(Vector3)));
  data->shape = std::make_unique<btBvhTriangleMeshShape>(data->array.get(), true);
  // Edge information keeps a ball rolling over the seams between triangles from bumping.
  data->edgeInfo = std::make_unique<btTriangleInfoMap>();
  btGenerateInternalEdgeInfo(data->shape.get(), data->edgeInfo.get());
  return data;
}

MeshBuilder::~MeshBuilder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

std::shared_ptr<MeshBuilder::Job> MeshBuilder::start(std::shared_ptr<const MeshData> mesh, bool ahead) {
  auto job = std::make_shared<Job>();
  job->mesh = std::move(mesh);
  job->ahead = ahead;
  {
    std::lock_guard lock(mutex_);
    if (ahead)
      queue_.push_back(job);
    else
      enqueueBeforeAhead(job);
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
  }
  wake_.notify_one();
  return job;
}

void MeshBuilder::enqueueBeforeAhead(std::shared_ptr<Job> job) {
  auto firstAhead = std::find_if(queue_.begin(), queue_.end(), [](const auto& j) { return j->ahead; });
  queue_.insert(firstAhead, std::move(job));
}

void MeshBuilder::claim(Job& job) {
  std::lock_guard lock(mutex_);
  if (!job.ahead) return;
  job.ahead = false;
  auto at = std::find_if(queue_.begin(), queue_.end(), [&](const auto& j) { return j.get() == &job; });
  if (at == queue_.end()) return;  // begun or done
  std::shared_ptr<Job> held = std::move(*at);
  queue_.erase(at);
  enqueueBeforeAhead(std::move(held));
}

std::unique_ptr<MeshShapeData> MeshBuilder::take(Job& job) {
  std::unique_lock lock(mutex_);
  if (job.state == Job::State::Queued) {
    // Not begun: built here rather than after the jobs ahead of it (the worker skips it).
    job.state = Job::State::Gone;
    std::shared_ptr<const MeshData> mesh = job.mesh;
    lock.unlock();
    return buildMeshShape(std::move(mesh));
  }
  // While the worker builds it, the registered colliders' jobs behind it are built here: the step
  // takes them next. Those asked ahead are left to the worker.
  while (job.state == Job::State::Building) {
    auto next = std::find_if(queue_.begin(), queue_.end(),
                             [](const auto& j) { return j->state == Job::State::Queued && !j->ahead; });
    if (next == queue_.end()) break;
    std::shared_ptr<Job> held = std::move(*next);
    queue_.erase(next);
    build(*held, lock);
  }
  done_.wait(lock, [&] { return job.state != Job::State::Building; });
  job.state = Job::State::Gone;
  return std::move(job.data);
}

void MeshBuilder::build(Job& job, std::unique_lock<std::mutex>& lock) {
  job.state = Job::State::Building;
  lock.unlock();
  std::unique_ptr<MeshShapeData> data = buildMeshShape(job.mesh);
  lock.lock();
  // A job cancelled while it was built goes with its data.
  if (job.state == Job::State::Building) {
    job.state = Job::State::Built;
    job.data = std::move(data);
  }
  done_.notify_all();
}

void MeshBuilder::cancel(Job& job) {
  std::lock_guard lock(mutex_);
  job.state = Job::State::Gone;
  job.data.reset();
}

void MeshBuilder::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    std::shared_ptr<Job> job = std::move(queue_.front());
    queue_.pop_front();
    if (job->state == Job::State::Queued) build(*job, lock);
  }
}

}  // namespace rr::physics_detail
