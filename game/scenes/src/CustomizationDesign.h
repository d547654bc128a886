// CustomizationDesign: the items on sale on each page of the customization
// screen, read from assets/customization.json - each item's name, look (a
// picture of game/content's SkinArt, by name), price and whether it starts
// chosen or locked - and the two players' first sticks for two-player matches.
#pragma once

#include <string>
#include <vector>

namespace Quillon::Glidepuck {

struct SkinItemDesign {
  std::string name;  // shown under the preview, e.g. "Blaze"
  std::string look;  // SkinArt look of the page's kind, e.g. "blaze"
  int price = 0;     // diamonds
  bool selected = false;
  bool locked = false;
};

struct CustomizationDesign {
  int player1Stick = 0;
  int player2Stick = 0;
  std::vector<SkinItemDesign> sticks;
  std::vector<SkinItemDesign> pucks;
  std::vector<SkinItemDesign> backgrounds;

  // Reads `path`. Besides missing, mistyped and unknown members, a look that
  // is not drawn, a negative price, a page without exactly one chosen item or
  // with a chosen item that is locked, and a player's stick outside the stick
  // page throw engine::DataError naming the file and the member.
  static CustomizationDesign Load(const std::string& path);
  static std::string DefaultPath();
};

}  // namespace Quillon::Glidepuck
