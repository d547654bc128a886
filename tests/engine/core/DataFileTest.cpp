// The designer-data reader: values come out as written, and every kind of
// damage is one line naming the file and the member.
#include "engine/core/DataFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

namespace {

using engine::DataError;
using engine::DataErrorKind;
using engine::DataFile;
using engine::DataRange;
using engine::DataValue;

// Exercises the JSON reader from both sides: a good text must yield the values written in it, and
// an edited copy of that text must raise a DataError whose message starts with the expected words.
// ReadPieces plays the part of a game loader for both. Because the good text passes through it
// without a throw, a rejected copy can be put down to its edit. The last test uses real files in a
// temporary directory, for failures that come before a member is read.
enum class Mode { Easy, Hard };

// Goes to FromText beside the text itself. The messages expected in the damage table start with
// this name, so the two must change together.
const char* kFile = "assets/pieces.json";

// Reads a file shaped like the game's: a nested object, a list of records.
void ReadPieces(const DataFile& file) {
  const DataValue root = file.root();
  const DataValue puck = root.Object("puck");
  // Above leaves out its bound while AtLeast includes it: a radius of 0 is refused here, but a
  // price of 0 would pass below.
  puck.Number("radius", DataRange::Above(0));
  puck.Number("bounciness", DataRange::Between(0, 1));
  puck.Point("spawn");
  root.Int("goals", DataRange::AtLeast(1));
  root.Bool("grows");
  root.Choice<Mode>("mode", {{"Easy", Mode::Easy}, {"Hard", Mode::Hard}});
  for (const DataValue& item : root.List("items")) {
    item.Text("id");
    // The middle argument is the fallback, which makes the member optional. The second record of
    // the good text has no price and is still accepted.
    item.Int("price", 0, DataRange::AtLeast(0));
  }
  // Has to stay after the reads. The damage table adds prise, grow and spin, which no line above
  // asks for, and which names are unknown is settled once the reads are done.
  file.Finish();
}

constexpr const char* kGood = R"({
  "puck": {"radius": 0.3, "bounciness": 0.9, "spawn": [0, -1.6]},
  "goals": 7, "grows": true, "mode": "Hard",
  "items": [{"id": "red", "price": 10}, {"id": "blue"}]
})";

// How ReadPieces refuses the good file once `from` is replaced by `to`: the
// error's line, kind and member.
struct Refused {
  std::string line;
  std::optional<DataErrorKind> kind;  // none when nothing was refused
  std::string member;
};
Refused RefusalOf(const std::string& from, const std::string& to) {
  std::string text = kGood;
  const size_t at = text.find(from);
  if (at == std::string::npos) return {"(no " + from + " in the good file)", std::nullopt, ""};
  text.replace(at, from.size(), to);
  try {
    ReadPieces(DataFile::FromText(kFile, text));
  } catch (const DataError& e) {
    EXPECT_EQ(e.file(), kFile);
    return {e.what(), e.kind(), e.member()};
  }
  return {"(accepted: " + to.substr(0, 80) + ")", std::nullopt, ""};
}
// The one line of that refusal.
std::string Refusal(const std::string& from, const std::string& to) { return RefusalOf(from, to).line; }

TEST(DataFile, ReadsEveryKindOfValueAsWritten) {
  const DataFile file = DataFile::FromText(kFile, kGood);
  const DataValue root = file.root();
  const DataValue puck = root.Object("puck");
  EXPECT_FLOAT_EQ(puck.Number("radius", DataRange::Above(0)), 0.3f);
  EXPECT_FLOAT_EQ(puck.Point("spawn").y, -1.6f);
  EXPECT_EQ(root.Int("goals"), 7);
  EXPECT_TRUE(root.Bool("grows"));
  EXPECT_EQ(root.Choice<Mode>("mode", {{"Easy", Mode::Easy}, {"Hard", Mode::Hard}}), Mode::Hard);
  const std::vector<DataValue> items = root.List("items");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].Text("id"), "red");
  EXPECT_EQ(items[0].Int("price", 0, DataRange::AtLeast(0)), 10);
  EXPECT_EQ(items[1].Int("price", 4, DataRange::AtLeast(0)), 4);  // left out: the fallback
  // Entries count from zero, so the second record is items[1], the same path that the error
  // messages use.
  EXPECT_EQ(items[1].where(), "items[1]");
  EXPECT_NO_THROW(ReadPieces(DataFile::FromText(kFile, kGood)));
}

