// LongStickPage: the skin store's designer data with a stick page of any
// length, for a DesignerCopy: the shipped looks in turn, named "Stick 1",
// "Stick 2", ..., priced 50, 60, 70, ..., the first chosen and every other
// locked. Used by the skin-page benchmark and the long-page tests.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace bench {

// `shipped` (the text of customization.json) with `items` sticks.
inline std::string WithSticks(const std::string& shipped, int items) {
  nlohmann::json data = nlohmann::json::parse(shipped);
  const nlohmann::json looks = data["sticks"];
  nlohmann::json sticks = nlohmann::json::array();
  for (int i = 0; i < items; ++i) {
    nlohmann::json item = looks[static_cast<size_t>(i) % looks.size()];
    item["name"] = "Stick " + std::to_string(i + 1);
    item["price"] = 50 + 10 * i;
    item["selected"] = i == 0;
    item["locked"] = i != 0;
    sticks.push_back(item);
  }
  data["sticks"] = sticks;
  return data.dump(1);
}

}  // namespace bench
