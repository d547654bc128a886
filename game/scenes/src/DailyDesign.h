// DailyDesign: the designer's daily bonus, read from assets/daily.json -
// whether the date comes from the online clock, its address, and the reward
// of each streak day (day 1 first; every entry positive).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Quillon::Glidepuck {

struct DailyDesign {
  bool checkOnline = false;
  std::string onlineTimeUrl;
  std::vector<int32_t> dailyRewards;

  // Reads `path` through the designer-data reader: a missing or mistyped
  // member, an empty reward list or a reward of zero or less is a DataError
  // naming the file and the member.
  static DailyDesign Load(const std::string& path);
  static std::string DefaultPath();
};

}  // namespace Quillon::Glidepuck
