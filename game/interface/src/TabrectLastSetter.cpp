/*
 * Both entry points end in PlacePage, which reads the tab's current state, so repeating a call
 * leaves the page in the same place.
 */
#include "game/interface/TabrectLastSetter.h"

#include "game/audio/SoundManager.h"

namespace {
constexpr engine::Vec2 kInView{0, 0};
constexpr engine::Vec2 kOutOfView{0, -10000};
}  // namespace

void TabrectLastSetter::OnEnable() { PlacePage(); }

void TabrectLastSetter::SetPageSibling() {
  if (tab->isOn()) Quillon::Glidepuck::SoundManager::Instance()->PlayMenuClickSound();
  PlacePage();
}

void TabrectLastSetter::PlacePage() { frame->anchoredPosition = tab->isOn() ? kInView : kOutOfView; }
