// DataFile: the one reader of designer data (JSON files in assets/).
//
// Contract: every value a loader takes is checked where it is read - present,
// of the expected type, inside its sane range - and anything wrong is thrown
// as a DataError whose text is one line naming the file and the member:
//   assets/match.json: puck.maxSpeed: expected a number
//   assets/match.json: puck.radius: expected a number above 0, got -0.3
//   assets/achievements.json: achievements[2].steps: missing, expected a whole number
//   assets/match.json: menus.goalCounts: expected at least 1 entry, got none
// A refused text, and a member name, is quoted as at most 40 bytes, escaped
// (engine/core/TextExcerpt.h), so the line stays one short line whatever the
// file holds; a text longer than kMaxTextBytes is refused as "too long":
//   assets/theme.json: musicMain: expected the name of one of the game's sounds, got "pol\x0aka"
//   assets/theme.json: gameTitle: too long
// Members are required unless read with a fallback (the Number(name, fallback)
// forms) or looked up with Find. Finish() refuses members the loader never
// read, so a misspelt optional member is an error too, not silently ignored.
//
//   engine::DataFile file = engine::DataFile::Open(path);
//   const engine::DataValue root = file.root();
//   design.maxSpeed = root.Object("puck").Number("maxSpeed", engine::DataRange::Above(0));
//   for (const engine::DataValue& item : root.List("items")) items.push_back(item.Text("id"));
//   file.Finish();
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TextExcerpt.h"

namespace engine {

// What is wrong with a piece of designer data, for callers and tests that
// act on it; the error's text says the same for a person.
enum class DataErrorKind {
  Unreadable,     // the file cannot be read
  NotJson,        // the file is not valid JSON
  Missing,        // a required member is absent
  WrongType,      // a value of another type: a text where a number goes, a fraction for a whole number
  OutOfRange,     // a number outside its range, too short a list, an empty text that may not be
  NotAnOption,    // a text that names none of the allowed choices
  TooLong,        // a text over DataValue::kMaxTextBytes
  UnknownMember,  // a member no loader reads (a misspelling)
  Refused,        // a value a loader's own rule refuses (DataValue::Fail)
};
// The kind's name, e.g. "OutOfRange".
const char* DataErrorKindName(DataErrorKind kind);

// Damaged designer data; what() is "<file>: <member>: <problem>", one line.
class DataError : public std::runtime_error {
 public:
  DataError(DataErrorKind kind, std::string file, std::string member, const std::string& problem);
  DataErrorKind kind() const { return kind_; }
  // The file, as it was named to the reader.
  const std::string& file() const { return file_; }
  // The member's path ("puck.radius", "items[1].id"); empty for the file as a whole.
  const std::string& member() const { return member_; }

 private:
  DataErrorKind kind_;
  std::string file_, member_;
};

// The sane range of a designer number; both ends inclusive unless `above`.
struct DataRange {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  bool above = false;  // min itself is refused

  static DataRange Any() { return {}; }
  static DataRange AtLeast(double low) { return {.min = low}; }
  static DataRange Above(double low) { return {.min = low, .above = true}; }
  static DataRange Between(double low, double high) { return {.min = low, .max = high}; }
  bool Holds(double value) const;
  // "above 0", "of at least 1", "from 0 to 1"; empty for Any().
  std::string Describe() const;
};

class DataValue {
 public:
  // The longest text a designer value may hold, in bytes: more than any
  // screen can show, and room for a long address.
  static constexpr size_t kMaxTextBytes = 2048;
  // Outside text as an error line quotes it: "...", at most 40 bytes, escaped.
  static std::string Quote(std::string_view text) { return QuotedExcerpt(text, kQuotedBytes); }

  // The member's place in the file: "puck.maxSpeed", "achievements[2].steps"; "" for the top.
  const std::string& where() const { return where_; }
  const std::string& file() const;

  // ---- members of an object value; a missing member is an error ----
  float Number(std::string_view name, DataRange range = {}) const;
  // A member that may be left out: `fallback` when absent, checked like the above when present.
  float Number(std::string_view name, float fallback, DataRange range) const;
  int Int(std::string_view name, DataRange range = {}) const;
  int Int(std::string_view name, int fallback, DataRange range) const;
  bool Bool(std::string_view name) const;
  bool Bool(std::string_view name, bool fallback) const;
  std::string Text(std::string_view name, bool allowEmpty = false) const;
  std::string Text(std::string_view name, const std::string& fallback) const;
  DataValue Object(std::string_view name) const;
  // The entries of a list member; fewer than `minCount` is an error.
  std::vector<DataValue> List(std::string_view name, size_t minCount = 1) const;
  // [x, y] as a point.
  Vec2 Point(std::string_view name) const;
  // One of the given names, as its value: Choice("difficulty", {{"Easy", Easy}, ...}).
  template <class T>
  T Choice(std::string_view name, const std::vector<std::pair<std::string, T>>& options) const {
    const std::string chosen = Member(name).AsText();
    for (const auto& [text, value] : options) {
      if (text == chosen) return value;
    }
    Member(name).Fail(DataErrorKind::NotAnOption, "expected one of " + Names(options) + ", got " + Quote(chosen));
  }
  // The member if present (marked as read), nothing otherwise.
  std::optional<DataValue> Find(std::string_view name) const;
  // The member, of any type; missing is an error.
  DataValue Member(std::string_view name) const;

  // ---- this value itself ----
  float AsNumber(DataRange range = {}) const;
  int AsInt(DataRange range = {}) const;
  bool AsBool() const;
  std::string AsText(bool allowEmpty = true) const;
  std::vector<DataValue> AsList(size_t minCount = 1) const;
  Vec2 AsPoint() const;
  bool IsObject() const;

  // Throws "<file>: <where>: <problem>" as a Refused DataError.
  [[noreturn]] void Fail(const std::string& problem) const;
  // The same, of another kind.
  [[noreturn]] void Fail(DataErrorKind kind, const std::string& problem) const;

 private:
  friend class DataFile;
  static constexpr size_t kQuotedBytes = 40;
  struct Shared;
  DataValue(std::shared_ptr<Shared> shared, const nlohmann::json* value, std::string where)
      : shared_(std::move(shared)), value_(value), where_(std::move(where)) {}
  std::string Child(std::string_view name) const;
  void RequireObject() const;
  [[noreturn]] void Missing(std::string_view name, const char* expected) const;
  template <class T>
  static std::string Names(const std::vector<std::pair<std::string, T>>& options) {
    std::string names;
    for (size_t i = 0; i < options.size(); ++i) names += (i ? ", \"" : "\"") + options[i].first + "\"";
    return names;
  }

  std::shared_ptr<Shared> shared_;
  const nlohmann::json* value_;
  std::string where_;
};

class DataFile {
 public:
  // Reads and parses `path`: "<path>: cannot be read", "<path>: not valid JSON: ..." otherwise.
  static DataFile Open(const std::string& path);
  // Parses `text` as if it were the file `path` (for data built in memory).
  static DataFile FromText(const std::string& path, const std::string& text);

  const std::string& path() const;
  // The top-level value; it must be an object.
  DataValue root() const;
  // Refuses the first member no loader read: "<path>: puck.maxSpeeed: unknown member".
  void Finish() const;

 private:
  explicit DataFile(std::shared_ptr<DataValue::Shared> shared) : shared_(std::move(shared)) {}
  std::shared_ptr<DataValue::Shared> shared_;
};

}  // namespace engine
