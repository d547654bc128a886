// LayoutCheck: what a person would call broken on the laid-out canvas, read
// from the interface as it stands after a frame - text set in its face and
// measured by its mesh (outline included), buttons by their rects and touch
// areas. Each finding is one line naming the object and by how much.
//
// - Text (its letters; outlines and glows are light round them) lies inside
//   its own rect, and inside the card it sits on (the
//   button, pill, tile or panel behind it) clear of the card's neon border;
//   pictures on a button stay clear of its border too.
// - Text a player reads stands at least 14 px tall (its capitals) in the
//   default 540 x 960 window.
// - Every button or switch takes presses over at least 96 x 96 pixels, and
//   no two of one screen overlap (nor any with the diamond counter, which
//   floats over every screen unless a veil covers the canvas).
// - Nothing but light (glows, halos, backdrops) reaches past the 1080 x 1920
//   canvas.
// - Text of one screen keeps clear of the text of the screens under it, and
//   a panel does not cover it, unless the upper screen veils the canvas.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiRect.h"
#include <SDL_ttf.h>

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "game/effects/NicerOutline.h"

namespace Quillon::Glidepuck::testing {

class LayoutCheck {
 public:
  // Text and pictures keep this far inside a card's edge (clear of its neon border).
  static constexpr float kCardBorder = 24;
  // Text stays inside its own rect.
  static constexpr float kTextMargin = 0;
  // A picture and the text beside it on one button keep this far apart.
  static constexpr float kIconGap = 10;
  // Text of different screens keeps this far apart.
  static constexpr float kScreenGap = 24;
  static constexpr float kMinTouch = 96;
  // Text a player reads stands at least this tall in the default 540 x 960
  // window: its capitals' height, window pixels.
  static constexpr int kMinCapHeight = 14;

  struct Box {
    float l = 0, t = 0, r = 0, b = 0;  // canvas pixels, y down
    float w() const { return r - l; }
    float h() const { return b - t; }
    bool empty() const { return r <= l || b <= t; }
  };

  // Every finding on the canvas as it stands.
  static std::vector<std::string> Run(engine::Engine& engine) {
    LayoutCheck check;
    check.Collect(engine);
    check.CheckText();
    check.CheckButtons();
    check.CheckCanvas();
    check.CheckScreens();
    return check.findings_;
  }

 private:
  struct Text {
    engine::TextLabel* label;
    Box ink, rect;
    engine::SceneObject* screen;
  };
  struct Control {
    engine::SceneObject* object;
    Box rect, touch;
    engine::SceneObject* screen;
  };

