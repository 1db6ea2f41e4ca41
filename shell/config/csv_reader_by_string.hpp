// Parses the text of a design table into records of cells, with the tables' own quoting rules.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A text that breaks the quoting rules, or an address outside the table. `what()` is the bare
// message; `line()` is the physical line (from 1) where the offending record starts, 0 for addresses.
class CsvFormatError : public std::runtime_error {
 public:
  // `column` counts cells from 1 (0: the record as a whole); `cause` says in plain words what is wrong.
  CsvFormatError(const std::string& message, int line, int column = 0, std::string cause = {})
      : std::runtime_error(message), line_(line), column_(column), cause_(std::move(cause)) {}
  int line() const { return line_; }
  int column() const { return column_; }
  const std::string& cause() const { return cause_; }
  // "line 3, column 2: <message> (<cause>)", for messages that name the file before it.
  std::string describe() const;

 private:
  int line_;
  int column_;
  std::string cause_;
};

class CsvReaderByString {
 public:
  explicit CsvReaderByString(std::string_view parseString);

  // One list of cells per record, in text order. Records may differ in length.
  std::vector<std::vector<std::string>> rowAL;

  int RowCount() const { return static_cast<int>(rowAL.size()); }
  // The largest cell count of any record.
  int ColCount() const { return colCount_; }

  // Cell at `row`, `col` (both from 1); "" when the record is shorter than `col`.
  const std::string& operator()(int row, int col) const;

  // Both accept a positive count or exactly -1, and throw when the table holds fewer.
  void CheckMaxRowValid(int maxRow) const;
  void CheckMaxColValid(int maxCol) const;

  // Physical line (from 1) where record `row` (from 1) starts, for messages about a record.
  int LineOfRow(int row) const { return recordLines_.at(static_cast<std::size_t>(row - 1)); }

 private:
  std::vector<int> recordLines_;
  int colCount_ = 0;
};
