// Steps both result screens share.
#pragma once

namespace Quillon::Glidepuck {

class WindowPopup;

namespace results {

// Darkens the table behind the screens.
void Darken();
// Closes the in-game screen, then darkens the table.
void CloseInGameAndDarken();
// Home from a result: click, the in-game screen closes, `screen` closes, and
// the main menu is asked for as a return from a match.
void GoHome(WindowPopup& screen);

}  // namespace results
}  // namespace Quillon::Glidepuck
