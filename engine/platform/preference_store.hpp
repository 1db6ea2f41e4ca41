// Key-value preferences (integer, float, text) kept in one SQLite file, durable on explicit save.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace rr {

class PreferenceStore {
 public:
  enum class Kind { Int, Float, Text };

  static constexpr const char* kFileName = "preferences.sqlite";

  // Opens or creates the store in `file`. A file that is not a readable store is moved aside and a
  // fresh store started. A store that can be read but not written (a read-only folder, a full disk)
  // is read and its changes kept in memory, written by the first save that can write again; one
  // that cannot be opened at all runs in memory. All are logged as errors; the constructor never throws.
  explicit PreferenceStore(std::filesystem::path file);
  // Writes pending changes, as a cleanly ending program does.
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The process-wide store in saveDirectory(), opened on first use.
  static PreferenceStore& shared();
  // Saves and closes the shared store; the next shared() opens it again (in the current save directory).
  static void closeShared();

  // Kinds are kept apart: reading a key with another kind than it was written with gives the default.
  bool hasKey(std::string_view key) const;
  int getInt(std::string_view key, int defaultValue = 0) const;
  float getFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string getString(std::string_view key, std::string_view defaultValue = "") const;
  // Setting a key replaces its value whatever kind it had.
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);
  void deleteKey(std::string_view key);
  void deleteAll();

  // For support tools and QA checks: every key in order, a key's kind, and its value as text (the
  // stored text itself, an integer's decimal digits, a float's shortest text that reads back the same).
  std::vector<std::string> keys() const;
  std::optional<Kind> kindOf(std::string_view key) const;
  std::optional<std::string> valueText(std::string_view key) const;
  static const char* kindName(Kind kind);  // "int", "float", "text"

  // Writes every change since the last save in one transaction and returns once it is on disk, so it
  // survives the process being killed right after. False (logged) when it could not be written; the
  // changes then stay pending for the next save.
  bool save();

  const std::filesystem::path& file() const { return file_; }
  // False when the store could not be opened and keeps its values for this run only.
  bool persistent() const { return db_ != nullptr; }
  // False while changes cannot reach the disk: the store runs in memory or read-only, or the last
  // save failed. Changes stay pending meanwhile, and each save tries again.
  bool canSave() const { return db_ != nullptr && !lastSaveFailed_; }
  std::size_t size() const { return values_.size(); }
  bool hasUnsavedChanges() const { return clearAll_ || !pending_.empty(); }

 private:
  using Value = std::variant<int, float, std::string>;  // alternatives in the order of Kind
  enum class OpenResult { Opened, Unreadable, Failed };

  OpenResult open();
  // Reads the values of a store that cannot be opened for writing, from a private copy of the file
  // and its journal (so that saves still in the journal are read too), or from the file itself.
  bool readWithoutWriting();
  // Opens the file for writing again, keeping the values in memory; false while it still cannot.
  bool reopenForWriting();
  int loadAll();  // SQLITE_OK or the error code
  void moveAside();
  void close();
  void set(std::string_view key, Value value);
  template <class T>
  const T* find(std::string_view key) const;

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  std::map<std::string, Value, std::less<>> values_;
  // Changes since the last save: a value to write, or nothing for a deletion.
  std::map<std::string, std::optional<Value>, std::less<>> pending_;
  bool clearAll_ = false;
  bool warnedInMemory_ = false;
  bool readOnly_ = false;  // values read from a store that could not be opened for writing
  bool quiet_ = false;     // open() does not log: retries of a store known not to be writable
  bool lastSaveFailed_ = false;
};

}  // namespace rr