  static Box ToBox(const engine::Rect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }
  static Box Intersect(Box a, Box b) {
    return {std::max(a.l, b.l), std::max(a.t, b.t), std::min(a.r, b.r), std::min(a.b, b.b)};
  }
  static Box Union(Box a, Box b) {
    return {std::min(a.l, b.l), std::min(a.t, b.t), std::max(a.r, b.r), std::max(a.b, b.b)};
  }
  static Box Inset(Box a, float m) { return {a.l + m, a.t + m, a.r - m, a.b - m}; }
  // How far `inner` reaches past `outer` at most (0 when inside).
  static float Overflow(Box inner, Box outer) {
    return std::max({outer.l - inner.l, outer.t - inner.t, inner.r - outer.r, inner.b - outer.b, 0.0f});
  }
  // The distance between two boxes (negative when they overlap).
  static float Gap(Box a, Box b) {
    const float dx = std::max(a.l - b.r, b.l - a.r), dy = std::max(a.t - b.b, b.t - a.b);
    return std::max(dx, dy);
  }
  static std::string Fmt(Box b) {
    char s[96];
    std::snprintf(s, sizeof s, "[%.0f,%.0f - %.0f,%.0f]", b.l, b.t, b.r, b.b);
    return s;
  }
  static std::string Px(float v) {
    char s[32];
    std::snprintf(s, sizeof s, "%.1f px", v);
    return s;
  }
  static std::string PathOf(const engine::SceneObject& o) { return o.Path(); }
  static std::vector<engine::SceneObject*> Children(const engine::SceneObject& o) {
    std::vector<engine::SceneObject*> all;
    for (size_t i = 0; i < o.childCount(); ++i) all.push_back(o.child(i));
    return all;
  }
  static bool IsUnder(const engine::SceneObject& o, const engine::SceneObject& ancestor) {
    for (const engine::SceneObject* a = o.parent(); a; a = a->parent()) {
      if (a == &ancestor) return true;
    }
    return false;
  }
  static bool Visible(const engine::SceneObject& o) {
    return o.activeInHierarchy() && engine::EffectiveAlpha(o) > 0.01f;
  }
  // The screen an object belongs to: the child of the canvas it is under
  // (the canvas itself for what sits on it directly, as on the loading
  // screen), or its root (an overlay of the platform, an advert).
  static engine::SceneObject* ScreenOf(engine::SceneObject& o) {
    engine::SceneObject* s = &o;
    while (s->parent() && s->parent()->parent()) s = s->parent();
    if (!s->parent()) return s;
    return s->parent()->name == "Canvas" && s != &o ? s : s->parent();
  }
  // The visible part of a rect: inside every clipping ancestor.
  static Box Clipped(const engine::UiRect& rect, Box box) {
    if (auto clip = rect.ClipRect()) return Intersect(box, ToBox(*clip));
    return box;
  }
  // Wholly out of view (a page moved away while another is shown).
  static bool OffCanvas(Box b) {
    return Intersect(b, {0, 0, engine::UiRect::kReferenceWidth, engine::UiRect::kReferenceHeight}).empty();
  }
  // Light and veils may spill past the canvas and lie under text.
  static bool IsLight(const engine::SceneObject& o) {
    for (const char* word : {"Glow", "Halo", "Flare", "Haze", "Backdrop", "CameraFader"}) {
      if (o.name.find(word) != std::string::npos) return true;
    }
    return false;
  }
  // The canvas box of a label's letters: the bounds of its text quad through
  // its rect's place and scale. An outline puts its shifted copies first and
  // the letters' own quad (as a triangle list) last.
  static Box InkOf(engine::TextLabel& label, const engine::UiRect& rect) {
    const std::vector<engine::UIVertex>& all = label.UpdateMesh().vertices();
    const size_t own = label.gameObject().GetComponent<NicerOutline>() ? 6 : all.size();
    Box local{1e9f, 1e9f, -1e9f, -1e9f};  // mesh frame, y up
    for (size_t i = all.size() - std::min(own, all.size()); i < all.size(); ++i) {
      const engine::UIVertex& v = all[i];
      local.l = std::min(local.l, v.position.x), local.r = std::max(local.r, v.position.x);
      local.t = std::min(local.t, v.position.y), local.b = std::max(local.b, v.position.y);
    }
    if (local.empty()) return {};
    const engine::Rect frame = label.LocalRect();
    const Box canvas = ToBox(rect.canvasRect());
    const float sx = frame.width > 0 ? canvas.w() / frame.width : 1, sy = frame.height > 0 ? canvas.h() / frame.height : 1;
    const float top = frame.y + frame.height;
    return {canvas.l + (local.l - frame.x) * sx, canvas.t + (top - local.b) * sy, canvas.l + (local.r - frame.x) * sx,
            canvas.t + (top - local.t) * sy};
  }
  // The card under an object: the nearest ancestor that is a button or a
  // picture, or that has a "Panel" picture among its children, and that
  // holds the object's centre.
  static const engine::UiRect* CardOf(engine::SceneObject& o, Box box) {
    const engine::Vec2 centre{(box.l + box.r) / 2, (box.t + box.b) / 2};
    auto holds = [&](const engine::UiRect* r) { return r && r->canvasRect().Contains(centre); };
    for (engine::SceneObject* a = o.parent(); a && a->parent(); a = a->parent()) {
      auto* rect = a->GetComponent<engine::UiRect>();
      if (!rect) continue;
      if ((a->GetComponent<engine::Button>() || a->GetComponent<engine::Image>()) && !IsLight(*a) && holds(rect)) {
        return rect;
      }
      for (engine::SceneObject* child : Children(*a)) {
        if (child != &o && child->name == "Panel" && child->activeInHierarchy() && child->GetComponent<engine::Image>() &&
            holds(child->GetComponent<engine::UiRect>())) {
          return child->GetComponent<engine::UiRect>();
        }
      }
    }
    return nullptr;
  }

