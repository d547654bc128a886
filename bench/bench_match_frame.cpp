// A headless match frame (update and render, software renderer) against a
// bare SDL program drawing only what a player sees of it, in one run.
//
// The match: the game scene against the computer (easy), the person's striker
// left where it starts, so the computer attacks and scores now and then. Only
// frames in play are timed (a goal banner is more to see, not a frame of
// play); the match is restarted whenever it ends.
//
// The bare program: an SDL software renderer on a surface of the same size and
// format, each frame cleared and then drawn with the visible pictures of a
// frame of play, using the game's own textures: the table (opaque), the two
// goal mouth glows, the puck and the two strikers at their current places,
// both score digits (their text and outline rendered once, as any program
// would) and the pause button with its caption. No scene, no interface
// layout, no animation: the least any program showing that picture must do.
//
// Prints two figures: the frame's time over the bare frame's (floor 1.3), with
// both times, and the allocations (operator new) of a frame of play (floor 5).
// MATCH_FRAME_SHOT=PREFIX writes the last frame of each as PREFIX_game.png and
// PREFIX_bare.png, to see that they show the same.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchFigure.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiRect.h"
#include "engine/host/Host.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/GameplayManager.h"
#include "game/match/Gamefield.h"
#include "game/scenes/GameScenes.h"

namespace {

using Clock = std::chrono::steady_clock;
using Quillon::Glidepuck::GameplayManager;
using Quillon::Glidepuck::HudState;

constexpr double kFloor = 1.3;
// Allocations (operator new) a frame of play may make; SDL's own are not counted.
constexpr double kAllocationFloor = 5;

double Millis(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One picture the bare program copies each frame.
struct BareDraw {
  SDL_Texture* texture = nullptr;
  SDL_FRect dst{};
  SDL_Color tint{255, 255, 255, 255};
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
};

// The bare program's renderer, on its own surface like the game's headless one.
struct BareSdl {
  BareSdl(int w, int h) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
  }
  ~BareSdl() {
    for (SDL_Texture* t : owned) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // A texture of this renderer holding `source`'s pixels (the game's art is on the game's renderer).
  SDL_Texture* Copy(SDL_Surface* source) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, source);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    owned.push_back(t);
    return t;
  }
  void Frame(const std::vector<BareDraw>& draws) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const BareDraw& d : draws) {
      SDL_SetTextureBlendMode(d.texture, d.blend);
      SDL_SetTextureColorMod(d.texture, d.tint.r, d.tint.g, d.tint.b);
      SDL_SetTextureAlphaMod(d.texture, d.tint.a);
      SDL_RenderCopyF(renderer, d.texture, nullptr, &d.dst);
    }
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  std::vector<SDL_Texture*> owned;
};

