// The design tables' CSV dialect: records may span lines inside quotes, cells are regrouped from
// comma-separated pieces by their runs of quotes, and quoted cells lose their outer quotes.
#include "shell/config/csv_reader_by_string.hpp"

#include <algorithm>

namespace {

constexpr char kQuote = '"';

std::size_t countQuotes(std::string_view s) {
  return static_cast<std::size_t>(std::count(s.begin(), s.end(), kQuote));
}

std::size_t leadingQuotes(std::string_view s) {
  std::size_t n = s.find_first_not_of(kQuote);
  return n == std::string_view::npos ? s.size() : n;
}

std::size_t trailingQuotes(std::string_view s) {
  std::size_t last = s.find_last_not_of(kQuote);
  return last == std::string_view::npos ? s.size() : s.size() - 1 - last;
}

bool isOdd(std::size_t n) { return n % 2 == 1; }

// A piece that opens a quoted cell and closes it again on its own (a quoted cell without commas).
bool closesItself(std::string_view piece) {
  return isOdd(trailingQuotes(piece)) && piece.size() >= 3 && !isOdd(countQuotes(piece));
}

std::string unquote(std::string_view cell) {
  std::string_view inner = cell.size() >= 2 ? cell.substr(1, cell.size() - 2) : std::string_view{};
  std::string out;
  out.reserve(inner.size());
  // Copies up to and including each quote, then skips the quote that doubles it.
  std::size_t pos = 0;
  for (std::size_t quote; (quote = inner.find(kQuote, pos)) != std::string_view::npos;) {
    out.append(inner, pos, quote + 1 - pos);
    pos = quote + 1;
    if (pos < inner.size() && inner[pos] == kQuote) ++pos;
  }
  out.append(inner, pos);
  return out;
}

std::string cleanCell(std::string_view cell, int line, int column) {
  if (cell.empty()) return {};
  if (isOdd(leadingQuotes(cell))) {
    if (!isOdd(trailingQuotes(cell)))
      throw CsvFormatError("数据引号无法匹配" + std::string(cell), line, column,
                           "the cell opens with a double quote that does not close at its end");
    return unquote(cell);
  }
  if (cell.size() >= 3 && cell.front() == kQuote) return unquote(cell);
  return std::string(cell);
}

// Reads physical lines; a terminator (CR, LF or CR LF) ends a line, so a final one adds no line.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}

  bool next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    std::size_t end = pos_;
    while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n') ++end;
    line = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    if (end < text_.size() && text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    ++lineNumber_;
    return true;
  }
  int lineNumber() const { return lineNumber_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  int lineNumber_ = 0;
};

// Cuts a record into cells; `pieces` is scratch space, reused across records.
std::vector<std::string> splitRecord(std::string_view record, int line, bool hasQuotes,
                                     std::vector<std::string_view>& pieces) {
  pieces.clear();
  std::size_t start = 0;
  for (std::size_t i = 0; i <= record.size(); ++i) {
    if (i < record.size() && record[i] != ',') continue;
    pieces.push_back(record.substr(start, i - start));
    start = i + 1;
  }

  std::vector<std::string> cells;
  cells.reserve(pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    std::string_view piece = pieces[i];
    if (!hasQuotes) {
      cells.emplace_back(piece);
    } else if (!isOdd(leadingQuotes(piece)) || closesItself(piece)) {
      cells.push_back(cleanCell(piece, line, static_cast<int>(cells.size()) + 1));
    } else {
      // An opened cell runs up to the first following piece that ends in an odd run of quotes;
      // the pieces are contiguous in the record, so the cell is the text between them.
      std::size_t last = i + 1;
      while (last < pieces.size() && !isOdd(trailingQuotes(pieces[last]))) ++last;
      if (last == pieces.size())
        throw CsvFormatError("数据格式有问题", line, static_cast<int>(cells.size()) + 1,
                             "the quoted cell that starts here does not end in this record");
      const char* begin = piece.data();
      const char* end = pieces[last].data() + pieces[last].size();
      cells.push_back(cleanCell(std::string_view(begin, static_cast<std::size_t>(end - begin)), line,
                                static_cast<int>(cells.size()) + 1));
      i = last;
    }
  }
  return cells;
}

}  // namespace

std::string CsvFormatError::describe() const {
  std::string out = "line " + std::to_string(line_);
  if (column_ > 0) out += ", column " + std::to_string(column_);
  out += ": ";
  out += what();
  if (!cause_.empty()) out += " (" + cause_ + ")";
  return out;
}

CsvReaderByString::CsvReaderByString(std::string_view parseString) {
  LineReader lines(parseString);
  std::string_view line;
  std::string joined;
  std::vector<std::string_view> pieces;
  auto addRecord = [&](std::string_view record, int start, bool hasQuotes) {
    rowAL.push_back(splitRecord(record, start, hasQuotes, pieces));
    colCount_ = std::max(colCount_, static_cast<int>(rowAL.back().size()));
    recordLines_.push_back(start);
  };
  while (lines.next(line)) {
    int start = lines.lineNumber();
    std::size_t quotes = countQuotes(line);
    if (!isOdd(quotes)) {
      addRecord(line, start, quotes > 0);
      continue;
    }
    // An odd count means a quoted cell runs on into the next lines.
    joined.assign(line);
    while (isOdd(quotes)) {
      if (!lines.next(line))
        throw CsvFormatError("CSV文件的格式有错误", start, 0,
                             "a double quote opened on this line is never closed before the end of the text");
      joined += "\r\n";
      joined += line;
      quotes += countQuotes(line);
    }
    addRecord(joined, start, true);
  }
}

const std::string& CsvReaderByString::operator()(int row, int col) const {
  static const std::string empty;
  if (row <= 0) throw CsvFormatError("行数不能小于0", 0);
  if (row > RowCount()) throw CsvFormatError("没有当前行的数据", 0);
  if (col <= 0) throw CsvFormatError("列数不能小于0", 0);
  if (col > ColCount()) throw CsvFormatError("没有当前列的数据", 0);
  const std::vector<std::string>& record = rowAL[static_cast<std::size_t>(row - 1)];
  return static_cast<std::size_t>(col) > record.size() ? empty : record[static_cast<std::size_t>(col - 1)];
}

void CsvReaderByString::CheckMaxRowValid(int maxRow) const {
  if (maxRow <= 0 && maxRow != -1) throw CsvFormatError("行数不能等于0或小于-1", 0);
  if (RowCount() < maxRow) throw CsvFormatError("没有当前行的数据", 0);
}

void CsvReaderByString::CheckMaxColValid(int maxCol) const {
  if (maxCol <= 0 && maxCol != -1) throw CsvFormatError("列数不能等于0或小于-1", 0);
  if (ColCount() < maxCol) throw CsvFormatError("没有当前列的数据", 0);
}
