// Pictures kept on disk between runs: a later cache reads them instead of
// painting, a damaged or foreign file is painted again and replaced, other
// painter versions are cleared away, and a store that cannot write changes
// nothing but the time taken.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <stdexcept>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AppIdentity.h"
#include "engine/core/Log.h"
#include "engine/render/PictureStore.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/render/RenderFixture.h"

namespace rendertest {
namespace {

namespace fs = std::filesystem;
using engine::PictureStore;
using engine::TextureCache;

// A picture whose every pixel differs, so a swapped or shifted byte shows.
engine::SurfacePtr Gradient(int width = 37, int height = 21) {
  // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, which the writes
  // below rely on.
  engine::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  for (int y = 0; y < height; ++y) {
    // Rows are found by pitch, since SDL may pad them beyond width * 4 bytes.
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < width; ++x) {
      // Pixel (2, 3) becomes 14, 33, 5, 253. At the default size no channel wraps: the largest red
      // is 36 * 7 = 252.
      row[x * 4 + 0] = static_cast<Uint8>(x * 7);
      row[x * 4 + 1] = static_cast<Uint8>(y * 11);
      row[x * 4 + 2] = static_cast<Uint8>(x + y);
      row[x * 4 + 3] = static_cast<Uint8>(255 - x);
    }
  }
  return s;
}

// Compares row by row and only the pixel bytes, as pitch and padding may differ between two equal
// pictures. Both surfaces must have 4 bytes per pixel.
bool SamePixels(SDL_Surface& a, SDL_Surface& b) {
  if (a.w != b.w || a.h != b.h) return false;
  for (int y = 0; y < a.h; ++y) {
    if (std::memcmp(static_cast<Uint8*>(a.pixels) + y * a.pitch, static_cast<Uint8*>(b.pixels) + y * b.pitch,
                    static_cast<size_t>(a.w) * 4) != 0) {
      return false;
    }
  }
  return true;
}

// The folder plays the disk that outlives a run, and each new TextureCache with its own
// PictureStore plays a run. Start asks such a cache for one fixed picture, and the paint count
// tells whether it was painted or read from the folder. Each test has its own folder, so no
// pictures carry over between tests.
class PictureStoreTest : public RenderFixture {
 protected:
  PictureStoreTest() {
    // mkdtemp writes the final name over the X's, so this has to be a writable array. The string
    // member then keeps a copy after the array is gone.
    char pattern[] = "/tmp/glidepuck-pictures-XXXXXX";
    folder = mkdtemp(pattern);
  }
  ~PictureStoreTest() override { fs::remove_all(folder); }

  // A texture cache keeping pictures in `folder` (a new run each call), and
  // the number of times it had to paint; `ahead`: the picture is first
  // started on a worker thread, as a loading screen does.
  const engine::Texture* Start(TextureCache& cache, int& painted, const std::string& version = "v1",
                               bool ahead = false) {
    cache.KeepPicturesIn(std::make_unique<PictureStore>(folder));
    // Counts through a reference, possibly on a worker thread, so the caller's counter must
    // outlive the cache's work.
    auto paint = [&painted] {
      ++painted;
      return Gradient();
    };
    // GetKept follows at once, so the picture may still be in the making when it is asked for.
    if (ahead) cache.PrepareKept("panel:cyan", version, paint);
    return cache.GetKept("panel:cyan", version, paint);
  }

  std::string folder;
};

TEST_F(PictureStoreTest, APicturePaintedOnceIsReadBackByLaterRunsPixelForPixel) {
  PictureStore store(folder);
  engine::SurfacePtr painted = Gradient();
  ASSERT_TRUE(store.Save("v1", "panel:cyan", *painted));
  // A separate store object on the same folder, so the pixels come from disk and not from anything
  // the first object holds.
  engine::SurfacePtr read = PictureStore(folder).Load("v1", "panel:cyan");
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(SamePixels(*painted, *read));
  EXPECT_EQ(PictureStore(folder).Load("v2", "panel:cyan"), nullptr) << "another painter version";
  EXPECT_EQ(PictureStore(folder).Load("v1", "panel:pink"), nullptr) << "another name";

  for (bool ahead : {false, true}) {
    SCOPED_TRACE(ahead ? "made ahead" : "made when asked for");
    // Each pass has a version of its own; with a shared one the second pass would find the first
    // pass's file and paint nothing.
    const std::string version = ahead ? "v4" : "v3";
    int paints = 0;
    {
      TextureCache first;
      ASSERT_NE(Start(first, paints, version, ahead), nullptr);
      // This cache ends before the second begins, leaving the folder as the only way for the
      // picture to get across.
      first.Clear();
    }
    TextureCache second;
    const engine::Texture* again = Start(second, paints, version, ahead);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->width(), 37);
    EXPECT_EQ(paints, 1) << "the second run reads the picture";
    second.Clear();
    engine::SurfacePtr kept = PictureStore(folder).Load(version, "panel:cyan");
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(SamePixels(*kept, *Gradient()));
  }
}

