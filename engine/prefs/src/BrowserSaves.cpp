#ifdef __EMSCRIPTEN__

#include "engine/prefs/BrowserSaves.h"

#include <emscripten.h>

#include <cstdlib>
#include <optional>

namespace engine::BrowserSaves {
namespace {

// A whole number held by the page's BrowserSaves (BrowserSaves.js); 0 without it.
EM_JS(double, SavesNumber, (int which), {
  var saves = Module['BrowserSaves'];
  if (!saves) return 0;
  switch (which) {
    case 0: return saves.commit();
    case 1: return saves.kept;
    case 2: return saves.mounted ? 1 : 0;
    case 3: return saves.heldElsewhere ? 1 : 0;
    case 4: return saves.failing ? 1 : 0;
    case 5: return saves.full ? 1 : 0;
  }
  return 0;
});

// The problem's text, once (malloc'ed, freed by the caller); null when there is none to tell.
EM_JS(char*, SavesProblemOnce, (), {
  var saves = Module['BrowserSaves'];
  if (!saves || !saves.problem || saves.problemTold) return 0;
  saves.problemTold = true;
  return allocateUTF8(saves.problem);
});

}  // namespace

uint64_t Commit() { return static_cast<uint64_t>(SavesNumber(0)); }
uint64_t Kept() { return static_cast<uint64_t>(SavesNumber(1)); }
bool Mounted() { return SavesNumber(2) != 0; }
bool HeldElsewhere() { return SavesNumber(3) != 0; }

std::optional<Problem> TakeProblem() {
  char* text = SavesProblemOnce();
  if (!text) return std::nullopt;
  Problem problem{text, SavesNumber(5) != 0};
  std::free(text);
  return problem;
}

bool IsKept(uint64_t number) { return !Mounted() || SavesNumber(4) != 0 || Kept() >= number; }

}  // namespace engine::BrowserSaves

#endif  // __EMSCRIPTEN__