// The pixels of a texture of the game's renderer, read back into a surface.
SDL_Surface* ReadTexture(SDL_Renderer* renderer, SDL_Texture* texture) {
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  SDL_SetRenderTarget(renderer, target);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  SDL_BlendMode mode;
  SDL_GetTextureBlendMode(texture, &mode);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_SetTextureBlendMode(texture, mode);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
  SDL_SetRenderTarget(renderer, previous);
  SDL_DestroyTexture(target);
  return s;
}

Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// A sprite of the frame as the bare program draws it: the same art at the same place.
BareDraw FromSprite(BareSdl& bare, const engine::RenderContext& context, const engine::SpriteRenderer& sprite,
                    SDL_Renderer* gameRenderer, bool opaque) {
  SDL_Surface* pixels = ReadTexture(gameRenderer, sprite.texture->sdl());
  BareDraw d;
  d.texture = bare.Copy(pixels);
  SDL_FreeSurface(pixels);
  engine::Vec2 c = context.WorldToPixels(sprite.DrawPosition());
  engine::Vec2 size = sprite.DrawSize() * context.WorldScale();
  d.dst = {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
  d.tint = {Channel(sprite.color.r), Channel(sprite.color.g), Channel(sprite.color.b), Channel(sprite.color.a)};
  d.blend = opaque ? SDL_BLENDMODE_NONE : sprite.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  return d;
}

// A line of text rendered once, over its outline, centred in a canvas rect.
void AddText(BareSdl& bare, const engine::RenderContext& context, std::vector<BareDraw>& draws, const std::string& text,
             engine::FontFace face, const engine::Rect& canvasRect, float fontSize, SDL_Color colour, int outline) {
  TTF_Font* font = engine::Fonts::Get(face, static_cast<int>(fontSize * context.canvasScale() + 0.5f));
  if (!font) return;
  engine::Vec2 centre = context.CanvasToPixels(canvasRect.Center());
  auto place = [&](SDL_Surface* s, SDL_Color tint, float dx, float dy) {
    BareDraw d;
    d.texture = bare.Copy(s);
    d.dst = {centre.x - s->w / 2.0f + dx, centre.y - s->h / 2.0f + dy, static_cast<float>(s->w),
             static_cast<float>(s->h)};
    d.tint = tint;
    draws.push_back(d);
    SDL_FreeSurface(s);
  };
  if (outline > 0) {
    place(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{3, 5, 18, 255}), SDL_Color{255, 255, 255, 216},
          static_cast<float>(outline), static_cast<float>(outline));
  }
  place(TTF_RenderUTF8_Blended(font, text.c_str(), colour), SDL_Color{255, 255, 255, 255}, 0, 0);
}

void StartMatch(GameplayManager& gm) {
  gm.m_DebugMode = true;
  gm.gameType = Quillon::Glidepuck::GameType::PlayerVsAI;
  gm.difficulty = Quillon::Glidepuck::DifficultyAI::Easy;
  gm.countGoals = 7;
}

