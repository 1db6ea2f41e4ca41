// RAII over SQLite statements.
#include "engine/platform/sqlite_statement.hpp"

#include "engine/log/format.hpp"

namespace rr::sqlite {

// Wraps prepared statements so that each is finalized with its owner. Once preparing fails the
// handle stays null, and stepping then returns the stored preparation code instead of running.
// exec() builds on this for SQL whose rows are of no interest, while other callers bind, step and
// read columns themselves.
std::string lastError(sqlite3* db) {
  if (!db) return "no database";
  return format("{} (code {})", sqlite3_errmsg(db), sqlite3_extended_errcode(db));
}

Statement::Statement(sqlite3* db, std::string_view sql) {
  prepareResult_ = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
  if (prepareResult_ != SQLITE_OK) {
    prepareError_ = lastError(db);
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the view need not outlive this call.
  sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  return *this;
}

Statement& Statement::bind(int index, int value) {
  sqlite3_bind_int(stmt_, index, value);
  return *this;
}

Statement& Statement::bind(int index, double value) {
  sqlite3_bind_double(stmt_, index, value);
  return *this;
}

void Statement::reset() {
  sqlite3_reset(stmt_);
  // Resetting alone keeps old parameters; clearing turns them back to NULL.
  sqlite3_clear_bindings(stmt_);
}

int Statement::step() { return stmt_ ? sqlite3_step(stmt_) : prepareResult_; }

std::string Statement::columnText(int column) const {
  // The text is fetched first because that may convert the value, and the byte count must describe
  // the converted form. NULL becomes an empty string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
              : std::string();
}

int exec(sqlite3* db, std::string_view sql) {
  Statement statement(db, sql);
  if (!statement.ok()) return statement.prepareResult();
  int rc;
  while ((rc = statement.step()) == SQLITE_ROW) {
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace rr::sqlite
