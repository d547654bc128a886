// VandraBannerWindow: the cross-promotion banner for another of our games.
#pragma once

#include <string>

#include "game/screens/WindowPopup.h"

namespace Quillon::Glidepuck {

class VandraBannerWindow : public WindowPopup {
 public:
  std::string androidLink;
  std::string iosLink;  // kept for the other mobile store; not read on this platform

  // Opens the promoted game's store page and returns to the main menu.
  void Button_Go();
  void Button_Close();
};

}  // namespace Quillon::Glidepuck
