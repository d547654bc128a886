/*
 * Checks that the typed preference helpers keep their promises on top of an in-memory store: what
 * counts as true, what reads as the default, and that values come back exactly. Each test starts
 * with a fresh store, then writes through the helpers and reads the raw rows, or the other way
 * round, so that both sides of the encoding are pinned. Booleans live in integer rows. Longs,
 * floats and arrays are held as text, so much of the checking is about text that does not parse.
 * Reads use a default that differs from the expected value wherever a failed read could otherwise
 * pass.
 */
#include "game/foundation/PrefsX.h"

#include <cmath>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "game/foundation/Vars.h"

namespace {

using Quillon::Glidepuck::Vars;
using Quillon::Utils::PrefsX;

class PrefsXTest : public ::testing::Test {
 protected:
  // The run is a member, so it is already built when this installs the store. Every test therefore
  // begins with no keys.
  void SetUp() override { engine::InstallPrefs(std::make_unique<engine::MemoryPreferenceStore>()); }
  engine::PreferenceStore& Store() { return engine::Prefs(); }
  engine::EngineContext run;  // the store the game uses belongs to a run
};

// A store whose disk has gone away: every write fails.
class FailingStore : public engine::MemoryPreferenceStore {
 public:
  // Only the writes are overridden. Reads still come from the memory store, which stays empty
  // because nothing reaches it.
  bool SetInt(const std::string&, int32_t) override { return false; }
  bool SetString(const std::string&, const std::string&) override { return false; }
};

// The default applies only when there is no integer row. A stored 2 reads as false even with a
// default of true, while the text "1" counts as absent and gives the default.
TEST_F(PrefsXTest, OnlyAnExactOneReadsAsTrue) {
  const struct {
    const char* stored;
    std::optional<int32_t> intValue;  // nothing: key absent, or text when textValue is set
    const char* textValue;
    bool plain, defaultTrue, defaultFalse;
  } cases[] = {
      {"absent", std::nullopt, nullptr, false, true, false},
      {"0", 0, nullptr, false, false, false},
      {"1", 1, nullptr, true, true, true},
      {"2", 2, nullptr, false, false, false},
      {"-1", -1, nullptr, false, false, false},
      {"text \"1\"", std::nullopt, "1", false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // Without this the row of the previous case would still be there, and "absent" or the text
    // case would read it.
    ASSERT_TRUE(Store().DeleteAll());
    if (c.intValue) Store().SetInt(Vars::MUSIC_ON, *c.intValue);
    if (c.textValue) Store().SetString(Vars::MUSIC_ON, c.textValue);
    EXPECT_EQ(PrefsX::GetBool(Vars::MUSIC_ON), c.plain);
    EXPECT_EQ(PrefsX::GetBool(Vars::MUSIC_ON, true), c.defaultTrue);
    EXPECT_EQ(PrefsX::GetBool(Vars::MUSIC_ON, false), c.defaultFalse);
  }
}

// Reading the raw row with 99 as the default tells a written 0 from a missing row.
TEST_F(PrefsXTest, SetBoolWritesOneOrZero) {
  EXPECT_TRUE(PrefsX::SetBool(Vars::VIBRO_ON, true));
  EXPECT_EQ(Store().GetInt(Vars::VIBRO_ON, 99), 1);
  EXPECT_TRUE(PrefsX::SetBool(Vars::VIBRO_ON, false));
  EXPECT_EQ(Store().GetInt(Vars::VIBRO_ON, 99), 0);
  EXPECT_FALSE(PrefsX::GetBool(Vars::VIBRO_ON, true)) << "a switch flipped off stays off";
}

// A failed write must come back as false and leave no trace. The key stays absent, so the last
// read gives its default of true, not the false that was attempted.
TEST_F(PrefsXTest, SetBoolReportsAFailedWrite) {
  engine::InstallPrefs(std::make_unique<FailingStore>());
  EXPECT_FALSE(PrefsX::SetBool(Vars::SOUND_ON, false));
  EXPECT_FALSE(PrefsX::HasKey(Vars::SOUND_ON));
  EXPECT_TRUE(PrefsX::GetBool(Vars::SOUND_ON, true));
}

TEST_F(PrefsXTest, ForwardsToTheStoreUnchanged) {
  PrefsX::SetInt("DiamondsCount", 250);
  PrefsX::SetString("CustomizationStore", "{}");
  EXPECT_EQ(Store().GetInt("DiamondsCount"), 250);
  EXPECT_EQ(Store().GetString("CustomizationStore"), "{}");

  Store().SetInt(Vars::COUNT_WITHOUT_LOSE, 3);
  Store().SetString("LastGiftDateTime", "Friday");
  EXPECT_EQ(PrefsX::GetInt(Vars::COUNT_WITHOUT_LOSE), 3);
  EXPECT_EQ(PrefsX::GetString("LastGiftDateTime"), "Friday");
  EXPECT_TRUE(PrefsX::HasKey("LastGiftDateTime"));

  EXPECT_EQ(PrefsX::GetInt(Vars::PLAYER_GOALS_AI), 0);
  EXPECT_EQ(PrefsX::GetInt(Vars::PLAYER_GOALS_AI, 12), 12);
  EXPECT_EQ(PrefsX::GetString("LastDateShowBannerKey"), "");
  EXPECT_EQ(PrefsX::GetString("LastDateShowBannerKey", "never"), "never");
  EXPECT_FALSE(PrefsX::HasKey("LastDateShowBannerKey"));
}

// The values sit where a lossy encoding would show: 5000000000 does not fit 32 bits, and the
// largest 64-bit integer cannot be held exactly by a double. The default of 7 is not among them,
// so a failed read cannot pass.
TEST_F(PrefsXTest, LongsAndFloatsReadBackExactly) {
  for (int64_t value : {int64_t{0}, int64_t{-1}, std::numeric_limits<int64_t>::min(),
                        std::numeric_limits<int64_t>::max(), int64_t{5000000000}}) {
    ASSERT_TRUE(PrefsX::SetLong("long", value));
    EXPECT_EQ(PrefsX::GetLong("long", 7), value);
  }
  for (float value : {0.0f, -0.0f, 0.1f, 1.0f / 3.0f, -2.5e-38f, std::numeric_limits<float>::denorm_min(),
                      std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity()}) {
    ASSERT_TRUE(PrefsX::SetFloat("float", value));
    float read = PrefsX::GetFloat("float", 7.0f);
    EXPECT_EQ(read, value);
    // -0.0f compares equal to 0.0f, so the line above would miss a lost sign.
    EXPECT_EQ(std::signbit(read), std::signbit(value));
  }
  // NaN is unequal to itself, so it cannot go through the loop's equality check.
  ASSERT_TRUE(PrefsX::SetFloat("float", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_TRUE(std::isnan(PrefsX::GetFloat("float")));
}

// A reader takes the whole text or none of it: "12abc" gives the default, not 12, and the array
// ["a", 1] gives the default even to the string reader, because one element is not a string.
TEST_F(PrefsXTest, ExtrasReadTheDefaultWhenTheTextIsNotTheirKind) {
  const struct {
    const char* name;
    std::optional<std::string> text;  // nothing: key absent
  } cases[] = {
      {"absent", std::nullopt},
      {"empty", ""},
      {"words", "twelve"},
      {"trailing junk", "12abc"},
      {"leading space", " 12"},
      {"out of range", "1e999"},
      {"array of the wrong kind", R"(["a", 1])"},
      {"object", R"({"0": 1})"},
      {"broken json", "[1, 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Store().DeleteAll());
    if (c.text) Store().SetString("extra", *c.text);
    EXPECT_EQ(PrefsX::GetLong("extra", -3), -3);
    EXPECT_EQ(PrefsX::GetFloat("extra", -3.0f), -3.0f);
    EXPECT_EQ(PrefsX::GetIntArray("extra", {9}), std::vector<int32_t>{9});
    EXPECT_EQ(PrefsX::GetFloatArray("extra", {9.0f}), std::vector<float>{9.0f});
    EXPECT_EQ(PrefsX::GetBoolArray("extra", {true}), std::vector<bool>{true});
    EXPECT_EQ(PrefsX::GetStringArray("extra", {"x"}), std::vector<std::string>{"x"});
  }
  // About 1e20, where the largest 64-bit integer is about 9.2e18.
  Store().SetString("extra", "99999999999999999999");
  EXPECT_EQ(PrefsX::GetLong("extra", -3), -3) << "too big for 64 bits";
  // An integer row is not a text, so none of the text-encoded kinds see it.
  Store().SetInt("extra", 12);
  EXPECT_EQ(PrefsX::GetLong("extra", -3), -3);
  // Numbers outside the element type do not wrap around.
  Store().SetString("extra", "[2147483648]");
  EXPECT_EQ(PrefsX::GetIntArray("extra", {9}), std::vector<int32_t>{9});
  // A valid double, but far beyond the largest float, about 3.4e38.
  Store().SetString("extra", "[1e300]");
  EXPECT_EQ(PrefsX::GetFloatArray("extra", {9.0f}), std::vector<float>{9.0f});
}

TEST_F(PrefsXTest, ArraysReadBackAsWritten) {
  const std::vector<int32_t> ints{0, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
  const std::vector<float> floats{0.1f, -1.0f / 3.0f, std::numeric_limits<float>::max(),
                                  std::numeric_limits<float>::denorm_min()};
  const std::vector<bool> bools{true, false, false, true};
  // Texts that break careless encoding: an empty one, characters that JSON must escape, multi-byte
  // UTF-8, and one that looks like an array itself.
  const std::vector<std::string> texts{"", "plain", "quote \" and \\ backslash", "d\xC3\xA9j\xC3\xA0", "[1,2]"};

  ASSERT_TRUE(PrefsX::SetIntArray("ints", ints));
  ASSERT_TRUE(PrefsX::SetFloatArray("floats", floats));
  ASSERT_TRUE(PrefsX::SetBoolArray("bools", bools));
  ASSERT_TRUE(PrefsX::SetStringArray("texts", texts));
  ASSERT_TRUE(PrefsX::SetIntArray("none", {}));

  EXPECT_EQ(PrefsX::GetIntArray("ints"), ints);
  EXPECT_EQ(PrefsX::GetFloatArray("floats"), floats);
  EXPECT_EQ(PrefsX::GetBoolArray("bools"), bools);
  EXPECT_EQ(PrefsX::GetStringArray("texts"), texts);
  // A stored empty array is a value, not a missing key, so the default {9} is not used.
  EXPECT_EQ(PrefsX::GetIntArray("none", {9}), std::vector<int32_t>{});
}

// JSON has no infinity or NaN, and the byte 0xFF never occurs in valid UTF-8. One such element
// refuses the whole array: the call returns false, logs one error naming the key, and leaves the
// earlier value in place, so 2.0f and "ok" are not saved either.
TEST_F(PrefsXTest, ArraysJsonCannotHoldAreRefusedAndNothingIsLost) {
  ASSERT_TRUE(PrefsX::SetFloatArray("floats", {1.5f}));
  ASSERT_TRUE(PrefsX::SetStringArray("texts", {"kept"}));
  engine::LogCapture log;
  EXPECT_FALSE(PrefsX::SetFloatArray("floats", {2.0f, std::numeric_limits<float>::infinity()}));
  EXPECT_FALSE(PrefsX::SetFloatArray("floats", {std::numeric_limits<float>::quiet_NaN()}));
  EXPECT_FALSE(PrefsX::SetStringArray("texts", {"ok", "bad \xFF byte"}));
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "\"floats\""), 2);
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "\"texts\""), 1);
  EXPECT_EQ(PrefsX::GetFloatArray("floats"), std::vector<float>{1.5f});
  EXPECT_EQ(PrefsX::GetStringArray("texts"), std::vector<std::string>{"kept"});
}

}  // namespace
