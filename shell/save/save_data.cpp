// The stored form is written by hand so that member order and escapes are exactly as saved games
// have them; reading goes through the engine's JSON parser.
#include "shell/save/save_data.hpp"

#include <array>
#include <limits>
#include <variant>

#include "engine/json/json.hpp"
#include "engine/json/json_text.hpp"
#include "engine/log/format.hpp"

namespace {

using IntMember = std::int32_t SaveData::*;
using BoolMember = bool SaveData::*;
using TextMember = std::optional<std::string> SaveData::*;

// Writes and reads the record through one table that pairs each JSON name with a pointer to its
// field. The variant's alternative decides how a field is written and which JSON kind it accepts,
// so a field without an entry in kMembers is not stored at all. Writing walks the table and
// escapes texts on the way; reading copies a base record, overwrites the members it finds and ends
// with SaveDataError at the first one of the wrong kind.
struct MemberSpec {
  const char* name;
  std::variant<IntMember, BoolMember, TextMember> member;
};

// The order here is the order in the stored text. Renaming an entry makes older records count that
// member as missing. The array size must match the entries: a larger one would leave a null name
// at the end.
const std::array<MemberSpec, 17> kMembers{{
    {"DateVersions", &SaveData::DateVersions},
    {"Coin", &SaveData::Coin},
    {"Key", &SaveData::Key},
    {"BigBoxValue", &SaveData::BigBoxValue},
    {"BallNum", &SaveData::BallNum},
    {"OutLevel", &SaveData::OutLevel},
    {"CurLevel", &SaveData::CurLevel},
    {"ballIndex", &SaveData::ballIndex},
    {"ballLockArr", &SaveData::ballLockArr},
    {"skyBoxLockArr", &SaveData::skyBoxLockArr},
    {"skyboxIndex", &SaveData::skyboxIndex},
    {"isMusic", &SaveData::isMusic},
    {"isSound", &SaveData::isSound},
    {"isShake", &SaveData::isShake},
    {"TurntableDay", &SaveData::TurntableDay},
    {"NoVideoNum", &SaveData::NoVideoNum},
    {"OutTurntableNum", &SaveData::OutTurntableNum},
}};

void appendEscape(std::string& out, unsigned unit) { out += rr::format("\\u{:04x}", unit); }

// Decodes one UTF-8 sequence at `i`; malformed bytes read as U+FFFD, one byte at a time.
char32_t decodeUtf8(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char lead = byte(i);
  // Leads below 0xC2 are ASCII, continuation bytes or the start of overlong two-byte forms, and
  // those from 0xF5 up would pass U+10FFFF; both get length 0.
  int length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
  if (length == 0 || i + length > s.size()) {
    ++i;
    return U'\uFFFD';
  }
  // The mask drops the length bits of the lead: for 0xE4, 0x7F >> 3 is 0x0F, which leaves 4.
  char32_t cp = lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    unsigned char next = byte(i + k);
    // Only the lead is skipped, since the byte that broke the sequence may itself start a
    // character.
    if ((next & 0xC0) != 0x80) {
      ++i;
      return U'\uFFFD';
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  // Overlong forms and surrogates are not characters.
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  // kMin is indexed by length: E0 80 80 decodes to 0, below the 0x800 a three-byte form must
  // reach, so it is refused.
  if (cp < kMin[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return U'\uFFFD';
  }
  i += length;
  return cp;
}

void appendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      if (c == '"' || c == '\\') out += '\\';
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    char32_t cp = c;
    if (c < 0x80)
      ++i;
    else
      cp = decodeUtf8(text, i);
    // An escape holds 16 bits, so higher characters become a surrogate pair: U+1F600 less 0x10000
    // is 0xF600, whose upper ten bits give d83d and lower ten de00.
    if (cp > 0xFFFF) {
      cp -= 0x10000;
      appendEscape(out, 0xD800 + (cp >> 10));
      appendEscape(out, 0xDC00 + (cp & 0x3FF));
    } else {
      appendEscape(out, cp);
    }
  }
  out += '"';
}

[[noreturn]] void fail(const char* member, std::string_view expected, const rr::Json& found) {
  throw SaveDataError(
      rr::format("save record member \"{}\" must be {}, found {}", member, expected, rr::jsonExcerpt(found)));
}

std::int32_t readInt(const rr::Json& v, const char* name) {
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  // Unsigned values are compared as unsigned, because one above the signed 64-bit range would not
  // survive being read as signed.
  if (v.is_number_unsigned() && v.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax))
    return static_cast<std::int32_t>(v.get<std::uint64_t>());
  // is_number_integer also holds for unsigned numbers, already settled above, hence the exclusion.
  // A number with a fraction passes neither test and fails.
  if (v.is_number_integer() && !v.is_number_unsigned() && v.get<std::int64_t>() >= kMin &&
      v.get<std::int64_t>() <= kMax)
    return static_cast<std::int32_t>(v.get<std::int64_t>());
  fail(name, "a whole number within 32 bits", v);
}

}  // namespace