TEST_F(PictureStoreTest, AnUnusableFileIsPaintedAgainAndReplaced) {
  const std::string path = PictureStore(folder).PathOf("v1", "panel:cyan");
  struct Case {
    const char* name;
    std::function<void()> damage;
  };
  auto bytes = [&] {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  // The temporary stream closes at the end of the statement, so the bytes are in the file before a
  // cache reads it.
  auto write = [&](const std::string& content) { std::ofstream(path, std::ios::binary | std::ios::trunc) << content; };
  // The damage ranges from one flipped bit, which leaves the file's length unchanged, to a file
  // with no bytes at all.
  const Case cases[] = {
      {"a flipped pixel byte", [&] { std::string b = bytes(); b[b.size() / 2] ^= 0x10; write(b); }},
      {"cut short", [&] { std::string b = bytes(); write(b.substr(0, b.size() - 100)); }},
      {"empty", [&] { write(""); }},
      {"not a picture file", [&] { write("GIF89a and some more bytes than a header needs to hold....."); }},
      {"another picture's file in its place", [&] {
         // The pink file is intact in itself, so refusing it shows that loading also checks whose
         // picture a file holds.
         PictureStore(folder).Save("v1", "panel:pink", *SolidSurface({9, 9, 9, 255}));
         fs::copy_file(PictureStore(folder).PathOf("v1", "panel:pink"), path, fs::copy_options::overwrite_existing);
       }},
  };
  for (bool ahead : {false, true}) {
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (ahead ? ", read ahead" : ""));
    int paints = 0;
    {
      TextureCache first;
      // Paints once and stores a good file for the case to damage.
      Start(first, paints);
      first.Clear();
    }
    c.damage();
    // Capturing starts after the damage, so only messages of the second run are counted.
    engine::LogCapture log;
    TextureCache second;
    ASSERT_NE(Start(second, paints, "v1", ahead), nullptr);
    second.Clear();
    // One painting by the first run and one by the second.
    EXPECT_EQ(paints, 2) << "the damaged picture is painted again";
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "painting it again"), 1);
    engine::SurfacePtr replaced = PictureStore(folder).Load("v1", "panel:cyan");
    ASSERT_NE(replaced, nullptr) << "and stored over the bad file";
    EXPECT_TRUE(SamePixels(*replaced, *Gradient()));
    // Otherwise the next case's first run would read the replacement, and its count would end at 1
    // instead of 2.
    fs::remove(path);
  }
  }
}

TEST_F(PictureStoreTest, AFileOfTheFirstLayoutIsPaintedAgainQuietlyAndReplaced) {
  int paints = 0;
  {
    TextureCache first;
    Start(first, paints);
    first.Clear();
  }
  // The first layout differs from today's in its magic's last two characters (and its sum).
  const std::string path = PictureStore(folder).PathOf("v1", "panel:cyan");
  {
    // Opening for both reading and writing keeps the content, so only the bytes at offsets 6 and 7
    // change. The block closes the file before the next run reads it.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(6);
    file.write("01", 2);
  }
  engine::LogCapture log;
  TextureCache second;
  ASSERT_NE(Start(second, paints), nullptr);
  second.Clear();
  EXPECT_EQ(paints, 2);
  // An old layout is told apart from damage: it is repainted too, but without the warning.
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "painting it again"), 0);
  engine::SurfacePtr replaced = PictureStore(folder).Load("v1", "panel:cyan");
  ASSERT_NE(replaced, nullptr);
  EXPECT_TRUE(SamePixels(*replaced, *Gradient()));
}

TEST_F(PictureStoreTest, APictureMadeAheadIsTakenOnceAndAPainterThatFailsThereIsLoggedWhenTaken) {
  TextureCache cache;
  cache.KeepPicturesIn(std::make_unique<PictureStore>(folder));
  EXPECT_EQ(cache.PreparedState("panel:cyan"), TextureCache::Prepared::None);
  // Atomic, because worker threads count here while this thread reads.
  std::atomic<int> paints = 0;
  auto paint = [&paints] {
    ++paints;
    return Gradient();
  };
  cache.PrepareKept("panel:cyan", "v1", paint);
  cache.PrepareKept("panel:cyan", "v1", paint);  // already under way
  cache.PrepareKept("broken", "v1", []() -> engine::SurfacePtr { throw std::runtime_error("the brush broke"); });
  // Waits at least a second before giving up, in steps of 2 ms. A timeout shows up as a failure on
  // the next line.
  for (int i = 0; i < 500 && cache.PreparedState("panel:cyan") != TextureCache::Prepared::Ready; ++i) usleep(2000);
  EXPECT_EQ(cache.PreparedState("panel:cyan"), TextureCache::Prepared::Ready);
  const engine::Texture* made = cache.GetKept("panel:cyan", "v1", paint);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(cache.PreparedState("panel:cyan"), TextureCache::Prepared::None) << "taken";
  // The picture now sits in the cache, so the same texture comes back without painting.
  EXPECT_EQ(cache.GetKept("panel:cyan", "v1", paint), made);
  EXPECT_EQ(paints, 1);

  engine::LogCapture log;
  // The painter given here would succeed, but the failure from the worker is what counts, and its
  // error is logged at this point.
  EXPECT_EQ(cache.GetKept("broken", "v1", paint), nullptr);
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "the brush broke"), 1);
  EXPECT_EQ(paints, 1) << "the failure made ahead stands: it is not painted again";
  // Pictures still being made when the run ends are waited for or dropped, never left running.
  for (int i = 0; i < 8; ++i) cache.PrepareKept("more:" + std::to_string(i), "v1", paint);
  // `paints` is declared after `cache` and so is destroyed before it. A worker still painting by
  // then would count into a dead variable, so the work has to end here.
  cache.ReleaseAtRunEnd();
  cache.Clear();
}

