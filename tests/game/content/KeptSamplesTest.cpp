// Sounds kept between runs: read back exactly as kept, and a file that is
// damaged, cut short, of another length or of another build is never used.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "game/content/src/KeptSamples.h"

namespace Quillon::Glidepuck {
namespace {

namespace fs = std::filesystem;

class KeptSamplesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/glidepuck-kept-XXXXXX";
    folder = mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string folder;
  const std::vector<float> samples{0.0f, 0.25f, -0.5f, 1.0f, -1.0f, 0.125f};
};

// The 16-bit samples a clip makes of `floats`.
std::vector<int16_t> Pcm(const std::vector<float>& floats) {
  std::vector<int16_t> pcm;
  for (float f : floats) pcm.push_back(engine::AudioClip::SampleOf(f));
  return pcm;
}

TEST_F(KeptSamplesTest, ReadsBackWhatItKept) {
  KeptSamples kept(folder, "v1");
  EXPECT_FALSE(kept.Load("Click", samples.size())) << "nothing kept yet";
  ASSERT_TRUE(kept.Save("Click", samples));
  EXPECT_EQ(kept.Load("Click", samples.size()), samples);
  EXPECT_EQ(kept.LoadPcm("Click", samples.size()), Pcm(samples));
  // A later run of the same build finds it.
  EXPECT_EQ(KeptSamples(folder, "v1").Load("Click", samples.size()), samples);
}

// A clip longer than one piece of reading (the music is 16 s): read whole,
// in order, as floats and as 16-bit samples, and a flipped byte in its last
// piece still found.
TEST_F(KeptSamplesTest, ALongClipIsReadBackWholeInPieces) {
  std::vector<float> loop(100003);
  for (size_t i = 0; i < loop.size(); ++i) loop[i] = static_cast<float>(i % 2001) / 1000.0f - 1.0f;
  KeptSamples kept(folder, "v1");
  ASSERT_TRUE(kept.Save("Music", loop));
  EXPECT_EQ(kept.Load("Music", loop.size()), loop);
  EXPECT_EQ(kept.LoadPcm("Music", loop.size()), Pcm(loop));
  {
    std::fstream f(kept.PathOf("Music"), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(-12, std::ios::end);
    f.put('\x7f');
  }
  engine::LogCapture log;
  EXPECT_FALSE(kept.LoadPcm("Music", loop.size()));
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "checksum"), 1);
}

TEST_F(KeptSamplesTest, NeverUsesAFileThatDoesNotFit) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> spoil;
  };
  const Case cases[] = {
      {"a flipped sample byte",
       [](const std::string& path) {
         std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(-12, std::ios::end);
         f.put('\x7f');
       }},
      {"cut short", [](const std::string& path) { fs::resize_file(path, fs::file_size(path) - 5); }},
      {"another file", [](const std::string& path) { std::ofstream(path, std::ios::binary) << "not a sound"; }},
  };
  for (const Case& c : cases) {
    KeptSamples kept(folder, "v1");
    ASSERT_TRUE(kept.Save("Goal", samples));
    c.spoil(kept.PathOf("Goal"));
    engine::LogCapture log;
    EXPECT_FALSE(kept.Load("Goal", samples.size())) << c.what;
    EXPECT_FALSE(kept.LoadPcm("Goal", samples.size())) << c.what;
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 2) << c.what;
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, kept.PathOf("Goal")), 2) << c.what << ": naming the file";
    // Made again and kept anew.
    ASSERT_TRUE(kept.Save("Goal", samples));
    EXPECT_EQ(kept.Load("Goal", samples.size()), samples) << c.what;
  }
  // Asked for another length (the clip changed): not used.
  KeptSamples kept(folder, "v1");
  EXPECT_FALSE(kept.Load("Goal", samples.size() + 2));
}

TEST_F(KeptSamplesTest, AnotherBuildsSoundsAreNeitherReadNorKept) {
  KeptSamples old(folder, "old");
  ASSERT_TRUE(old.Save("Music", samples));
  KeptSamples now(folder, "new");
  EXPECT_FALSE(now.Load("Music", samples.size()));
  ASSERT_TRUE(now.Save("Music", samples));
  EXPECT_FALSE(fs::exists(old.PathOf("Music"))) << "the old build's folder is gone";
  EXPECT_EQ(now.Load("Music", samples.size()), samples);
}

TEST_F(KeptSamplesTest, KeepsNothingWithoutAFolderOrUnderAName) {
  EXPECT_FALSE(KeptSamples("", "v1").Save("Click", samples));
  KeptSamples kept(folder, "v1");
  EXPECT_FALSE(kept.Save("../Click", samples)) << "a name is a plain word, never a path";
  EXPECT_TRUE(fs::is_empty(folder));
  // A folder that cannot be made: one warning, the sounds are made at every start.
  std::ofstream(folder + "/file") << "x";
  KeptSamples blocked(folder + "/file/sounds", "v1");
  engine::LogCapture log;
  EXPECT_FALSE(blocked.Save("Click", samples));
  EXPECT_FALSE(blocked.Save("Goal", samples));
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace Quillon::Glidepuck
