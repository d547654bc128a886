#include "engine/core/WholeNumber.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr std::int64_t kSeedMax = 4294967295LL;

TEST(WholeNumberTest, ReadsTheWholeTextWithinItsRange) {
  struct Case {
    const char* text;
    std::int64_t min, max;
    std::optional<std::int64_t> expected;
  } cases[] = {
      {"0", 0, kSeedMax, 0},
      {"12345", 0, kSeedMax, 12345},
      // The seed's upper limit does not fit a 32-bit long; it must still be read.
      {"4294967295", 0, kSeedMax, kSeedMax},
      {"4294967296", 0, kSeedMax, std::nullopt},
      {"-1", 0, kSeedMax, std::nullopt},
      {"-5", -10, 10, -5},
      {"99999999999999999999", 0, kSeedMax, std::nullopt},
      {"", 0, 10, std::nullopt},
      {"7x", 0, 10, std::nullopt},
      {" 7", 0, 10, std::nullopt},
      {"+7", 0, 10, std::nullopt},
      {"0x10", 0, 100, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseWholeNumber(c.text, c.min, c.max), c.expected) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace engine
