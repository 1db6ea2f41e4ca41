// The procedure state machine: typed procedures with init, enter, update, leave and destroy hooks.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace rr::fsm {

class ProcedureBase;

// A failure of the machine's use (no machine, unknown procedure type).
class FsmError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The running machine that owns the procedures; hooks receive it.
class ProcedureOwner {
 public:
  explicit ProcedureOwner(std::vector<std::unique_ptr<ProcedureBase>> procedures);
  ~ProcedureOwner();
  ProcedureOwner(const ProcedureOwner&) = delete;
  ProcedureOwner& operator=(const ProcedureOwner&) = delete;

  void start(const std::type_info* type);
  // Leaves the current procedure, then enters the new one (also when it is the current one).
  void changeState(const std::type_info* type);
  template <class T>
  void changeState() {
    changeState(&typeid(T));
  }
  void update(float elapseSeconds, float realElapseSeconds);
  void shutdown();

  ProcedureBase* currentState() const { return current_; }
  ProcedureBase* find(const std::type_info& type) const;
  bool isRunning() const { return current_ != nullptr; }

 private:
  ProcedureBase* require(const std::type_info* type) const;

  std::vector<std::unique_ptr<ProcedureBase>> procedures_;
  ProcedureBase* current_ = nullptr;
  bool shutDown_ = false;
};

class ProcedureBase {
 public:
  virtual ~ProcedureBase() = default;
  virtual void onInit(ProcedureOwner& /*owner*/) {}
  virtual void onEnter(ProcedureOwner& /*owner*/) {}
  virtual void onUpdate(ProcedureOwner& /*owner*/, float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
  virtual void onLeave(ProcedureOwner& /*owner*/, bool /*isShutdown*/) {}
  virtual void onDestroy(ProcedureOwner& /*owner*/) {}

 protected:
  // Changes the owning machine to procedure T (leave this one, enter T).
  template <class T>
  void changeState(ProcedureOwner& owner) {
    owner.changeState(&typeid(T));
  }
};

// The procedure manager: initialised once with the machine and its procedures.
class ProcedureManager {
 public:
  ProcedureManager() = default;
  ~ProcedureManager();

  // Takes the procedures (in order) and runs their init hooks.
  void initialize(std::vector<std::unique_ptr<ProcedureBase>> procedures);
  void startProcedure(const std::type_info* type);
  template <class T>
  void startProcedure() {
    startProcedure(&typeid(T));
  }
  void changeProcedure(const std::type_info* type);
  template <class T>
  void changeProcedure() {
    changeProcedure(&typeid(T));
  }
  void update(float elapseSeconds, float realElapseSeconds);
  void shutdown();

  ProcedureBase* currentProcedure() const;
  ProcedureOwner* owner() const { return owner_.get(); }

 private:
  ProcedureOwner& requireOwner() const;
  std::unique_ptr<ProcedureOwner> owner_;
};

// The full (demangled) name of a type, as error texts show it.
std::string typeName(const std::type_info& type);

}  // namespace rr::fsm
