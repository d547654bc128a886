#include "engine/core/FloatText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace engine {
namespace {

float FromBits(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The web build formats with the portable form: a preference written there
// must read the same text as the desktop's library writes.
TEST(FloatTextTest, PortableFormMatchesTheLibrarysShortestText) {
  const float table[] = {0.0f,    -0.0f,     0.1f,      1.0f,  -1.5f,  1200.0f, 1e6f,   123456.0f, 1234567.0f, 0.0001f,
                         0.00001f, 3.14159f, 1e20f,     1e-20f, 0.75f,  100.0f,  -80.0f, 1e-45f,
                         std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                         std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  for (float value : table) EXPECT_EQ(FormatFloatPortable(value), FormatFloat(value)) << value;
  std::mt19937 random(7);
  for (int i = 0; i < 20000; ++i) {
    const float value = FromBits(static_cast<uint32_t>(random()));
    if (std::isnan(value)) continue;
    ASSERT_EQ(FormatFloatPortable(value), FormatFloat(value)) << value;
  }
}

TEST(FloatTextTest, TextReadsBackAsTheSameFloat) {
  std::mt19937 random(11);
  for (int i = 0; i < 2000; ++i) {
    const float value = FromBits(static_cast<uint32_t>(random()));
    if (std::isnan(value)) continue;
    ASSERT_EQ(ParseFloat(FormatFloat(value)), value);
    ASSERT_EQ(ParseFloatPortable(FormatFloatPortable(value)), value);
  }
}

TEST(FloatTextTest, PortableReadingTakesAndRefusesWhatTheLibraryDoes) {
  const char* texts[] = {"0", "-0", "1.5", ".5", "1e3", "1E-3", "inf", "-inf", "12", "", " 1", "+1", "1 ", "1.5x",
                         "0x10", "-0x1p3", "--1", "e5", "1e400", "-1e400", "abc", "."};
  for (const char* text : texts) EXPECT_EQ(ParseFloatPortable(text), ParseFloat(text)) << '"' << text << '"';
}

}  // namespace
}  // namespace engine