  void Collect(engine::Engine& engine) {
    for (engine::TextLabel* label : engine.FindAll<engine::TextLabel>()) {
      engine::SceneObject& o = label->gameObject();
      auto* rect = o.GetComponent<engine::UiRect>();
      if (!rect || label->text.empty() || label->color.a < 0.01f || !label->enabled() || !Visible(o)) continue;
      const Box rectBox = ToBox(rect->canvasRect());
      Box ink = InkOf(*label, *rect);
      if (ink.empty()) continue;
      ink = Clipped(*rect, ink);
      if (ink.empty() || OffCanvas(ink)) continue;
      texts_.push_back({label, ink, rectBox, ScreenOf(o)});
    }
    auto addControl = [&](engine::SceneObject& o) {
      auto* rect = o.GetComponent<engine::UiRect>();
      if (!rect || !Visible(o) || !engine::EffectiveInteractable(o)) return;
      const Box box = Clipped(*rect, ToBox(rect->canvasRect()));
      if (box.empty() || OffCanvas(box)) return;  // scrolled out of its window, or a page out of view
      Box touch = box;
      for (engine::SceneObject* child : Children(o)) {
        auto* area = child->GetComponent<engine::UiRect>();
        if (child->name == "HitArea" && area && child->activeInHierarchy()) touch = Union(touch, ToBox(area->canvasRect()));
      }
      controls_.push_back({&o, box, Clipped(*rect, touch), ScreenOf(o)});
    };
    for (engine::Button* b : engine.FindAll<engine::Button>()) addControl(b->gameObject());
    for (engine::Toggle* t : engine.FindAll<engine::Toggle>()) addControl(t->gameObject());
    for (engine::Image* image : engine.FindAll<engine::Image>()) {
      engine::SceneObject& o = image->gameObject();
      auto* rect = o.GetComponent<engine::UiRect>();
      if (rect && image->color.a > 0.01f && Visible(o) && !IsLight(o)) {
        const Box box = Clipped(*rect, ToBox(rect->canvasRect()));
        if (!box.empty() && !OffCanvas(box)) pictures_.push_back({&o, box, box, ScreenOf(o)});
      }
    }
  }

  void Report(const std::string& line) { findings_.push_back(line); }

  // The height of `face`'s capitals set at `size` reference pixels, in the
  // default window's pixels (half the reference canvas).
  static int CapHeight(engine::FontFace face, int size) {
    TTF_Font* font = engine::Fonts::Get(face, static_cast<int>(std::lround(size * 540.0f / engine::UiRect::kReferenceWidth)));
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (!font || TTF_GlyphMetrics32(font, 'H', &minx, &maxx, &miny, &maxy, &advance) != 0) return 0;
    return maxy;
  }

  void CheckText() {
    for (const Text& t : texts_) {
      engine::SceneObject& o = t.label->gameObject();
      const std::string who = PathOf(o) + " \"" + t.label->text + "\" " + Fmt(t.ink);
      if (const int cap = CapHeight(t.label->face, t.label->fontSizeUsedForBestFit()); cap < kMinCapHeight) {
        Report(who + " stands " + std::to_string(cap) + " px tall in the 540 x 960 window (set at " +
               std::to_string(t.label->fontSizeUsedForBestFit()) + "), under " + std::to_string(kMinCapHeight));
      }
      if (float over = Overflow(t.ink, Inset(t.rect, kTextMargin)); over > 0.5f) {
        Report(who + " runs " + Px(over) + " past its rect " + Fmt(t.rect));
      }
      if (const engine::UiRect* card = CardOf(o, t.ink)) {
        const Box edge = Inset(ToBox(card->canvasRect()), kCardBorder);
        if (float over = Overflow(t.ink, edge); over > 0.5f) {
          Report(who + " reaches " + Px(over) + " into the border of " + PathOf(card->gameObject()) + " " +
                 Fmt(ToBox(card->canvasRect())));
        }
      }
    }
    for (const Control& p : pictures_) {
      engine::SceneObject* parent = p.object->parent();
      if (!parent) continue;
      // An icon on a button (a picture centred on it, not a badge at its corner).
      const engine::UiRect* parentRect = parent->GetComponent<engine::UiRect>();
      if (parent->GetComponent<engine::Button>() && parentRect &&
          parentRect->canvasRect().Contains({(p.rect.l + p.rect.r) / 2, (p.rect.t + p.rect.b) / 2})) {
        const Box card = ToBox(parentRect->canvasRect());
        if (float over = Overflow(p.rect, Inset(card, kCardBorder)); over > 0.5f) {
          Report(PathOf(*p.object) + " " + Fmt(p.rect) + " reaches " + Px(over) + " into the border of its button " +
                 Fmt(card));
        }
      }
      // Text beside an icon (on its row, not set on it: a gem and its amount) keeps clear of it.
      if (p.object->GetComponent<engine::Button>() || p.object->GetComponent<engine::Toggle>()) continue;
      for (const Text& t : texts_) {
        if (t.label->gameObject().parent() != parent) continue;
        const engine::Vec2 centre{(t.ink.l + t.ink.r) / 2, (t.ink.t + t.ink.b) / 2};
        const bool onRow = centre.y >= p.rect.t && centre.y <= p.rect.b;
        if (!onRow || (centre.x >= p.rect.l && centre.x <= p.rect.r)) continue;
        if (float gap = Gap(p.rect, t.ink); gap < kIconGap) {
          Report(PathOf(*p.object) + " " + Fmt(p.rect) + " comes within " + Px(gap) + " of \"" + t.label->text + "\" " +
                 Fmt(t.ink));
        }
      }
    }
  }

