/*
 * Reads the pages of sticks, pucks and backgrounds, and which stick each player starts with. Every
 * page goes through ReadPage, which accepts only the looks SkinArt lists for it. The sticks must
 * be read before the two starting choices, whose range depends on how many there are.
 */
#include "CustomizationDesign.h"

#include "engine/core/AssetPaths.h"
#include "engine/core/DataFile.h"
#include "game/content/SkinArt.h"

namespace Quillon::Glidepuck {
namespace {

std::vector<SkinItemDesign> ReadPage(const engine::DataValue& root, const char* member,
                                     const std::vector<std::string>& looks) {
  std::vector<std::pair<std::string, std::string>> choices;
  // Each look stands for itself, so the text in the file is also the value stored.
  for (const std::string& look : looks) choices.emplace_back(look, look);
  std::vector<SkinItemDesign> items;
  int chosen = 0;
  const std::vector<engine::DataValue> list = root.List(member);
  for (const engine::DataValue& entry : list) {
    SkinItemDesign item;
    item.name = entry.Text("name");
    item.look = entry.Choice<std::string>("look", choices);
    item.price = entry.Int("price", engine::DataRange::AtLeast(0));
    item.selected = entry.Bool("selected");
    item.locked = entry.Bool("locked");
    // Reported on the member itself, so the message can point to the entry that contradicts its
    // selection.
    if (item.selected && item.locked) entry.Member("locked").Fail("the chosen item cannot start locked");
    chosen += item.selected;
    items.push_back(item);
  }
  // Two chosen items fail, and so does none, which also turns away an empty page with a count of
  // 0.
  if (chosen != 1) {
    root.Member(member).Fail("expected exactly one item with \"selected\": true, got " + std::to_string(chosen));
  }
  return items;
}

}  // namespace

std::string CustomizationDesign::DefaultPath() { return engine::AssetPaths::Resolve("customization.json"); }

CustomizationDesign CustomizationDesign::Load(const std::string& path) {
  const engine::DataFile file = engine::DataFile::Open(path);
  const engine::DataValue root = file.root();
  CustomizationDesign design;
  design.sticks = ReadPage(root, "sticks", SkinArt::StickLooks());
  design.pucks = ReadPage(root, "pucks", SkinArt::PuckLooks());
  design.backgrounds = ReadPage(root, "backgrounds", SkinArt::TableLooks());
  // The choices are zero-based positions in the stick list, so four sticks allow 0 to 3.
  const double lastStick = static_cast<double>(design.sticks.size()) - 1;
  design.player1Stick = root.Int("player1Stick", engine::DataRange::Between(0, lastStick));
  design.player2Stick = root.Int("player2Stick", engine::DataRange::Between(0, lastStick));
  file.Finish();
  return design;
}

}  // namespace Quillon::Glidepuck
