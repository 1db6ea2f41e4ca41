// Thin RAII over SQLite statements with bound parameters (used by the preference store only).
#pragma once
#include <sqlite3.h>

#include <string>
#include <string_view>

namespace rr::sqlite {

// The database's last error as "message (code)".
std::string lastError(sqlite3* db);

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  int prepareResult() const { return prepareResult_; }
  // Why preparing failed (kept, as the database forgets it at the next call).
  const std::string& prepareError() const { return prepareError_; }

  // Parameters are 1-based, as SQLite numbers them.
  Statement& bind(int index, std::string_view text);
  Statement& bind(int index, int value);
  Statement& bind(int index, double value);

  // Makes the statement ready to run again with new parameters.
  void reset();
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int step();
  int columnType(int column) const { return sqlite3_column_type(stmt_, column); }
  int columnInt(int column) const { return sqlite3_column_int(stmt_, column); }
  double columnDouble(int column) const { return sqlite3_column_double(stmt_, column); }
  std::string columnText(int column) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int prepareResult_ = SQLITE_OK;
  std::string prepareError_;
};

// Runs a statement without parameters to its end; returns SQLITE_OK or the error code.
int exec(sqlite3* db, std::string_view sql);

}  // namespace rr::sqlite
