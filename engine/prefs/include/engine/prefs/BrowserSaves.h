// BrowserSaves: the web build's keeping of the preference folder in the
// browser's storage (IndexedDB), as src/BrowserSaves.js does it. Web build
// only; the desktop's file keeps each commit itself.
//
// Contract: the folder is loaded from the browser before the program
// starts. Commit() is called by the store after each commit and starts a
// copy into the browser's storage beside the frames; Kept() tells how many
// commits a finished copy holds. A page hidden or left starts a copy at once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine::BrowserSaves {

// A commit reached the folder: its number (1, 2, ...); a copy starts.
uint64_t Commit();
// The number of the latest commit whose copy the browser has stored.
uint64_t Kept();
// The folder is kept by the browser: it was loaded from its storage at start.
bool Mounted();
// Another tab of the same site holds the saves (a Web Lock).
bool HeldElsewhere();
struct Problem {
  std::string text;  // what the browser said, for the log
  bool full = false;  // the browser's storage quota is used up
};
// What keeps the saves from being stored (no storage, a private window, the
// quota), the first time it is asked after it happened; nothing otherwise.
std::optional<Problem> TakeProblem();
// Commit `number` is kept - or cannot be (no storage, or the latest copy
// failed), so that what waits for it waits no longer and play goes on.
bool IsKept(uint64_t number);

}  // namespace engine::BrowserSaves
