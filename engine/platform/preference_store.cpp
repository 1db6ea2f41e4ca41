// Preference store over SQLite: values in memory, changes written in one durable transaction per save.
#include "engine/platform/preference_store.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>
#include <memory>
#include <system_error>
#include <thread>

#include <unistd.h>

#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/save_directory.hpp"
#include "engine/platform/sqlite_statement.hpp"

namespace rr {
namespace {
// A second game process may hold the write lock for a moment; waiting beats failing.
constexpr int kBusyTimeoutMs = 5000;

// These numbers are stored in the `kind` column, so changing one would make existing files read
// wrongly. They start at 1, while PreferenceStore::Kind starts at 0, and the two must not be
// mixed.
enum Kind { kInt = 1, kFloat = 2, kText = 3 };

// Extended result codes keep the primary code in the low eight bits: 267 (SQLITE_CORRUPT_VTAB) &
// 0xff is 11, SQLITE_CORRUPT. Only these two codes condemn the file's content; any other error
// leaves the file where it is.
bool isUnreadable(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Local time to the second, so two calls within one second give the same text; moveAside() adds a
// counter for that case.
std::string timestamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Holds the one shared store, empty until shared() fills it. Being a function-local static, a
// store still open at normal exit is destroyed then, which runs its saving destructor.
std::unique_ptr<PreferenceStore>& sharedStore() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}
}  // namespace

// Tries at most two opens: an unreadable file is moved away and the second open creates a new one.
// If the move failed, the second open meets the same file and the store falls through to running
// in memory.
PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
  OpenResult result = open();
  if (result == OpenResult::Unreadable) {
    close();
    moveAside();
    result = open();
  }
  if (result != OpenResult::Opened) {
    // A failed open() can leave a handle in db_ and part of the rows in values_. Both are dropped
    // here, because readWithoutWriting() swaps its own handle into db_ and expects it to be null.
    close();
    values_.clear();
    std::error_code ec;
    // Only a Failed result is worth a read attempt; after Unreadable the content itself is known
    // to be bad. Setting readOnly_ is what lets save() try to reopen the file later.
    if (result == OpenResult::Failed && std::filesystem::is_regular_file(file_, ec) && readWithoutWriting()) {
      readOnly_ = true;
      log::error(
          format("preference store {}: cannot be written; its {} values are read, changes are kept "
                 "in memory and saved as soon as it can be written again",
                 file_.string(), values_.size()));
    } else {
      log::error(format("preference store {}: running in memory, values will not be kept after this run",
                        file_.string()));
    }
  }
}

bool PreferenceStore::readWithoutWriting() {
  std::error_code ec;
  // Process id and object address keep the copies of two processes or two stores apart. If the
  // directory already exists, create_directories returns false and the copy is skipped in favour
  // of reading in place.
  std::filesystem::path copyDir = std::filesystem::temp_directory_path(ec) /
                                  format("rr-prefs-read-{}-{}", ::getpid(), static_cast<const void*>(this));
  bool read = false;
  if (!ec && std::filesystem::create_directories(copyDir, ec)) {
    std::filesystem::path copy = copyDir / file_.filename();
    bool copied = std::filesystem::copy_file(file_, copy, ec);
    // SQLite finds the journal by the database's name plus "-wal", so the copied journal must be
    // named after the copy. Without it, commits not yet moved into the main file would be missing.
    std::filesystem::path wal = file_.string() + "-wal";
    if (copied && std::filesystem::exists(wal, ec))
      copied = std::filesystem::copy_file(wal, copy.string() + "-wal", ec);
    sqlite3* db = nullptr;
    if (copied && sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
      // loadAll() reads through db_, so the temporary handle is lent to it and taken back.
      // Afterwards db_ is null again and persistent() stays false.
      std::swap(db, db_);
      read = loadAll() == SQLITE_OK;
      std::swap(db, db_);
    }
    // sqlite3_open_v2 can hand back a handle even when it fails, so the handle is tested rather
    // than the result. It is closed before its files are removed.
    if (db) sqlite3_close_v2(db);
    std::filesystem::remove_all(copyDir, ec);
  }
  if (read) return true;
  // No room for a copy (a full disk): read the file in place, without writing to it.
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    std::swap(db, db_);
    read = loadAll() == SQLITE_OK;
    std::swap(db, db_);
  }
  if (db) sqlite3_close_v2(db);
  // A load that broke off midway leaves some values behind; clearing them means a false result
  // goes with an empty map.
  if (!read) values_.clear();
  return read;
}

