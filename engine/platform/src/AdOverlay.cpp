#include "AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "OverlayKit.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiRect.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyNavigation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalDialog.h"
#include "engine/ui/TextLabel.h"

namespace engine {
namespace {

using overlay::Glass;
using overlay::kInk;
using overlay::kSoftInk;
using overlay::Label;
using overlay::Node;

constexpr Color kMagenta{1.0f, 0.35f, 0.78f, 1};
constexpr Color kGold{1.0f, 0.8f, 0.3f, 1};

constexpr Vec2 kCardSize{920, 1320};
// The haze: a soft glow 1500 reference pixels across behind the card, wider
// than the 1080 of the letterboxed view. Only its columns in view are
// painted (and so kept stretched to the drawn size): kHazeColumns of the
// glow's kHazeSide, about its middle.
constexpr int kHazeSide = 256;
constexpr int kHazeColumns = 186;
constexpr float kHazeSize = 1500;
constexpr float kBarWidth = 720;
constexpr float kBarHeight = 24;
constexpr float kFadeSeconds = 0.25f;
constexpr float kPopSeconds = 0.4f;
constexpr float kRippleSeconds = 1.8f;  // one ring's way from the centre out

using overlay::Painting;

Vec2 TagSize(bool rewarded) { return {rewarded ? 340.0f : 150.0f, 84}; }
Vec2 ExitSize(bool rewarded) { return rewarded ? Vec2{120, 120} : Vec2{400, 130}; }
Color Accent(bool rewarded) { return rewarded ? kGold : kMagenta; }
std::string CardKey(bool rewarded) { return rewarded ? "ads:card:rewarded" : "ads:card:interstitial"; }

// The pictures of one kind of advert but its card (overlay::WideGlassPictures).
struct Art {
  Painting haze, tag, glow, ring, dial, exit;
};

Art ArtOf(bool rewarded) {
  const Color accent = Accent(rewarded);
  const std::string look = rewarded ? "rewarded" : "interstitial";
  // The soft glows are painted with their tint and fade in, so they are drawn
  // untinted: the renderer's plain blend is far cheaper than a tinted one.
  const Color hazeTint{accent.r * accent.r, accent.g * accent.g, accent.b * accent.b, 0.22f};
  Art art;
  art.haze = {"ads:haze-in-view:" + look, [hazeTint]() -> SurfacePtr {
                SurfacePtr glow = ProceduralArt::Glow(kHazeSide, hazeTint, 0);
                if (!glow) return nullptr;
                SurfacePtr inView(
                    SDL_CreateRGBSurfaceWithFormat(0, kHazeColumns, kHazeSide, 32, glow->format->format));
                if (!inView) return nullptr;
                SDL_Rect columns{(kHazeSide - kHazeColumns) / 2, 0, kHazeColumns, kHazeSide};
                SDL_SetSurfaceBlendMode(glow.get(), SDL_BLENDMODE_NONE);
                if (SDL_BlitSurface(glow.get(), &columns, inView.get(), nullptr) != 0) return nullptr;
                return inView;
              }};
  art.tag = overlay::GlassPicture("ads:tag:" + look, TagSize(rewarded), accent, 6, 38);
  art.glow = {"ads:glow-tinted:" + look,
              [accent] { return ProceduralArt::Glow(256, {accent.r, accent.g, accent.b, 0.55f}, 0.3f); }};
  art.ring = {"ads:ring:" + look, [accent] { return ProceduralArt::Ring(256, accent, 6, 14, 8); }};
  art.dial = {"ads:dial:" + look, [accent] {
                ProceduralArt::DiscStyle style;
                style.rim = accent;
                style.innerRingRadius = 0.78f;
                style.gloss = 0.22f;
                return ProceduralArt::Disc(256, style);
              }};
  const Vec2 exitSize = ExitSize(rewarded);
  art.exit = overlay::GlassPicture(rewarded ? "ads:close" : "ads:skip", exitSize, kInk, 8, exitSize.y / 2);
  return art;
}

// The tint applies only when there is a texture. A fallback of {0, 0, 0, 0} leaves a purely
// decorative picture invisible without one, while the dial falls back to a solid dark colour.
Image& Picture(SceneObject& object, const Texture* texture, Color tint, Color fallback) {
  auto& image = object.AddComponent<Image>();
  image.texture = texture ? texture->sdl() : nullptr;
  image.color = texture ? tint : fallback;
  return image;
}

// Overshoots a little and settles: the card's pop.
float EaseOutBack(float t) {
  constexpr float c = 1.7f;
  const float u = t - 1;
  // Runs from 0 at t = 0 to 1 at t = 1, passing 1 on the way: the peak is about 1.10 near t =
  // 0.58.
  return 1 + (c + 1) * u * u * u + c * u * u;
}

int WholeSeconds(float seconds) { return static_cast<int>(std::ceil(std::max(seconds, 0.0f) - 1e-4f)); }
std::string Seconds(float seconds) { return std::to_string(WholeSeconds(seconds)); }

}  // namespace

void AdOverlay::PaintAhead(bool rewarded) {
  Art art = ArtOf(rewarded);
  std::vector<Painting> pictures = overlay::WideGlassPictures(CardKey(rewarded), kCardSize, Accent(rewarded), 16, 48);
  for (Painting* p : {&art.haze, &art.tag, &art.glow, &art.ring, &art.dial, &art.exit}) pictures.push_back(std::move(*p));
  overlay::PaintAhead(std::move(pictures));
}

AdOverlay::AdOverlay(const Showing& showing, std::function<void()> onExit) : showing_(showing) {
  Engine& engine = Engine::Current();
  const Color accent = Accent(showing.rewarded);
  const Art art = ArtOf(showing.rewarded);

  SceneObject& root = SceneObject::Create("AdOverlay");
  root.AddComponent<UiRect>().Stretch();
  root.AddComponent<ModalDialog>();
  engine.MarkPersistent(root);
  root_ = &root;
  root.AddComponent<overlay::OverlayPictures>("ads:");
  fade_ = &root.AddComponent<CanvasGroup>();
  fade_->alpha = 0;

  // Hides the game and takes every press, so nothing underneath reacts.
  SceneObject& backdrop = SceneObject::Create("Backdrop", &root);
  auto& backdropRect = backdrop.AddComponent<UiRect>();
  backdropRect.Stretch();
  backdropRect.raycastTarget = true;
  backdrop.AddComponent<Image>().color = {0.01f, 0.01f, 0.035f, 1};
  SceneObject& haze = Node(root, "Haze", {0, -60}, {kHazeSize * kHazeColumns / kHazeSide, kHazeSize});
  Picture(haze, overlay::Picture(art.haze), {1, 1, 1, 1}, {0, 0, 0, 0});

  const std::string tagText = showing.rewarded ? "REWARDED AD" : "AD";
  const Vec2 tagSize = TagSize(showing.rewarded);
  SceneObject& tag = Node(root, "Tag", {-470 + tagSize.x / 2, -860}, tagSize);
  Glass(tag, overlay::Picture(art.tag), {0.1f, 0.1f, 0.2f, 1});
  Label(tag, "Caption", tagText, {0, 0}, {tagSize.x - 40, tagSize.y}, overlay::FitFontSize(tagText, 36, tagSize.x - 60),
        accent);

  SceneObject& card = Node(root, "Card", {0, -40}, kCardSize);
  card_ = &card;
  overlay::WideGlass(card, CardKey(showing.rewarded), kCardSize, accent, 16, 48, {0.06f, 0.07f, 0.16f, 0.98f});

  SceneObject& dialArt = Node(card, "Art", {0, -250}, {600, 600});
  Picture(Node(dialArt, "Glow", {0, 0}, {600, 600}), overlay::Picture(art.glow), {1, 1, 1, 1}, {0, 0, 0, 0});
  const Texture* ring = overlay::Picture(art.ring);
  for (int i = 0; i < 3; ++i) {
    SceneObject& r = Node(dialArt, "Ring" + std::to_string(i), {0, 0}, {560, 560});
    Picture(r, ring, {1, 1, 1, 1}, {0, 0, 0, 0});
    rings_[i] = &r;
  }
  SceneObject& dial = Node(dialArt, "Dial", {0, 0}, {300, 300});
  Picture(dial, overlay::Picture(art.dial), {1, 1, 1, 1}, {0.1f, 0.1f, 0.2f, 1});
  countdown_ = &Label(dialArt, "Countdown", Seconds(showing.length), {0, 6}, {280, 200}, 170, kInk);

  Label(card, "Kicker", showing.rewarded ? "REWARDED VIDEO" : "A WORD FROM OUR SPONSORS", {0, 120}, {840, 60},
        overlay::FitFontSize("A WORD FROM OUR SPONSORS", 40, 820), accent);
  const std::string title = showing.rewarded ? "Watch to the end" : "Short break";
  Label(card, "Title", title, {0, 215}, {860, 120}, overlay::FitFontSize(title, 92, 800), kInk);
  auto& text = Label(card, "Text", showing.rewarded ? "and the reward is yours" : "The game carries on in a moment",
                     {0, 310}, {860, 64}, 46, kSoftInk);
  text.face = FontFace::BodyLight;

  SceneObject& track = Node(card, "Progress", {0, 450}, {kBarWidth, kBarHeight});
  track.AddComponent<Image>().color = {0.16f, 0.18f, 0.3f, 1};
  SceneObject& fill = SceneObject::Create("Fill", &track);
  auto& fillRect = fill.AddComponent<UiRect>();
  fillRect.Place({0, 0.5f}, {0, 0}, {0, kBarHeight}, {0, 0.5f});
  fill.AddComponent<Image>().color = accent;
  fill_ = &fillRect;
  status_ = &Label(card, "Status", "", {0, 530}, {860, 60}, 40, kSoftInk);

  // The way out: skip (interstitial, once its wait is over) or close (rewarded, forfeits the reward).
  const Vec2 exitSize = ExitSize(showing.rewarded);
  SceneObject& exit = showing.rewarded ? Node(root, "Button_Close", {420, -860}, exitSize)
                                    : Node(root, "Button_Skip", {290, 780}, exitSize);
  exit.GetComponent<UiRect>()->raycastTarget = true;
  exitFace_ = &Glass(exit, overlay::Picture(art.exit), {0.12f, 0.14f, 0.26f, 1});
  exitCaption_ = &Label(exit, "Caption", showing.rewarded ? "\u2715" : "", {0, 0}, exitSize, showing.rewarded ? 60 : 52, kInk);
  auto& button = exit.AddComponent<Button>();
  button.targetGraphic = exitFace_;
  // Esc and a controller's B skip or close it, as a phone's back button would.
  exit.AddComponent<KeyNavigation>().isBack = true;
  button.onClick.AddListener(std::move(onExit));
  exit_ = &button;

  Update(0);
}

// Does nothing once DetachForDestroy has cleared root_, or when the engine has already gone and
// taken the objects with it.
AdOverlay::~AdOverlay() {
  if (SceneObject* root = root_.Get(); root && Engine::HasCurrent()) Engine::Current().DestroyImmediate(*root);
}

void AdOverlay::DetachForDestroy() {
  if (SceneObject* root = root_.Get(); root && Engine::HasCurrent()) Engine::Current().Destroy(*root);
  // Clearing the reference hands the tree over to the engine's deferred destruction; otherwise the
  // destructor would destroy it immediately, possibly during the click that led here.
  root_ = nullptr;
}

void AdOverlay::Update(float elapsed) {
  const float left = std::max(showing_.length - elapsed, 0.0f);
  if (CanvasGroup* fade = fade_.Get()) fade->alpha = std::clamp(elapsed / kFadeSeconds, 0.0f, 1.0f);
  if (SceneObject* card = card_.Get()) {
    const float s = 0.86f + 0.14f * EaseOutBack(std::clamp(elapsed / kPopSeconds, 0.0f, 1.0f));
    card->transform().SetLocalScale({s, s, 1});
  }
  // Three rings ripple out from the dial, a third of a cycle apart.
  for (int i = 0; i < 3; ++i) {
    SceneObject* ring = rings_[i].Get();
    if (!ring) continue;
    const float phase = std::fmod(elapsed / kRippleSeconds + static_cast<float>(i) / 3.0f, 1.0f);
    const float s = 0.5f + 0.6f * phase;
    ring->transform().SetLocalScale({s, s, 1});
    if (auto* image = ring->GetComponent<Image>()) image->color.a = std::sin(phase * 3.14159265f) * 0.9f;
  }
  // The texts change once a second; they are set only then.
  const int secondsLeft = WholeSeconds(left);
  const bool newSecond = secondsLeft != shownSecondsLeft_;
  shownSecondsLeft_ = secondsLeft;
  if (TextLabel* countdown = countdown_.Get(); countdown && newSecond) countdown->text = std::to_string(secondsLeft);
  if (UiRect* fill = fill_.Get()) {
    const float done = showing_.length > 0 ? std::clamp(elapsed / showing_.length, 0.0f, 1.0f) : 1.0f;
    fill->sizeDelta.x = kBarWidth * done;
  }

  TextLabel* status = status_.Get();
  TextLabel* caption = exitCaption_.Get();
  Button* exit = exit_.Get();
  if (showing_.rewarded) {
    if (status && newSecond) status->text = "Closing early forfeits the reward";
    return;
  }
  const float wait = showing_.skippableAfter - elapsed;
  const bool skippable = wait <= 0;
  const int secondsToSkip = skippable ? 0 : WholeSeconds(wait);
  const bool newWait = secondsToSkip != shownSecondsToSkip_ || skippable != shownSkippable_;
  shownSecondsToSkip_ = secondsToSkip;
  shownSkippable_ = skippable;
  if (exit) exit->interactable = skippable;
  if (caption) {
    if (newWait) caption->text = skippable ? "Skip \u25B8" : "Skip in " + std::to_string(secondsToSkip);
    caption->color.a = skippable ? 1.0f : 0.5f;
  }
  if (status && (newSecond || newWait)) {
    status->text = skippable ? "You can skip now" : "Ends in " + std::to_string(secondsLeft) + " s";
  }
}

}  // namespace engine