TEST(DataFile, EachDamageIsOneLineNamingTheFileAndTheMemberWithItsKind) {
  using K = DataErrorKind;
  struct Case {
    std::string from, to;  // replaced in the good file
    K kind;
    const char* member;
    const char* message;
  };
  const Case cases[] = {
      {"\"radius\": 0.3", "\"radius\": \"big\"", K::WrongType, "puck.radius",
       "assets/pieces.json: puck.radius: expected a number above 0"},
      {"\"radius\": 0.3", "\"radius\": -0.3", K::OutOfRange, "puck.radius",
       "assets/pieces.json: puck.radius: expected a number above 0, got -0.3"},
      {"\"radius\": 0.3", "\"radius\": 0", K::OutOfRange, "puck.radius",
       "assets/pieces.json: puck.radius: expected a number above 0, got 0"},
      {"\"radius\": 0.3, ", "", K::Missing, "puck.radius", "assets/pieces.json: puck.radius: missing, expected a number"},
      {"\"bounciness\": 0.9", "\"bounciness\": 1.5", K::OutOfRange, "puck.bounciness",
       "assets/pieces.json: puck.bounciness: expected a number from 0 to 1, got 1.5"},
      {"[0, -1.6]", "[0]", K::WrongType, "puck.spawn", "assets/pieces.json: puck.spawn: expected a point [x, y]"},
      {"\"puck\": {", "\"puck\": 3, \"x\": {", K::WrongType, "puck", "assets/pieces.json: puck: expected an object"},
      {"\"goals\": 7", "\"goals\": 0", K::OutOfRange, "goals",
       "assets/pieces.json: goals: expected a whole number of at least 1, got 0"},
      {"\"goals\": 7", "\"goals\": 2.5", K::WrongType, "goals",
       "assets/pieces.json: goals: expected a whole number of at least 1, got 2.5"},
      {"\"goals\": 7", "\"goals\": 1e12", K::OutOfRange, "goals",
       "assets/pieces.json: goals: expected a whole number of at least 1, got 1e+12"},
      {"\"grows\": true", "\"grows\": 1", K::WrongType, "grows", "assets/pieces.json: grows: expected true or false"},
      {"\"mode\": \"Hard\"", "\"mode\": \"Medium\"", K::NotAnOption, "mode",
       "assets/pieces.json: mode: expected one of \"Easy\", \"Hard\", got \"Medium\""},
      {"[{\"id\": \"red\", \"price\": 10}, {\"id\": \"blue\"}]", "[]", K::OutOfRange, "items",
       "assets/pieces.json: items: expected at least 1 entry, got none"},
      {"{\"id\": \"blue\"}", "{\"id\": \"\"}", K::OutOfRange, "items[1].id",
       "assets/pieces.json: items[1].id: expected a non-empty text"},
      {"\"price\": 10", "\"price\": -1", K::OutOfRange, "items[0].price",
       "assets/pieces.json: items[0].price: expected a whole number of at least 0, got -1"},
      {"{\"id\": \"blue\"}", "{\"id\": \"blue\", \"prise\": 3}", K::UnknownMember, "items[1].prise",
       "assets/pieces.json: items[1].prise: unknown member"},
      {"\"grows\": true", "\"grows\": true, \"grow\": false", K::UnknownMember, "grow",
       "assets/pieces.json: grow: unknown member"},
      {"\"spawn\": [0, -1.6]", "\"spawn\": [0, -1.6], \"spin\": 2", K::UnknownMember, "puck.spin",
       "assets/pieces.json: puck.spin: unknown member"},
      {"\"goals\": 7,", "\"goals\": 7", K::NotJson, "", "assets/pieces.json: not valid JSON: parse error at line 3"},
      {"\"goals\": 7,", "\"goals\": 1e999,", K::NotJson, "", "assets/pieces.json: not valid JSON: number overflow"},
      {"{\"id\": \"blue\"}", "{\"id\": \"" + std::string(DataValue::kMaxTextBytes + 1, 'b') + "\"}", K::TooLong,
       "items[1].id", "assets/pieces.json: items[1].id: too long"},
  };
  for (const Case& c : cases) {
    const Refused refused = RefusalOf(c.from, c.to);
    EXPECT_EQ(refused.line.rfind(c.message, 0), 0u) << refused.line;
    EXPECT_EQ(refused.line.find('\n'), std::string::npos) << refused.line;
    ASSERT_TRUE(refused.kind) << refused.line;
    EXPECT_STREQ(DataErrorKindName(*refused.kind), DataErrorKindName(c.kind)) << refused.line;
    EXPECT_EQ(refused.member, c.member) << refused.line;
  }
}