// Called with db_ null, as open() overwrites it. open() also reloads values_ from the file, hence
// the copy: if the file says 1 and this run set 2, memory returns to 2 and the pending entry later
// writes 2. pending_ itself is not touched.
bool PreferenceStore::reopenForWriting() {
  auto memory = values_;
  quiet_ = true;
  bool opened = open() == OpenResult::Opened;
  quiet_ = false;
  // Puts db_ back to null so that the next save() comes here again instead of using a half-opened
  // handle.
  if (!opened) close();
  // What this run holds is newer than the file: it stays, and the pending changes go on top.
  values_ = std::move(memory);
  if (opened) {
    readOnly_ = false;
    log::info(format("preference store {}: can be written again", file_.string()));
  }
  return opened;
}

PreferenceStore::~PreferenceStore() {
  // With readOnly_ set, save() makes one last attempt to reopen the file. A store that runs purely
  // in memory has nowhere to write and skips it.
  if (hasUnsavedChanges() && (db_ || readOnly_)) save();
  close();
}

PreferenceStore& PreferenceStore::shared() {
  auto& store = sharedStore();
  if (!store) store = std::make_unique<PreferenceStore>(saveDirectory() / kFileName);
  return *store;
}

// Destroying the store runs its saving destructor. References obtained earlier from shared() are
// dangling after this, so callers must fetch the store again.
void PreferenceStore::closeShared() { sharedStore().reset(); }

