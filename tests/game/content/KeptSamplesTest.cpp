// Sounds kept between runs: read back exactly as kept, and a file that is
// damaged, cut short, of another length or of another build is never used.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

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

TEST_F(KeptSamplesTest, ReadsBackWhatItKept) {
  KeptSamples kept(folder, "v1");
  EXPECT_FALSE(kept.Load("Click", samples.size())) << "nothing kept yet";
  ASSERT_TRUE(kept.Save("Click", samples));
  EXPECT_EQ(kept.Load("Click", samples.size()), samples);
  // A later run of the same build finds it.
  EXPECT_EQ(KeptSamples(folder, "v1").Load("Click", samples.size()), samples);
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
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1) << c.what;
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, kept.PathOf("Goal")), 1) << c.what << ": naming the file";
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
