// AdOverlay: the advert the desktop stand-in shows - a dark backdrop over the
// whole canvas that takes every press, an animated card (rings rippling round
// the seconds left, a kicker, a title, a line of text, a progress bar) and
// the way out: a skip button for an interstitial, unlocked after its wait, or
// a close button for a rewarded video, which forfeits the reward.
//
// The overlay is a root of the persistent scene, so it is drawn (and hit)
// after everything the loaded scene holds. Objects, for scripts and tests:
//   AdOverlay/{Backdrop, Tag, Card/{GlassLeft, GlassMiddle, GlassRight, Art/{Ring0, Ring1, Ring2, Countdown},
//              Kicker, Title, Text, Progress/Fill, Status}, Button_Skip/Caption | Button_Close/Caption}
#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class CanvasGroup;
class Image;
class SceneObject;
class TextLabel;
class UiRect;
class Button;

class AdOverlay {
 public:
  struct Showing {
    bool rewarded = false;
    float length = 5;          // seconds the advert runs
    float skippableAfter = 2;  // interstitial: seconds before it can be skipped
  };

  // Starts painting the pictures of a rewarded video or of an interstitial
  // on the run's job pool, so the frame that shows one does not paint them.
  static void PaintAhead(bool rewarded);

  // Builds the overlay in the running engine; `onExit` runs when its skip or
  // close button is tapped (the owner then ends the advert).
  AdOverlay(const Showing& showing, std::function<void()> onExit);
  ~AdOverlay();
  AdOverlay(const AdOverlay&) = delete;
  AdOverlay& operator=(const AdOverlay&) = delete;

  // Shows the advert `elapsed` real seconds in.
  void Update(float elapsed);
  // Lets the overlay go at the end of the frame (safe inside its own button's
  // click); the destructor then leaves it alone.
  void DetachForDestroy();

 private:
  Showing showing_;
  Ref<SceneObject> root_;
  Ref<CanvasGroup> fade_;
  Ref<SceneObject> card_;
  Ref<SceneObject> rings_[3];
  Ref<TextLabel> countdown_;
  Ref<UiRect> fill_;
  Ref<TextLabel> status_;
  Ref<Button> exit_;
  Ref<TextLabel> exitCaption_;
  Ref<Image> exitFace_;
  // What the texts last showed, so they are set only when a number changes.
  int shownSecondsLeft_ = -1;
  int shownSecondsToSkip_ = -1;
  bool shownSkippable_ = false;
};

}  // namespace engine