  void CheckButtons() {
    for (size_t i = 0; i < controls_.size(); ++i) {
      const Control& c = controls_[i];
      if (c.touch.w() < kMinTouch - 0.5f || c.touch.h() < kMinTouch - 0.5f) {
        Report(PathOf(*c.object) + " takes presses over only " + Fmt(c.touch));
      }
      for (size_t j = i + 1; j < controls_.size(); ++j) {
        const Control& d = controls_[j];
        const bool together = c.screen == d.screen || c.screen->name == "DiamondsCounterWindow" ||
                              d.screen->name == "DiamondsCounterWindow";
        if (!together || IsUnder(*c.object, *d.object) || IsUnder(*d.object, *c.object)) continue;
        // A veil over the canvas (an advert, a dialog) takes the presses of everything under it.
        if (c.screen != d.screen) {
          engine::SceneObject& upper = DrawnOver(*c.screen, *d.screen) ? *c.screen : *d.screen;
          if (Veils(upper)) continue;
        }
        if (float gap = Gap(c.rect, d.rect); gap < 0) {
          Report(PathOf(*c.object) + " " + Fmt(c.rect) + " overlaps " + PathOf(*d.object) + " " + Fmt(d.rect));
        }
      }
    }
  }

  void CheckCanvas() {
    const Box canvas{0, 0, engine::UiRect::kReferenceWidth, engine::UiRect::kReferenceHeight};
    auto check = [&](const std::string& who, Box box) {
      if (float over = Overflow(box, canvas); over > 0.5f) Report(who + " " + Fmt(box) + " lies " + Px(over) + " off the canvas");
    };
    for (const Text& t : texts_) check(PathOf(t.label->gameObject()) + " \"" + t.label->text + "\"", t.ink);
    for (const Control& c : controls_) check(PathOf(*c.object), c.rect);
    for (const Control& p : pictures_) check(PathOf(*p.object), p.rect);
  }

  // True when `upper` (drawn over `lower`) lays a veil over the whole canvas.
  static bool Veils(engine::SceneObject& upper) {
    for (engine::SceneObject* child : Children(upper)) {
      if (child->name == "Backdrop" && child->activeInHierarchy()) return true;
    }
    return false;
  }
  static bool DrawnOver(engine::SceneObject& a, engine::SceneObject& b) {
    if (a.parent() != b.parent()) return !a.parent();  // an overlay root over the canvas
    return a.siblingIndex() > b.siblingIndex();
  }

  void CheckScreens() {
    for (const Text& a : texts_) {
      for (const Text& b : texts_) {
        if (a.screen == b.screen || !DrawnOver(*a.screen, *b.screen) || Veils(*a.screen)) continue;
        if (float gap = Gap(a.ink, b.ink); gap < kScreenGap) {
          Report(PathOf(a.label->gameObject()) + " \"" + a.label->text + "\" " + Fmt(a.ink) + " comes within " +
                 Px(gap) + " of " + PathOf(b.label->gameObject()) + " \"" + b.label->text + "\" " + Fmt(b.ink));
        }
      }
      for (const Control& p : pictures_) {
        if (p.object->name != "Panel" || p.screen == a.screen || !DrawnOver(*p.screen, *a.screen) ||
            Veils(*p.screen)) {
          continue;
        }
        if (Gap(p.rect, a.ink) < 0) {
          Report(PathOf(*p.object) + " " + Fmt(p.rect) + " covers " + PathOf(a.label->gameObject()) + " \"" +
                 a.label->text + "\" " + Fmt(a.ink));
        }
      }
    }
  }

  std::vector<Text> texts_;
  std::vector<Control> controls_;
  std::vector<Control> pictures_;
  std::vector<std::string> findings_;
};

}  // namespace Quillon::Glidepuck::testing