TEST_F(PictureStoreTest, PicturesPaintedAheadThatNoOneAsksForAreKeptForTheNextRunNotInMemory) {
  // A loading screen paints the store's previews ahead; the store is not opened this run.
  TextureCache& cache = TextureCache::Shared();
  cache.KeepPicturesIn(std::make_unique<PictureStore>(folder));
  std::atomic<int> paints = 0;
  auto paint = [&paints] {
    ++paints;
    return Gradient();
  };
  const std::vector<std::string> names = {"preview:a", "preview:b", "preview:c"};
  for (const std::string& name : names) cache.PrepareKept(name, "v1", paint);
  engine.RunFrames(300);
  EXPECT_EQ(paints, 3);
  const size_t textures = cache.size();
  PictureStore store(folder);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(cache.PreparedState(name), TextureCache::Prepared::None) << "not held in memory";
    engine::SurfacePtr kept = store.Load("v1", name);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(SamePixels(*kept, *Gradient()));
  }
  // Asked for later in the run, and in the next run, each is read back, not painted.
  EXPECT_NE(cache.GetKept("preview:a", "v1", paint), nullptr);
  EXPECT_EQ(cache.size(), textures + 1);
  TextureCache next;
  next.KeepPicturesIn(std::make_unique<PictureStore>(folder));
  for (const std::string& name : names) next.PrepareKept(name, "v1", paint);
  for (const std::string& name : names) EXPECT_NE(next.GetKept(name, "v1", paint), nullptr);
  EXPECT_EQ(paints, 3);
  next.Clear();
}

TEST_F(PictureStoreTest, SavingForANewPainterVersionClearsTheOldVersionsOnly) {
  PictureStore(folder).Save("old", "a", *Gradient());
  // Sits beside the version folders, to show that clearing does not sweep up everything in the
  // store's folder.
  const fs::path unrelated = fs::path(folder) / "notes";
  fs::create_directories(unrelated);
  PictureStore store(folder);
  ASSERT_TRUE(store.Save("new", "a", *Gradient()));
  EXPECT_EQ(store.Load("old", "a"), nullptr);
  // The folder of the old version must be gone too, not merely emptied.
  EXPECT_FALSE(fs::exists(fs::path(PictureStore(folder).PathOf("old", "a")).parent_path()));
  EXPECT_NE(store.Load("new", "a"), nullptr);
  EXPECT_TRUE(fs::exists(unrelated)) << "a folder the store did not make is left alone";
}

TEST_F(PictureStoreTest, AFolderThatCannotBeWrittenOnlyCostsPainting) {
  // A plain file where the folder should be: nothing can be made under it.
  const std::string blocked = folder + "/blocked";
  // Unlike permission bits, a plain file in the way stops even a root user from making folders
  // below it.
  std::ofstream(blocked) << "x";
  engine::LogCapture log;
  TextureCache cache;
  cache.KeepPicturesIn(std::make_unique<PictureStore>(blocked));
  int paints = 0;
  auto paint = [&paints] {
    ++paints;
    return Gradient();
  };
  EXPECT_NE(cache.GetKept("a", "v1", paint), nullptr);
  // A second name makes a second failed save, yet the warning below is expected once for the whole
  // cache.
  EXPECT_NE(cache.GetKept("b", "v1", paint), nullptr);
  EXPECT_EQ(paints, 2);
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "cannot be kept"), 1);
  cache.Clear();
}

TEST(PictureStoreFolder, IsTheUsersCacheFolderOfTheProgramsIdentity) {
  const engine::AppIdentity identity{.organisation = "Some Maker", .application = "Some Program"};
  const char* savedXdg = getenv("XDG_CACHE_HOME");
  const std::string keep = savedXdg ? savedXdg : "";
  setenv("XDG_CACHE_HOME", "/somewhere/cache", 1);
  EXPECT_EQ(PictureStore::DefaultFolder(identity), "/somewhere/cache/Some Maker/Some Program/pictures");
  EXPECT_EQ(PictureStore::DefaultFolder({}), "") << "no identity, no folder";
  unsetenv("XDG_CACHE_HOME");
  const char* home = getenv("HOME");
  if (home && *home) {
    EXPECT_EQ(PictureStore::DefaultFolder(identity), std::string(home) + "/.cache/Some Maker/Some Program/pictures");
  }
  if (savedXdg) setenv("XDG_CACHE_HOME", keep.c_str(), 1);
}

}  // namespace
}  // namespace rendertest
