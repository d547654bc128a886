#include "engine/core/DataFile.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace engine {

using nlohmann::json;

// The parsed document and the record of what was read, shared by a file and its views. Addresses
// inside root are the keys of read, so root must not change once views exist.
struct DataValue::Shared {
  std::string path;
  json root;
  std::set<const json*> read;  // values a loader looked up; the rest are unknown members
};

namespace {

std::string Show(double value) {
  // The stream's default format keeps six significant digits: 0.5 shows as 0.5, but 1234567 as
  // 1.23457e+06.
  std::ostringstream out;
  out << value;
  return out.str();
}

// A member's place, its name escaped and cut short like a quoted value.
std::string Join(const std::string& where, std::string_view name) {
  const std::string shown = TextExcerpt(name, 40);
  return where.empty() ? shown : where + "." + shown;
}

}  // namespace

// ---- DataRange ----------------------------------------------------------------

bool DataRange::Holds(double value) const {
  // With above set the lower bound is exclusive: 0 fails when min is 0, while without above it
  // passes. A NaN fails in both cases, because its comparisons are false.
  if (above ? !(value > min) : !(value >= min)) return false;
  return value <= max;
}

std::string DataRange::Describe() const {
  // An infinite bound counts as no bound and is left out. With neither bound the text is empty,
  // and the callers then name only the type.
  const bool low = std::isfinite(min), high = std::isfinite(max);
  if (low && high) return above ? "above " + Show(min) + " and at most " + Show(max)
                                : "from " + Show(min) + " to " + Show(max);
  if (low) return above ? "above " + Show(min) : "of at least " + Show(min);
  if (high) return "of at most " + Show(max);
  return "";
}

// ---- DataError ----------------------------------------------------------------

const char* DataErrorKindName(DataErrorKind kind) {
  switch (kind) {
    case DataErrorKind::Unreadable: return "Unreadable";
    case DataErrorKind::NotJson: return "NotJson";
    case DataErrorKind::Missing: return "Missing";
    case DataErrorKind::WrongType: return "WrongType";
    case DataErrorKind::OutOfRange: return "OutOfRange";
    case DataErrorKind::NotAnOption: return "NotAnOption";
    case DataErrorKind::TooLong: return "TooLong";
    case DataErrorKind::UnknownMember: return "UnknownMember";
    case DataErrorKind::Refused: return "Refused";
  }
  return "Refused";
}

DataError::DataError(DataErrorKind kind, std::string file, std::string member, const std::string& problem)
    : std::runtime_error(file + ": " + (member.empty() ? "" : member + ": ") + problem),
      kind_(kind),
      file_(std::move(file)),
      member_(std::move(member)) {}

// ---- DataValue ----------------------------------------------------------------

const std::string& DataValue::file() const { return shared_->path; }

void DataValue::Fail(const std::string& problem) const { Fail(DataErrorKind::Refused, problem); }

void DataValue::Fail(DataErrorKind kind, const std::string& problem) const {
  throw DataError(kind, shared_->path, where_, problem);
}

std::string DataValue::Child(std::string_view name) const { return Join(where_, name); }

void DataValue::RequireObject() const {
  if (!value_->is_object()) Fail(DataErrorKind::WrongType, "expected an object");
}

void DataValue::Missing(std::string_view name, const char* expected) const {
  throw DataError(DataErrorKind::Missing, shared_->path, Child(name), std::string("missing, expected ") + expected);
}

// The lookups by name below all go through here. A member counts as read once it is found, even if
// the typed read that follows fails. A JSON null is a present member, so the typed reads refuse it
// instead of using a fallback.
std::optional<DataValue> DataValue::Find(std::string_view name) const {
  RequireObject();
  auto it = value_->find(name);
  if (it == value_->end()) return std::nullopt;
  shared_->read.insert(&*it);
  return DataValue(shared_, &*it, Child(name));
}

DataValue DataValue::Member(std::string_view name) const {
  if (std::optional<DataValue> member = Find(name)) return *member;
  Missing(name, "a value");
}

bool DataValue::IsObject() const { return value_->is_object(); }

float DataValue::AsNumber(DataRange range) const {
  const std::string expected = "a number" + (range.Describe().empty() ? "" : " " + range.Describe());
  if (!value_->is_number()) Fail(DataErrorKind::WrongType, "expected " + expected);
  const double value = value_->get<double>();
  if (!range.Holds(value)) Fail(DataErrorKind::OutOfRange, "expected " + expected + ", got " + Show(value));
  return static_cast<float>(value);
}

int DataValue::AsInt(DataRange range) const {
  const std::string described = range.Describe();
  const std::string expected = "a whole number" + (described.empty() ? "" : " " + described);
  if (!value_->is_number()) Fail(DataErrorKind::WrongType, "expected " + expected);
  const double value = value_->get<double>();
  const bool fits = value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
  if (std::floor(value) != value) Fail(DataErrorKind::WrongType, "expected " + expected + ", got " + Show(value));
  if (!fits || !range.Holds(value)) Fail(DataErrorKind::OutOfRange, "expected " + expected + ", got " + Show(value));
  return static_cast<int>(value);
}

bool DataValue::AsBool() const {
  if (!value_->is_boolean()) Fail(DataErrorKind::WrongType, "expected true or false");
  return value_->get<bool>();
}

std::string DataValue::AsText(bool allowEmpty) const {
  if (!value_->is_string()) {
    Fail(DataErrorKind::WrongType, allowEmpty ? "expected a text" : "expected a non-empty text");
  }
  const std::string& held = value_->get_ref<const std::string&>();
  if (held.size() > kMaxTextBytes) Fail(DataErrorKind::TooLong, "too long");
  std::string text = held;
  if (!allowEmpty && text.empty()) Fail(DataErrorKind::OutOfRange, "expected a non-empty text");
  return text;
}

