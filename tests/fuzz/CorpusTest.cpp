// Replays every kept input of each fuzz target through the same entry the
// fuzzer drives: the seeds, and every crash found (saved here once fixed).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzEntries.h"

namespace {

namespace fs = std::filesystem;
using Entry = int (*)(const uint8_t*, size_t);

void Replay(const std::string& target, Entry entry) {
  const fs::path dir = fs::path(GLIDEPUCK_FUZZ_CORPUS) / target;
  int inputs = 0;
  for (const fs::directory_entry& file : fs::directory_iterator(dir)) {
    std::ifstream in(file.path(), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(file.path().string());
    EXPECT_EQ(entry(bytes.data(), bytes.size()), 0);
    ++inputs;
  }
  EXPECT_GT(inputs, 0) << "no corpus under " << dir;
}

TEST(FuzzCorpus, Script) { Replay("script", Quillon::Glidepuck::Fuzz::FuzzScript); }
TEST(FuzzCorpus, DesignerData) { Replay("designer_data", Quillon::Glidepuck::Fuzz::FuzzDesignerData); }
TEST(FuzzCorpus, PrefsFile) { Replay("prefs_file", Quillon::Glidepuck::Fuzz::FuzzPrefsFile); }
TEST(FuzzCorpus, OnlineClock) { Replay("online_clock", Quillon::Glidepuck::Fuzz::FuzzOnlineClock); }
TEST(FuzzCorpus, CustomizationStore) {
  Replay("customization_store", Quillon::Glidepuck::Fuzz::FuzzCustomizationStore);
}

}  // namespace