// Resets the whole record first, so fields not set here return to zero and both lock lists to
// null, which the launch step takes as never built.
void SaveData::SetDefult() {
  *this = SaveData{};
  DateVersions = 1;
  OutLevel = 1;
  CurLevel = 1;
  isMusic = true;
  isSound = true;
  isShake = true;
  TurntableDay = kDefaultTurntableDay;
}

std::string SaveData::GetJson(const SaveData& data) {
  std::string out = "{";
  for (const MemberSpec& desc : kMembers) {
    // Only the opening brace is there before the first member, so no comma leads the list.
    if (out.size() > 1) out += ',';
    out += '"';
    out += desc.name;
    out += "\":";
    if (auto* m = std::get_if<IntMember>(&desc.member)) {
      // `m` points at the member pointer inside the variant: the expression reads as data.*(*m).
      out += std::to_string(data.**m);
    } else if (auto* b = std::get_if<BoolMember>(&desc.member)) {
      out += data.**b ? "true" : "false";
    } else {
      const std::optional<std::string>& text = data.*std::get<TextMember>(desc.member);
      if (text)
        appendQuoted(out, *text);
      else
        out += "null";
    }
  }
  out += '}';
  return out;
}

SaveData SaveData::BeJson(std::string_view json) { return BeJson(json, SaveData{}); }

SaveData SaveData::BeJson(std::string_view json, const SaveData& base,
                          std::vector<std::string>* missingMembers) {
  std::string error;
  std::optional<rr::Json> parsed = rr::tryParseJson(json, &error);
  if (!parsed) throw SaveDataError("save record is not valid JSON: " + error);
  if (!parsed->is_object())
    throw SaveDataError(rr::format("save record must be a JSON object, found {}", parsed->type_name()));
  // Works on a copy, so a throw midway leaves `base` untouched, though `missingMembers` may
  // already have gained names.
  SaveData data = base;
  for (const MemberSpec& desc : kMembers) {
    auto found = parsed->find(desc.name);
    if (found == parsed->end()) {
      // Absent differs from null: an absent member keeps base's value, while null clears a text
      // and is an error for a number or a flag.
      if (missingMembers) missingMembers->push_back(desc.name);
      continue;
    }
    const rr::Json& v = *found;
    if (auto* m = std::get_if<IntMember>(&desc.member)) {
      data.** m = readInt(v, desc.name);
    } else if (auto* b = std::get_if<BoolMember>(&desc.member)) {
      if (!v.is_boolean()) fail(desc.name, "true or false", v);
      data.** b = v.get<bool>();
    } else {
      std::optional<std::string>& text = data.*std::get<TextMember>(desc.member);
      if (v.is_null())
        text.reset();
      else if (v.is_string())
        text = v.get<std::string>();
      else
        fail(desc.name, "a string or null", v);
    }
  }
  return data;
}