TEST(DataFile, ALoadersOwnRuleIsRefusedByKindAtTheMember) {
  const DataFile file = DataFile::FromText(kFile, kGood);
  try {
    file.root().Object("puck").Member("radius").Fail("expected a puck that fits the table");
    ADD_FAILURE() << "not refused";
  } catch (const DataError& e) {
    EXPECT_EQ(e.kind(), DataErrorKind::Refused);
    EXPECT_EQ(e.member(), "puck.radius");
    EXPECT_STREQ(e.what(), "assets/pieces.json: puck.radius: expected a puck that fits the table");
  }
}

TEST(DataFile, WhatARefusalQuotesIsShortAndEscapedAndTooLongATextIsRefused) {
  const std::string huge(10 * 1024 * 1024, 'x');
  const std::string forty(40, 'x');
  struct Case {
    std::string from, to;  // replaced in the good file
    std::string message;   // the whole line
  };
  const Case cases[] = {
      {"\"Hard\"", "\"Me\\ndium\"",
       "assets/pieces.json: mode: expected one of \"Easy\", \"Hard\", got \"Me\\x0adium\""},
      {"\"Hard\"", "\"\\u001b[2J\\\\Hard\"",
       "assets/pieces.json: mode: expected one of \"Easy\", \"Hard\", got \"\\x1b[2J\\\\Hard\""},
      {"\"Hard\"", "\"" + std::string(100, 'x') + "\"",
       "assets/pieces.json: mode: expected one of \"Easy\", \"Hard\", got \"" + forty + "...\""},
      {"\"Hard\"", "\"" + huge + "\"", "assets/pieces.json: mode: too long"},
      {"{\"id\": \"blue\"}", "{\"id\": \"blue\", \"pri\\nse\": 3}", "assets/pieces.json: items[1].pri\\x0ase: unknown member"},
      {"{\"id\": \"blue\"}", "{\"id\": \"blue\", \"" + huge + "\": 3}", "assets/pieces.json: items[1]." + forty + "...: unknown member"},
      {"{\"id\": \"blue\"}", "{\"id\": \"" + huge + "\"}", "assets/pieces.json: items[1].id: too long"},
      {"{\"id\": \"blue\"}", "{\"id\": \"" + std::string(DataValue::kMaxTextBytes + 1, 'b') + "\"}",
       "assets/pieces.json: items[1].id: too long"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Refusal(c.from, c.to), c.message);
  }
  // A file cut short inside a long text: the parser's complaint is cut short too.
  const std::string cut = Refusal("\"goals\": 7,", "\"goals\": \"\x1b" + huge);
  EXPECT_EQ(cut.rfind("assets/pieces.json: not valid JSON: ", 0), 0u) << cut.substr(0, 300);
  EXPECT_LT(cut.size(), 300u);
  EXPECT_EQ(cut.find_first_of("\n\x1b"), std::string::npos);
  // The longest text allowed reads back whole.
  const std::string longest(DataValue::kMaxTextBytes, 'b');
  std::string text = kGood;
  text.replace(text.find("\"blue\""), 6, "\"" + longest + "\"");
  EXPECT_EQ(DataFile::FromText(kFile, text).root().List("items")[1].Text("id"), longest);
}

TEST(DataFile, AFileThatCannotBeReadOrIsNoObjectIsNamed) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "glidepuck-datafile";
  std::filesystem::create_directories(dir);
  const std::string missing = (dir / "missing.json").string();
  std::filesystem::remove(missing);
  try {
    DataFile::Open(missing);
    ADD_FAILURE() << "opened a missing file";
  } catch (const DataError& e) {
    EXPECT_EQ(e.kind(), DataErrorKind::Unreadable);
    EXPECT_EQ(std::string(e.what()), missing + ": cannot be read");
  }
  const std::string list = (dir / "list.json").string();
  std::ofstream(list) << "[1, 2]";
  try {
    DataFile::Open(list);
    ADD_FAILURE() << "accepted a list";
  } catch (const DataError& e) {
    EXPECT_EQ(e.kind(), DataErrorKind::WrongType);
    EXPECT_EQ(std::string(e.what()), list + ": expected an object at the top");
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
