// Text labels: string, font, size, colour, alignment, and simple rich text (<b>, <i>, <color>, <size>).
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/sprite.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/text_anchor.hpp"

namespace rr {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

// A piece of text with one style, as rich text splits a label.
struct TextRun {
  std::string text;
  bool bold = false;
  bool italic = false;
  Color color;  // the label's colour unless a <color> tag set it
  int size = 14;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits rich text into runs. Tags that are not properly opened and closed (in nesting order) stay
// in the text as written; so do unknown tags.
std::vector<TextRun> parseRichText(std::string_view text, const TextRun& base);

class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string t) { text_ = std::move(t); }
  const std::shared_ptr<Font>& font() const { return font_; }
  void setFont(std::shared_ptr<Font> f) { font_ = std::move(f); }
  int fontSize() const { return fontSize_; }
  void setFontSize(int s) { fontSize_ = s; }
  FontStyle fontStyle() const { return fontStyle_; }
  void setFontStyle(FontStyle s) { fontStyle_ = s; }
  TextAnchor alignment() const { return alignment_; }
  void setAlignment(TextAnchor a) { alignment_ = a; }
  bool supportRichText() const { return richText_; }
  void setSupportRichText(bool on) { richText_ = on; }
  float lineSpacing() const { return lineSpacing_; }
  void setLineSpacing(float s) { lineSpacing_ = s; }
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void setHorizontalOverflow(HorizontalWrapMode m) { horizontalOverflow_ = m; }
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void setVerticalOverflow(VerticalWrapMode m) { verticalOverflow_ = m; }

  // The styled runs to draw (one run of the whole text when rich text is off).
  std::vector<TextRun> runs() const;
  // The text without its rich-text tags.
  std::string plainText() const;

  static void describeFields(FieldList<Text>& f);

 private:
  std::string text_;
  std::shared_ptr<Font> font_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool richText_ = true;
  float lineSpacing_ = 1;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
};

}  // namespace rr

RR_ENUM_FIELD(rr::FontStyle, "Normal", "Bold", "Italic", "BoldAndItalic");
RR_ENUM_FIELD(rr::HorizontalWrapMode, "Wrap", "Overflow");
RR_ENUM_FIELD(rr::VerticalWrapMode, "Truncate", "Overflow");