// Goes from reading to writing: integrity check, table check, journal mode, table creation, load.
// On any result but Opened, db_ may still hold a handle that the caller must close().
PreferenceStore::OpenResult PreferenceStore::open() {
  auto fail = [this](std::string_view what, int rc) {
    if (!quiet_)
      log::error(format("preference store {}: {}: {}", file_.string(), what, sqlite::lastError(db_)));
    return isUnreadable(rc) ? OpenResult::Unreadable : OpenResult::Failed;
  };
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  if (ec) {
    if (!quiet_)
      log::error(format("preference store {}: cannot create the directory {}: {}", file_.string(),
                        file_.parent_path().string(), ec.message()));
    return OpenResult::Failed;
  }
  int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail("cannot open", rc);
  // From here on, result codes carry extra detail in their higher bits, which is why comparisons
  // with a primary code mask with 0xff.
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // Only reads until the file is known to be a store of ours: a file that is not must be kept unchanged.
  {
    // Opening does not yet read the file, so a file that is no database shows up at this first
    // step as SQLITE_NOTADB. A sound one gives a single row "ok"; otherwise the first row
    // describes the damage.
    sqlite::Statement check(db_, "PRAGMA quick_check");
    rc = check.step();
    if (rc != SQLITE_ROW) return fail("cannot read", rc);
    if (std::string verdict = check.columnText(0); verdict != "ok") {
      std::replace(verdict.begin(), verdict.end(), '\n', ' ');
      log::error(format("preference store {}: damaged: {}", file_.string(), verdict.substr(0, 300)));
      return OpenResult::Unreadable;
    }
  }
  bool hasTable =
      sqlite::Statement(db_, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'").step() ==
      SQLITE_ROW;
  if (hasTable) {
    // Preparing is enough to prove the three columns exist; no row is read. CREATE TABLE IF NOT
    // EXISTS below would silently accept a foreign table of the same name.
    sqlite::Statement probe(db_, "SELECT key, kind, value FROM prefs");
    if (!probe.ok()) {
      log::error(format("preference store {}: its table 'prefs' is not a preference table: {}",
                        file_.string(), probe.prepareError()));
      return OpenResult::Unreadable;
    }
  }
  // WAL: one fsync per committed save, and readers in another process never block a save. Switching
  // needs the file to itself for a moment and reports "busy" without waiting, so wait here.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
  while (((rc = sqlite::exec(db_, "PRAGMA journal_mode=WAL")) & 0xff) == SQLITE_BUSY &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (rc != SQLITE_OK) return fail("cannot set the journal", rc);
  // In WAL mode, FULL syncs the journal at each commit. With NORMAL a commit could be lost in a
  // power cut, and save() promises that the data is on disk.
  if ((rc = sqlite::exec(db_, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail("cannot configure", rc);
  // `value` has no declared type, so SQLite stores integers, reals and text as they are bound. The
  // primary key on `key` is what the ON CONFLICT clause in save() relies on.
  rc = sqlite::exec(
      db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
  if (rc != SQLITE_OK) return fail("cannot create the table", rc);
  if ((rc = loadAll()) != SQLITE_OK) return fail("cannot read the values", rc);
  // The first write of a launch creates the log file, syncs its folder and syncs the log's header
  // before its own commit: three syncs. Written here, at start, so that every save costs one. A
  // failure (a full disk) leaves that to the first save, which reports it.
  sqlite::exec(db_, "PRAGMA user_version = 1");
  return OpenResult::Opened;
}

// Replaces values_ with the rows of whichever database db_ points to. On an error the rows read so
// far remain, and callers have to clear or replace them.
int PreferenceStore::loadAll() {
  values_.clear();
  sqlite::Statement select(db_, "SELECT key, kind, value FROM prefs");
  int rc;
  while ((rc = select.step()) == SQLITE_ROW) {
    std::string key = select.columnText(0);
    switch (select.columnInt(1)) {
      case kInt:
        values_[key] = select.columnInt(2);
        break;
      case kFloat:
        values_[key] = static_cast<float>(select.columnDouble(2));
        break;
      case kText:
        values_[key] = select.columnText(2);
        break;
      default:
        // The row is left out of memory but stays in the file, since saves touch only pending keys
        // unless deleteAll() was called.
        log::warn(format("preference store {}: key '{}' has an unknown kind {}; ignored", file_.string(), key,
                         select.columnInt(1)));
    }
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The database must be closed first. If the rename fails, the file and its journals stay together
// where they were.
void PreferenceStore::moveAside() {
  std::string base = file_.string() + ".corrupt-" + timestamp();
  std::filesystem::path aside = base;
  // A second file set aside within the same second gets "-2", the next "-3", so an earlier one is
  // not overwritten.
  for (int n = 2; std::filesystem::exists(aside); ++n) aside = base + "-" + std::to_string(n);
  std::error_code ec;
  std::filesystem::rename(file_, aside, ec);
  if (ec) {
    log::error(format("preference store {} is unreadable and could not be moved to {}: {}", file_.string(),
                      aside.string(), ec.message()));
    return;
  }
  // The journal files belong to the old content; left beside a fresh store they would be replayed into it.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path side = file_.string() + suffix;
    // The suffix goes after the complete new name, so the moved database and its journal still
    // belong together when opened.
    if (std::filesystem::exists(side, ec)) std::filesystem::rename(side, aside.string() + suffix, ec);
  }
  log::error(
      format("preference store {} is not a readable database; moved it to {} and started a fresh store",
             file_.string(), aside.string()));
}

void PreferenceStore::close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

// Null both for a missing key and for a value of another kind. The pointer refers into values_ and
// is good only until that entry changes.
template <class T>
const T* PreferenceStore::find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

bool PreferenceStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// The test is on the pointer, not the value, so a stored 0 is returned as 0 and not as the
// default. The other getters work alike.
int PreferenceStore::getInt(std::string_view key, int defaultValue) const {
  const int* v = find<int>(key);
  return v ? *v : defaultValue;
}

float PreferenceStore::getFloat(std::string_view key, float defaultValue) const {
  const float* v = find<float>(key);
  return v ? *v : defaultValue;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
  const std::string* v = find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

std::vector<std::string> PreferenceStore::keys() const {
  std::vector<std::string> out;
  out.reserve(values_.size());
  for (const auto& entry : values_) out.push_back(entry.first);
  return out;
}

std::optional<PreferenceStore::Kind> PreferenceStore::kindOf(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  // Relies on the variant's index matching Kind: int is 0, float 1, string 2. Reordering either
  // one breaks this cast.
  return static_cast<Kind>(it->second.index());
}

std::optional<std::string> PreferenceStore::valueText(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const std::string* s = std::get_if<std::string>(&it->second)) return *s;
  if (const int* i = std::get_if<int>(&it->second)) return std::to_string(*i);
  char text[32];
  // to_chars without a precision gives the shortest form for a float: 0.1f becomes "0.1". It
  // writes no terminating zero, so the length comes from `end`.
  auto [end, ec] = std::to_chars(text, text + sizeof text, std::get<float>(it->second));
  return std::string(text, ec == std::errc() ? end : text);
}

const char* PreferenceStore::kindName(Kind kind) {
  switch (kind) {
    case Kind::Int:
      return "int";
    case Kind::Float:
      return "float";
    case Kind::Text:
      return "text";
  }
  return "?";
}

// Updates memory at once, so getters see the value before any save. pending_ holds one entry per
// key: setting a key three times writes one row. The copy into values_ must come before the move.
void PreferenceStore::set(std::string_view key, Value value) {
  values_.insert_or_assign(std::string(key), value);
  pending_.insert_or_assign(std::string(key), std::move(value));
}

void PreferenceStore::setInt(std::string_view key, int value) { set(key, value); }
void PreferenceStore::setFloat(std::string_view key, float value) { set(key, value); }
void PreferenceStore::setString(std::string_view key, std::string_view value) {
  set(key, std::string(value));
}

void PreferenceStore::deleteKey(std::string_view key) {
  values_.erase(std::string(key));
  // The deletion is queued even for an unknown key, where the DELETE simply matches no row. A
  // later set() replaces this entry with a value.
  pending_.insert_or_assign(std::string(key), std::nullopt);
}

// Earlier pending changes are moot once everything goes. Keys set afterwards collect in pending_
// again and survive, because save() empties the table before writing them.
void PreferenceStore::deleteAll() {
  values_.clear();
  pending_.clear();
  clearAll_ = true;
}

// Memory is the source and the file follows: pending_ and clearAll_ are reset only after COMMIT
// succeeds, so after a failure the next save repeats the whole set.
bool PreferenceStore::save() {
  if (!hasUnsavedChanges()) return true;
  if (!db_ && readOnly_ && !reopenForWriting()) {
    lastSaveFailed_ = true;
    return false;
  }
  if (!db_) {
    if (!warnedInMemory_)
      log::error(format("preference store {}: not saved, the store runs in memory", file_.string()));
    warnedInMemory_ = true;
    return false;
  }
  // The message is built before ROLLBACK, which would replace the database's last error. When
  // BEGIN itself failed there is nothing to roll back, and that result is ignored.
  auto fail = [this](std::string_view what) {
    // One line per run of failures: a full disk must not flood the log at every save.
    if (!lastSaveFailed_)
      log::error(
          format("preference store {}: cannot save ({}): {}", file_.string(), what, sqlite::lastError(db_)));
    sqlite::exec(db_, "ROLLBACK");
    lastSaveFailed_ = true;
    return false;
  };
  // IMMEDIATE takes the write lock up front, so a concurrent writer makes us wait, not fail midway.
  if (sqlite::exec(db_, "BEGIN IMMEDIATE") != SQLITE_OK) return fail("begin");
  if (clearAll_ && sqlite::exec(db_, "DELETE FROM prefs") != SQLITE_OK) return fail("delete all");
  {
    sqlite::Statement upsert(db_,
                             "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                             "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    sqlite::Statement erase(db_, "DELETE FROM prefs WHERE key = ?1");
    if (!upsert.ok() || !erase.ok()) return fail("prepare");
    for (const auto& [key, value] : pending_) {
      // An empty optional means deletion. Both statements take the key as ?1 and are reused for
      // all entries; reset() must come first, as SQLite refuses to bind to a statement that has
      // been stepped.
      sqlite::Statement& statement = value ? upsert : erase;
      statement.reset();
      statement.bind(1, key);
      if (value) {
        if (const int* i = std::get_if<int>(&*value)) statement.bind(2, int{kInt}).bind(3, *i);
        // Widening a float to double is exact, so the cast back in loadAll() returns the same
        // float.
        if (const float* f = std::get_if<float>(&*value)) statement.bind(2, int{kFloat}).bind(3, double{*f});
        if (const std::string* s = std::get_if<std::string>(&*value))
          statement.bind(2, int{kText}).bind(3, *s);
      }
      if (statement.step() != SQLITE_DONE) return fail(format("key '{}'", key));
    }
  }
  if (sqlite::exec(db_, "COMMIT") != SQLITE_OK) return fail("commit");
  pending_.clear();
  clearAll_ = false;
  // Logged only on the first success after a failure, closing the run that the single error line
  // opened.
  if (lastSaveFailed_) log::info(format("preference store {}: saved again", file_.string()));
  lastSaveFailed_ = false;
  return true;
}

}  // namespace rr
