// ServicesDesign: the designer's settings of adverts, the rating buttons and
// developer mode, read from assets/services.json:
//   ads:       the network's game ids, the interstitial pacing (s of game time)
//              and whether the exit shows one
//   rating:    launches before the rate and more-apps buttons show, and the
//              store's base address their pages are built on
//   developer: the test-build switches clearAllOnce and addedMoney
#pragma once

#include <cstdint>
#include <string>

namespace Quillon::Glidepuck {

struct ServicesDesign {
  std::string adGameIdAndroid;
  std::string adGameIdIos;
  int32_t delayBeforeFirstAd = 60;
  int32_t delayFromLastAd = 180;
  bool showAdOnExit = true;
  int32_t startingAppForRateUS = 5;
  std::string storeBaseAddress;
  bool clearAllOnce = false;
  bool addedMoney = false;

  // Reads `path`; anything missing, mistyped, out of range or unknown throws
  // engine::DataError naming the file and the member.
  static ServicesDesign Load(const std::string& path);
  static std::string DefaultPath();
};

}  // namespace Quillon::Glidepuck
