// The procedure state machine and its manager.
#include "engine/fsm/procedure.hpp"

#include <cxxabi.h>

#include <cstdlib>

namespace rr::fsm {

// Runs a state machine over a fixed set of owned procedures, each looked up by its type. The
// owner's constructor runs the init hooks, start enters a procedure, changeState leaves one and
// enters the next, and shutdown leaves the current one and destroys all. The manager wraps one
// owner: before initialize, starting or changing throws FsmError, while update and shutdown do
// nothing.
std::string typeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = (status == 0 && demangled) ? demangled : type.name();
  // The demangler allocates with malloc, so the text is copied first and then freed here; freeing
  // null is harmless.
  std::free(demangled);
  return out;
}

ProcedureOwner::ProcedureOwner(std::vector<std::unique_ptr<ProcedureBase>> procedures)
    : procedures_(std::move(procedures)) {
  for (auto& p : procedures_)
    if (p) p->onInit(*this);
}

ProcedureOwner::~ProcedureOwner() { shutdown(); }

ProcedureBase* ProcedureOwner::find(const std::type_info& type) const {
  // Compares the exact dynamic type, so asking for a base class does not find a derived procedure.
  for (const auto& p : procedures_)
    if (p && typeid(*p) == type) return p.get();
  return nullptr;
}

ProcedureBase* ProcedureOwner::require(const std::type_info* type) const {
  if (!type) throw FsmError("State type is invalid.");
  ProcedureBase* state = find(*type);
  if (!state) throw FsmError("State type '" + typeName(*type) + "' is invalid.");
  return state;
}

void ProcedureOwner::start(const std::type_info* type) {
  ProcedureBase* state = require(type);
  current_ = state;
  state->onEnter(*this);
}

void ProcedureOwner::changeState(const std::type_info* type) {
  // Looked up before leaving, so an unknown type throws with the current procedure still active.
  ProcedureBase* next = require(type);
  if (!current_) throw FsmError("FSM is invalid.");
  current_->onLeave(*this, false);
  // Set before onEnter, so a change made inside that hook leaves the right procedure.
  current_ = next;
  next->onEnter(*this);
}

void ProcedureOwner::update(float elapseSeconds, float realElapseSeconds) {
  if (current_) current_->onUpdate(*this, elapseSeconds, realElapseSeconds);
}

void ProcedureOwner::shutdown() {
  if (shutDown_) return;
  // Set first, so the destructor or a hook calling shutdown again does nothing.
  shutDown_ = true;
  if (current_) current_->onLeave(*this, true);
  current_ = nullptr;
  for (auto& p : procedures_)
    if (p) p->onDestroy(*this);
}

ProcedureManager::~ProcedureManager() = default;

void ProcedureManager::initialize(std::vector<std::unique_ptr<ProcedureBase>> procedures) {
  owner_ = std::make_unique<ProcedureOwner>(std::move(procedures));
}

ProcedureOwner& ProcedureManager::requireOwner() const {
  if (!owner_) throw FsmError("FSM is invalid.");
  return *owner_;
}

void ProcedureManager::startProcedure(const std::type_info* type) { requireOwner().start(type); }
void ProcedureManager::changeProcedure(const std::type_info* type) { requireOwner().changeState(type); }
void ProcedureManager::update(float elapseSeconds, float realElapseSeconds) {
  if (owner_) owner_->update(elapseSeconds, realElapseSeconds);
}
void ProcedureManager::shutdown() {
  if (owner_) owner_->shutdown();
}
ProcedureBase* ProcedureManager::currentProcedure() const {
  return owner_ ? owner_->currentState() : nullptr;
}

}  // namespace rr::fsm
