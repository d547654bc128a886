// The text of the customization store: written in the one form, read back
// in any member order and with any category missing, and refused whole when
// it is not that form.
#include <gtest/gtest.h>

#include "game/customization/CustomizationStoreFormat.h"

namespace Quillon::Glidepuck {
namespace {

TEST(CustomizationStoreFormat, WritesTheThreePagesInOrderWithoutSpaces) {
  std::string text = CustomizationStoreFormat::Write({{0, 0, false, true}, {1, 90, true, false}}, {{0, 0, false, true}},
                                                     {});
  EXPECT_EQ(text,
            "{\"Stick\":[{\"indexPack\":0,\"price\":0,\"isLocked\":false,\"selected\":true},"
            "{\"indexPack\":1,\"price\":90,\"isLocked\":true,\"selected\":false}],"
            "\"Puck\":[{\"indexPack\":0,\"price\":0,\"isLocked\":false,\"selected\":true}],\"Background\":[]}");
  CustomizationStoreFormat::Pages pages;
  CustomizationStoreFormat::ReadError error;
  ASSERT_TRUE(CustomizationStoreFormat::Read(text, pages, error)) << error.text;
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].second[1], (CustomizableModel{1, 90, true, false}));
}

TEST(CustomizationStoreFormat, ReadsAnyOrderMissingCategoriesAndMembersByName) {
  CustomizationStoreFormat::Pages pages;
  CustomizationStoreFormat::ReadError error;
  ASSERT_TRUE(CustomizationStoreFormat::Read(
      "{ \"Background\": [ {\"selected\": true, \"price\": 5, \"indexPack\": 3} ], \"Puck\": [] }", pages, error))
      << error.text;
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].first, CustomizationType::Background);
  EXPECT_EQ(pages[0].second[0], (CustomizableModel{3, 5, false, true})) << "a missing member reads as false";
  EXPECT_EQ(pages[1].first, CustomizationType::Puck);
  EXPECT_TRUE(pages[1].second.empty());
  ASSERT_TRUE(CustomizationStoreFormat::Read("null", pages, error));
  EXPECT_TRUE(pages.empty()) << "a JSON null applies nothing";
}

using Refusal = CustomizationStoreFormat::Refusal;

struct Damaged {
  const char* name;
  const char* text;
  Refusal kind;
  const char* says;
};

class DamagedStoreText : public ::testing::TestWithParam<Damaged> {};

TEST_P(DamagedStoreText, IsRefusedWhole) {
  CustomizationStoreFormat::Pages pages;
  CustomizationStoreFormat::ReadError error;
  EXPECT_FALSE(CustomizationStoreFormat::Read(GetParam().text, pages, error));
  EXPECT_TRUE(pages.empty());
  EXPECT_EQ(error.kind, GetParam().kind) << error.text;
  EXPECT_NE(error.text.find(GetParam().says), std::string::npos) << error.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedStoreText,
    ::testing::Values(
        Damaged{"NotJson", "{\"Stick\":[", Refusal::NotJson, "not JSON"},
        Damaged{"AList", "[1,2]", Refusal::NotAnObject, "not a JSON object"},
        Damaged{"UnknownCategory", "{\"Hats\":[]}", Refusal::UnknownCategory, "\"Hats\" is not a category"},
        Damaged{"CategoryQuotedPrintable", "{\"Hat\\u0000s\\n\":[]}", Refusal::UnknownCategory,
                "\"Hat\\x00s\\x0a\" is not a category"},
        Damaged{"PageNotAList", "{\"Puck\":{}}", Refusal::WrongType, "\"Puck\" is not an array"},
        Damaged{"ElementNotAnObject", "{\"Puck\":[{}, 3]}", Refusal::WrongType, "element 1 of \"Puck\""},
        Damaged{"TextForAFlag", "{\"Stick\":[{\"isLocked\":\"no\"}]}", Refusal::WrongType,
                "\"isLocked\" is not true or false"},
        Damaged{"FractionForAPrice", "{\"Stick\":[{\"price\":1.5}]}", Refusal::WrongType,
                "\"price\" is not an integer"},
        Damaged{"PriceBeyond32Bits", "{\"Stick\":[{\"price\":4294967296}]}", Refusal::OutOfRange,
                "outside the 32-bit range"},
        Damaged{"SecondPageDamaged", "{\"Stick\":[],\"Puck\":[{\"selected\":1}]}", Refusal::WrongType, "\"selected\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Quillon::Glidepuck
