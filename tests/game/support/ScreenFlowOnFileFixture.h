#pragma once
// The screen-flow fixture over a real preference file in a scratch folder of
// its own, removed with the fixture: for tests that reopen what was saved.

#include "tests/engine/prefs/PrefsTestFiles.h"
#include "tests/game/support/ScreenFlowFixture.h"

namespace Quillon::Glidepuck::testing {

class ScreenFlowOnFileFixture : public ScreenFlowFixture {
 protected:
  ScreenFlowOnFileFixture() { prefsPath = dir_.Path() + "/prefs.sqlite"; }
  // The game lets go of the file before its folder goes.
  ~ScreenFlowOnFileFixture() override { host.reset(); }

 private:
  engine::prefs_test::TempDir dir_;
};

}  // namespace Quillon::Glidepuck::testing
