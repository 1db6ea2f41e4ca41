// Text labels and the rich-text parser.
#include "engine/ui/text.hpp"

#include <cstdint>
#include <map>
#include <optional>

#include "engine/text/color_text.hpp"
#include "engine/text/number_text.hpp"

namespace rr {
namespace {

// Turns a label's string into styled runs. The parser first collects tokens that read as valid
// tags, then pairs opening and closing ones with a stack, then cuts the text at the paired tags
// while a second stack tracks the style in force. Text::runs supplies the base style from the
// label's own fields, and plainText joins the resulting runs.
enum class TagKind { Bold, Italic, Color, Size };

// The byte range is half-open: `end` is one past the '>'. `matched` stays false until pairing
// finds the partner, and only matched tokens are cut out of the text.
struct Token {
  std::size_t begin, end;  // the tag's bytes in the text
  TagKind kind;
  bool closing;
  Color color;
  int size = 0;
  bool matched = false;
};

std::optional<Color> namedColor(std::string_view v) {
  static const std::map<std::string_view, Color> names{
      {"aqua", Color::rgba8(0, 255, 255)},        {"black", Color::rgba8(0, 0, 0)},
      {"blue", Color::rgba8(0, 0, 255)},          {"brown", Color::rgba8(165, 42, 42)},
      {"cyan", Color::rgba8(0, 255, 255)},        {"darkblue", Color::rgba8(0, 0, 160)},
      {"fuchsia", Color::rgba8(255, 0, 255)},     {"green", Color::rgba8(0, 128, 0)},
      {"grey", Color::rgba8(128, 128, 128)},      {"gray", Color::rgba8(128, 128, 128)},
      {"lightblue", Color::rgba8(173, 216, 230)}, {"lime", Color::rgba8(0, 255, 0)},
      {"magenta", Color::rgba8(255, 0, 255)},     {"maroon", Color::rgba8(128, 0, 0)},
      {"navy", Color::rgba8(0, 0, 128)},          {"olive", Color::rgba8(128, 128, 0)},
      {"orange", Color::rgba8(255, 165, 0)},      {"purple", Color::rgba8(128, 0, 128)},
      {"red", Color::rgba8(255, 0, 0)},           {"silver", Color::rgba8(192, 192, 192)},
      {"teal", Color::rgba8(0, 128, 128)},        {"white", Color::rgba8(255, 255, 255)},
      {"yellow", Color::rgba8(255, 255, 0)}};
  // The lookup is case-sensitive; any name outside the table goes to the hex parser.
  if (auto it = names.find(v); it != names.end()) return it->second;
  return rr::text::parseHexColor(v);
}

// Reads the tag starting at text[at] == '<'.
std::optional<Token> readTag(std::string_view text, std::size_t at) {
  std::size_t close = text.find('>', at);
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view body = text.substr(at + 1, close - at - 1);
  Token t{at, close + 1, TagKind::Bold, false, {}, 0, false};
  if (!body.empty() && body[0] == '/') {
    t.closing = true;
    body.remove_prefix(1);
  }
  // Without '=' the find gives npos and the name is the whole body; "color=red" splits into
  // "color" and "red".
  std::string_view name = body.substr(0, body.find('='));
  std::string_view value = name.size() < body.size() ? body.substr(name.size() + 1) : std::string_view{};
  // The length test keeps a lone quote from counting as both the opening and the closing one.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    value = value.substr(1, value.size() - 2);
  // Compares lengths rather than testing the value, so "<b=>" counts as having one and is
  // rejected.
  bool hasValue = name.size() < body.size();
  if (name == "b" && !hasValue) {
    t.kind = TagKind::Bold;
  } else if (name == "i" && !hasValue) {
    t.kind = TagKind::Italic;
  } else if (name == "color") {
    t.kind = TagKind::Color;
    if (!t.closing) {
      auto c = namedColor(value);
      if (!c) return std::nullopt;
      t.color = *c;
    } else if (hasValue) {
      return std::nullopt;
    }
  } else if (name == "size") {
    t.kind = TagKind::Size;
    if (!t.closing) {
      std::optional<std::int32_t> size = rr::text::parseInt32(value);
      if (!size || *size <= 0) return std::nullopt;
      t.size = *size;
    } else if (hasValue) {
      return std::nullopt;
    }
  } else {
    return std::nullopt;
  }
  return t;
}

}  // namespace

std::vector<TextRun> parseRichText(std::string_view text, const TextRun& base) {
  std::vector<Token> tokens;
  for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1))
    if (auto t = readTag(text, at)) {
      tokens.push_back(*t);
      // Stops on the '>' because the loop searches from at + 1. After a rejected '<' only that
      // byte is skipped, so "<a <b>" still yields the "<b>".
      at = t->end - 1;
    }
  // Pair tags in nesting order; whatever stays unpaired is plain text.
  std::vector<std::size_t> open;
  // A closing tag pairs only with the innermost open one. In "<b><i>x</b></i>" the "</b>" meets an
  // open italic and stays text, "</i>" then pairs, and the result is a plain "<b>" followed by an
  // italic "x</b>".
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (!tokens[i].closing) {
      open.push_back(i);
    } else if (!open.empty() && tokens[open.back()].kind == tokens[i].kind) {
      tokens[open.back()].matched = tokens[i].matched = true;
      open.pop_back();
    }
  }
  std::vector<TextRun> runs;
  // The base style stays at the bottom: matched tags are balanced and nested, so no pop can empty
  // the stack.
  std::vector<TextRun> styles{base};
  TextRun current = base;
  current.text.clear();
  auto flush = [&] {
    if (!current.text.empty()) runs.push_back(current);
    current.text.clear();
  };
  std::size_t pos = 0;
  for (const Token& t : tokens) {
    // Skipping without moving `pos` leaves the unmatched tag's bytes to be copied with the next
    // stretch of text.
    if (!t.matched) continue;
    current.text.append(text.substr(pos, t.begin - pos));
    pos = t.end;
    flush();
    if (t.closing) {
      styles.pop_back();
    } else {
      // Starts from the enclosing style, so nested tags add up; an inner size or colour replaces
      // the outer one.
      TextRun s = styles.back();
      if (t.kind == TagKind::Bold) s.bold = true;
      if (t.kind == TagKind::Italic) s.italic = true;
      if (t.kind == TagKind::Color) s.color = t.color;
      if (t.kind == TagKind::Size) s.size = t.size;
      styles.push_back(s);
    }
    TextRun next = styles.back();
    next.text.clear();
    current = next;
  }
  current.text.append(text.substr(pos));
  flush();
  return runs;
}

std::vector<TextRun> Text::runs() const {
  TextRun base;
  base.bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
  base.italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
  base.color = color();
  base.size = fontSize_;
  if (!richText_) {
    base.text = text_;
    // Empty text gives no runs, the same as the rich-text path, where flush drops empty pieces.
    return base.text.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{base};
  }
  return parseRichText(text_, base);
}

std::string Text::plainText() const {
  std::string out;
  for (const TextRun& r : runs()) out += r.text;
  return out;
}

void Text::describeFields(FieldList<Text>& f) {
  f.inherit<Graphic>()
      .add("text", &Text::text_)
      .add("font", &Text::font_)
      .add("fontSize", &Text::fontSize_)
      .add("fontStyle", &Text::fontStyle_)
      .add("alignment", &Text::alignment_)
      .add("supportRichText", &Text::richText_)
      .add("lineSpacing", &Text::lineSpacing_)
      .add("horizontalOverflow", &Text::horizontalOverflow_)
      .add("verticalOverflow", &Text::verticalOverflow_);
}

}  // namespace rr
