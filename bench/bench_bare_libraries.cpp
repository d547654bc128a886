// The memory floor under the game's peaks: maxrss of a bare program that
// links what the game links (SDL2, SDL_mixer, SDL_ttf, SQLite, Box2D), opens
// SDL's events and a sound device on the dummy driver, mixing in float as
// the game's device does, and draws one frame as a headless run does - a
// clear and one line of text, on a software renderer into a 540 x 960
// picture in memory - after one
// preference written to an SQLite file and one step of a Box2D world with a
// puck in it. Nothing of the game is in it. Printed as a figure against the
// same 36 MB floor as the game's peaks, which cannot be lower than this.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <box2d/box2d.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "BenchFigure.h"
#include "PeakMemory.h"

namespace {

bool Fail(const char* what, const char* why) {
  std::fprintf(stderr, "bench_bare_libraries: %s: %s\n", what, why);
  return false;
}

bool OneFrame(const std::string& prefsPath) {
  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_AUDIO) != 0) return Fail("SDL", SDL_GetError());
  if (Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 512) != 0) return Fail("SDL_mixer", Mix_GetError());
  if (TTF_Init() != 0) return Fail("SDL_ttf", TTF_GetError());
  TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 48);
  if (!font) return Fail("the font", TTF_GetError());

  sqlite3* db = nullptr;
  if (sqlite3_open(prefsPath.c_str(), &db) != SQLITE_OK) return Fail("SQLite", sqlite3_errmsg(db));
  char* error = nullptr;
  if (sqlite3_exec(db,
                   "PRAGMA journal_mode=WAL; CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value);"
                   "INSERT OR REPLACE INTO prefs VALUES('MUSIC_ON', 1);",
                   nullptr, nullptr, &error) != SQLITE_OK) {
    return Fail("SQLite", error);
  }

  b2World world(b2Vec2(0, 0));
  b2BodyDef def;
  def.type = b2_dynamicBody;
  b2Body* puck = world.CreateBody(&def);
  b2CircleShape shape;
  shape.m_radius = 0.5f;
  puck->CreateFixture(&shape, 1.0f);
  puck->SetLinearVelocity(b2Vec2(3, 4));
  world.Step(1.0f / 60.0f, 8, 3);

  // A headless run's frame: a software renderer drawing into a picture in memory.
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!frame) return Fail("the frame", SDL_GetError());
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
  if (!renderer) return Fail("the renderer", SDL_GetError());
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, "PLAY", SDL_Color{255, 255, 255, 255});
  if (!text) return Fail("the text", TTF_GetError());
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
  SDL_SetRenderDrawColor(renderer, 10, 12, 40, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect at{100, 400, text->w, text->h};
  SDL_RenderCopy(renderer, texture, nullptr, &at);
  SDL_RenderPresent(renderer);

  SDL_DestroyTexture(texture);
  SDL_FreeSurface(text);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(frame);
  sqlite3_close(db);
  TTF_CloseFont(font);
  TTF_Quit();
  Mix_CloseAudio();
  SDL_Quit();
  return true;
}

}  // namespace

int main() {
  // The sound driver of a benchmark run, unless the caller chose another.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  char folder[] = "/tmp/glidepuck-bench-bare-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  const std::string prefs = std::string(folder) + "/prefs.sqlite";
  const bool drawn = OneFrame(prefs);
  const double peak = bench::PeakMegabytes();
  for (const char* suffix : {"", "-wal", "-shm"}) unlink((prefs + suffix).c_str());
  rmdir(folder);
  if (!drawn) return 1;
  bench::ReportFigure("peak memory, bare libraries", peak, "MB", bench::kPeakMemoryFloorMegabytes,
                      "maxrss of a program linking SDL2, SDL_mixer, SDL_ttf, SQLite and Box2D alone, "
                      "dummy sound open, one headless frame drawn");
  return 0;
}