void BM_MatchFrameAgainstBareSdl(benchmark::State& state) {
  engine::HostOptions options;
  options.memoryPrefs = true;
  engine::Host host(options);
  Quillon::Glidepuck::RegisterGameScenes(host.engine());
  host.engine().LoadSceneNow(Quillon::Glidepuck::kGameSceneIndex);
  StartMatch(*GameplayManager::Instance());
  for (int i = 0; i < 90; ++i) host.RunFrame();  // the match's screens settle

  engine::Renderer& renderer = *engine::Renderer::Current();
  engine::RenderContext context(renderer.sdl(), renderer.outputWidth(), renderer.outputHeight(),
                                engine::Camera::main());
  BareSdl bare(renderer.outputWidth(), renderer.outputHeight());
  std::vector<BareDraw> draws;
  // The world: the table first (it covers the view), then the goal glows and the pieces.
  std::vector<std::pair<engine::SpriteRenderer*, size_t>> moving;
  auto sprite = [&](const char* path, bool opaque) {
    engine::SceneObject* object = host.engine().FindObjectByPath(path);
    auto* s = object ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!s || !s->texture) {
      std::fprintf(stderr, "The match has no picture at %s\n", path);
      std::exit(1);
    }
    draws.push_back(FromSprite(bare, context, *s, renderer.sdl(), opaque));
    return std::make_pair(s, draws.size() - 1);
  };
  sprite("Table/Surface", true);
  sprite("Goals/GoalTopGlow", false);
  sprite("Goals/GoalBottomGlow", false);
  for (const char* piece : {"Puck(Clone)", "PlayerBottom(Clone)", "PlayerAI(Clone)"}) {
    for (const char* part : {"Halo", "Face"}) moving.push_back(sprite((std::string(piece) + "/" + part).c_str(), false));
  }
  // The interface: both scores and the pause button with its caption.
  for (const char* path : {"InGameWindow/ScoreTop", "InGameWindow/ScoreBottom"}) {
    auto* label = host.engine().FindObjectByPath(path)->GetComponent<engine::TextLabel>();
    const engine::Color c = label->color;
    AddText(bare, context, draws, label->text, label->face,
            label->gameObject().GetComponent<engine::UiRect>()->canvasRect(),
            static_cast<float>(label->fontSizeUsedForBestFit()),
            SDL_Color{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}, 2);
  }
  {
    engine::SceneObject* button = host.engine().FindObjectByPath("InGameWindow/Button_Pause");
    auto* image = button->GetComponent<engine::Image>();
    SDL_Surface* face = ReadTexture(renderer.sdl(), image->texture);
    BareDraw d;
    d.texture = bare.Copy(face);
    SDL_FreeSurface(face);
    const engine::Rect r = button->GetComponent<engine::UiRect>()->canvasRect();
    const engine::Vec2 a = context.CanvasToPixels({r.x, r.y});
    d.dst = {a.x, a.y, r.width * context.canvasScale(), r.height * context.canvasScale()};
    draws.push_back(d);
    auto* caption = host.engine().FindObjectByPath("Button_Pause/Caption")->GetComponent<engine::TextLabel>();
    AddText(bare, context, draws, caption->text, caption->face, r, caption->fontSize, SDL_Color{255, 255, 255, 255}, 0);
  }
  // The pieces move: the bare program draws them where the match has them (not timed).
  auto follow = [&] {
    for (auto [s, index] : moving) {
      engine::Vec2 c = context.WorldToPixels(s->DrawPosition());
      engine::Vec2 size = s->DrawSize() * context.WorldScale();
      draws[index].dst = {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
      draws[index].tint = {Channel(s->color.r), Channel(s->color.g), Channel(s->color.b), Channel(s->color.a)};
    }
  };

  double frameMs = 0, bareMs = 0;
  int64_t framesTimed = 0, frameDraws = 0, frameAllocations = 0;
  for (auto _ : state) {
    GameplayManager& gm = *GameplayManager::Instance();
    const bool inPlay = gm.hudState == HudState::Play;
    const int64_t allocationsBefore = bench::AllocationCount();
    auto start = Clock::now();
    host.RunFrame();
    const double ms = Millis(start);
    if (inPlay && gm.hudState == HudState::Play) {
      frameMs += ms;
      ++framesTimed;
      frameDraws += renderer.drawsLastFrame();
      frameAllocations += bench::AllocationCount() - allocationsBefore;
    }
    if (gm.hudState == HudState::Finish) {
      StartMatch(gm);
      gm.ChangeHudState(HudState::Play);
    }
    follow();
    start = Clock::now();
    bare.Frame(draws);
    bareMs += Millis(start);
  }
  if (const char* shot = std::getenv("MATCH_FRAME_SHOT")) {
    IMG_SavePNG(bare.surface, (std::string(shot) + "_bare.png").c_str());
    renderer.SaveScreenshot(std::string(shot) + "_game.png");
  }
  const double timed = static_cast<double>(std::max<int64_t>(framesTimed, 1));
  const double frame = frameMs / timed;
  const double drawsPerFrame = static_cast<double>(frameDraws) / timed;
  const int bareDraws = static_cast<int>(draws.size()) + 1;  // and its clear
  const double bareFrame = bareMs / static_cast<double>(state.iterations());
  state.counters["frameMs"] = frame;
  state.counters["bareSdlMs"] = bareFrame;
  state.counters["ratio"] = frame / bareFrame;
  state.counters["framesTimed"] = static_cast<double>(framesTimed);
  state.counters["drawsPerFrame"] = drawsPerFrame;
  state.counters["bareDraws"] = bareDraws;
  const double ratio = frame / bareFrame;
  bench::ReportFigure("match frame vs bare SDL", ratio, "x", kFloor,
                      bench::Detail("frame %.2f ms (%.1f draws), bare SDL %.2f ms (%d draws)", frame, drawsPerFrame,
                                    bareFrame, bareDraws));
  const double allocations = static_cast<double>(frameAllocations) / timed;
  state.counters["allocationsPerFrame"] = allocations;
  bench::ReportFigure("match frame allocations", allocations, "/frame", kAllocationFloor,
                      bench::Detail("%lld operator new calls in %lld frames of play",
                                    static_cast<long long>(frameAllocations), static_cast<long long>(framesTimed)));
}

BENCHMARK(BM_MatchFrameAgainstBareSdl)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