std::vector<DataValue> DataValue::AsList(size_t minCount) const {
  if (!value_->is_array()) Fail(DataErrorKind::WrongType, "expected a list");
  if (value_->size() < minCount) {
    Fail(DataErrorKind::OutOfRange, "expected at least " + std::to_string(minCount) +
                                        (minCount == 1 ? " entry" : " entries") + ", got " +
                                        (value_->empty() ? std::string("none") : std::to_string(value_->size())));
  }
  std::vector<DataValue> items;
  items.reserve(value_->size());
  for (size_t i = 0; i < value_->size(); ++i) {
    const json* item = &(*value_)[i];
    shared_->read.insert(item);
    items.push_back(DataValue(shared_, item, where_ + "[" + std::to_string(i) + "]"));
  }
  return items;
}

Vec2 DataValue::AsPoint() const {
  if (!value_->is_array() || value_->size() != 2 || !(*value_)[0].is_number() || !(*value_)[1].is_number()) {
    Fail(DataErrorKind::WrongType, "expected a point [x, y]");
  }
  return {(*value_)[0].get<float>(), (*value_)[1].get<float>()};
}

float DataValue::Number(std::string_view name, DataRange range) const {
  if (std::optional<DataValue> member = Find(name)) return member->AsNumber(range);
  Missing(name, "a number");
}

// The fallback stands in only for an absent member and is returned without a range check. A member
// that is present with a wrong type or range still fails.
float DataValue::Number(std::string_view name, float fallback, DataRange range) const {
  if (std::optional<DataValue> member = Find(name)) return member->AsNumber(range);
  return fallback;
}

int DataValue::Int(std::string_view name, DataRange range) const {
  if (std::optional<DataValue> member = Find(name)) return member->AsInt(range);
  Missing(name, "a whole number");
}

int DataValue::Int(std::string_view name, int fallback, DataRange range) const {
  if (std::optional<DataValue> member = Find(name)) return member->AsInt(range);
  return fallback;
}

bool DataValue::Bool(std::string_view name) const {
  if (std::optional<DataValue> member = Find(name)) return member->AsBool();
  Missing(name, "true or false");
}

bool DataValue::Bool(std::string_view name, bool fallback) const {
  if (std::optional<DataValue> member = Find(name)) return member->AsBool();
  return fallback;
}

std::string DataValue::Text(std::string_view name, bool allowEmpty) const {
  if (std::optional<DataValue> member = Find(name)) return member->AsText(allowEmpty);
  Missing(name, "a text");
}

std::string DataValue::Text(std::string_view name, const std::string& fallback) const {
  // An empty text that is present is returned as it is; it does not bring in the fallback.
  if (std::optional<DataValue> member = Find(name)) return member->AsText(true);
  return fallback;
}

DataValue DataValue::Object(std::string_view name) const {
  std::optional<DataValue> member = Find(name);
  if (!member) Missing(name, "an object");
  // Checked now, so a wrong type is reported even if the loader then looks up nothing inside.
  member->RequireObject();
  return *member;
}

std::vector<DataValue> DataValue::List(std::string_view name, size_t minCount) const {
  if (std::optional<DataValue> member = Find(name)) return member->AsList(minCount);
  Missing(name, "a list");
}

Vec2 DataValue::Point(std::string_view name) const {
  if (std::optional<DataValue> member = Find(name)) return member->AsPoint();
  Missing(name, "a point [x, y]");
}

// ---- DataFile -----------------------------------------------------------------

DataFile DataFile::FromText(const std::string& path, const std::string& text) {
  auto shared = std::make_shared<DataValue::Shared>();
  shared->path = path;
  try {
    shared->root = json::parse(text);
  } catch (const json::exception& e) {
    // A syntax error, or a number too large for a double (out_of_range).
    // nlohmann's text starts with its own tag, "[json.exception.parse_error.101] ".
    std::string what = e.what();
    // Its "last read" part quotes the file as it is: escaped and cut short here.
    if (size_t tag = what.find("] "); tag != std::string::npos) what = what.substr(tag + 2);
    throw DataError(DataErrorKind::NotJson, path, "", "not valid JSON: " + TextExcerpt(what, 160));
  }
  DataFile file(std::move(shared));
  file.root();
  return file;
}

DataFile DataFile::Open(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError(DataErrorKind::Unreadable, path, "", "cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw DataError(DataErrorKind::Unreadable, path, "", "cannot be read");
  return FromText(path, text.str());
}

const std::string& DataFile::path() const { return shared_->path; }

DataValue DataFile::root() const {
  if (!shared_->root.is_object()) {
    throw DataError(DataErrorKind::WrongType, shared_->path, "", "expected an object at the top");
  }
  return DataValue(shared_, &shared_->root, "");
}

void DataFile::Finish() const {
  // Walks what was read; the first member that was never looked up is unknown.
  auto walk = [this](auto& self, const json& value, const std::string& where) -> void {
    if (value.is_object()) {
      for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string member = Join(where, it.key());
        if (!shared_->read.count(&*it)) {
          throw DataError(DataErrorKind::UnknownMember, shared_->path, member, "unknown member");
        }
        self(self, *it, member);
      }
    } else if (value.is_array()) {
      for (size_t i = 0; i < value.size(); ++i) {
        if (shared_->read.count(&value[i])) self(self, value[i], where + "[" + std::to_string(i) + "]");
      }
    }
  };
  walk(walk, shared_->root, "");
}

}  // namespace engine
