// The designer-data reader: values come out as written, and every kind of
// damage is one line naming the file and the member.
#include "engine/core/DataFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using engine::DataError;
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

TEST(DataFile, EachDamageIsOneLineNamingTheFileAndTheMember) {
  struct Case {
    std::string from, to;  // replaced in the good file
    const char* message;
  };
  // The table also fixes which fault wins. Replacing puck by 3 moves its old members under "x" to
  // keep the JSON valid, and the wrong kind of puck must be reported before the stray "x". The
  // value 1e12 is whole and above 1, yet it must be refused in the same words as 2.5.
  const Case cases[] = {
      {"\"radius\": 0.3", "\"radius\": \"big\"", "assets/pieces.json: puck.radius: expected a number above 0"},
      {"\"radius\": 0.3", "\"radius\": -0.3",
       "assets/pieces.json: puck.radius: expected a number above 0, got -0.3"},
      {"\"radius\": 0.3", "\"radius\": 0", "assets/pieces.json: puck.radius: expected a number above 0, got 0"},
      {"\"radius\": 0.3, ", "", "assets/pieces.json: puck.radius: missing, expected a number"},
      {"\"bounciness\": 0.9", "\"bounciness\": 1.5",
       "assets/pieces.json: puck.bounciness: expected a number from 0 to 1, got 1.5"},
      {"[0, -1.6]", "[0]", "assets/pieces.json: puck.spawn: expected a point [x, y]"},
      {"\"puck\": {", "\"puck\": 3, \"x\": {", "assets/pieces.json: puck: expected an object"},
      {"\"goals\": 7", "\"goals\": 0", "assets/pieces.json: goals: expected a whole number of at least 1, got 0"},
      {"\"goals\": 7", "\"goals\": 2.5", "assets/pieces.json: goals: expected a whole number of at least 1, got 2.5"},
      {"\"goals\": 7", "\"goals\": 1e12",
       "assets/pieces.json: goals: expected a whole number of at least 1, got 1e+12"},
      {"\"grows\": true", "\"grows\": 1", "assets/pieces.json: grows: expected true or false"},
      {"\"mode\": \"Hard\"", "\"mode\": \"Medium\"",
       "assets/pieces.json: mode: expected one of \"Easy\", \"Hard\", got \"Medium\""},
      {"[{\"id\": \"red\", \"price\": 10}, {\"id\": \"blue\"}]", "[]",
       "assets/pieces.json: items: expected at least 1 entry, got none"},
      {"{\"id\": \"blue\"}", "{\"id\": \"\"}", "assets/pieces.json: items[1].id: expected a non-empty text"},
      {"\"price\": 10", "\"price\": -1",
       "assets/pieces.json: items[0].price: expected a whole number of at least 0, got -1"},
      {"{\"id\": \"blue\"}", "{\"id\": \"blue\", \"prise\": 3}", "assets/pieces.json: items[1].prise: unknown member"},
      {"\"grows\": true", "\"grows\": true, \"grow\": false", "assets/pieces.json: grow: unknown member"},
      {"\"spawn\": [0, -1.6]", "\"spawn\": [0, -1.6], \"spin\": 2", "assets/pieces.json: puck.spin: unknown member"},
      {"\"goals\": 7,", "\"goals\": 7", "assets/pieces.json: not valid JSON: parse error at line 3"},
      {"\"goals\": 7,", "\"goals\": 1e999,", "assets/pieces.json: not valid JSON: number overflow"},
  };
  for (const Case& c : cases) {
    std::string text = kGood;
    const size_t at = text.find(c.from);
    // Stops the test if a row no longer matches the good text. Without this check, replace would
    // be given npos and throw std::out_of_range, which the handler below does not catch.
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    try {
      ReadPieces(DataFile::FromText(kFile, text));
      // Reached when nothing was thrown. The failure is not fatal, so the remaining rows still
      // run.
      ADD_FAILURE() << "accepted: " << c.to;
    } catch (const DataError& e) {
      const std::string message = e.what();
      EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
  }
}

TEST(DataFile, AFileThatCannotBeReadOrIsNoObjectIsNamed) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "glidepuck-datafile";
  std::filesystem::create_directories(dir);
  const std::string missing = (dir / "missing.json").string();
  // Clears a leftover of that name; remove does not throw when there is none.
  std::filesystem::remove(missing);
  try {
    DataFile::Open(missing);
    ADD_FAILURE() << "opened a missing file";
  } catch (const DataError& e) {
    EXPECT_EQ(std::string(e.what()), missing + ": cannot be read");
  }
  const std::string list = (dir / "list.json").string();
  // The unnamed stream closes at the end of this statement, so the text is on disk before Open
  // reads it. It is valid JSON, which leaves the kind of the top value as the reason for refusal.
  std::ofstream(list) << "[1, 2]";
  try {
    DataFile::Open(list);
    ADD_FAILURE() << "accepted a list";
  } catch (const DataError& e) {
    EXPECT_EQ(std::string(e.what()), list + ": expected an object at the top");
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
