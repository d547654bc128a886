// PageBridge: in a browser, what the page around the game may ask it
// between two frames, for tests that drive the page from outside:
//   page_state()       the `state` object as the runner's `state` line prints it
//   page_where(path)   where a tap would click the object `tap PATH` names
//                      (TapLocator), as JSON: {"path","x","y","w","h","alpha"}
//                      in the window's coordinates (the canvas element's CSS
//                      pixels) with the window's size as "windowW","windowH",
//                      or {"path","blocked"} when a tap would not click it
// Both return text the page reads at once (it stays valid until the next call).
// Off the browser the bridge does nothing.
#pragma once

namespace engine {

class Host;
class ScriptRunner;

class PageBridge {
 public:
  // The page may ask from now on; `runner` makes the state object.
  static void Open(Host& host, ScriptRunner& runner);
  // The page's questions are answered with null from now on.
  static void Close();
};

}  // namespace engine
