// DesignerCopy: a scratch copy of the assets folder, every file linked to the
// real one but those the benchmark rewrites, used as the run's assets
// folder while it lives (engine::AssetPaths::Use). For benchmarks and tests
// that need other designer data than the shipped one (a skin page of 1,000
// items).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/AssetPaths.h"

namespace bench {

class DesignerCopy {
 public:
  // Links every file of the current assets folder into a new scratch folder.
  DesignerCopy() {
    namespace fs = std::filesystem;
    const fs::path source = engine::AssetPaths::Root();
    std::string pattern = (fs::temp_directory_path() / "glidepuck-designer-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("Cannot make a scratch assets folder");
      std::exit(1);
    }
    folder_ = pattern;
    for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
      fs::create_symlink(fs::absolute(entry.path()), folder_ / entry.path().filename());
    }
    source_ = source;
  }
  ~DesignerCopy() {
    engine::AssetPaths::Use(source_.string());
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  DesignerCopy(const DesignerCopy&) = delete;
  DesignerCopy& operator=(const DesignerCopy&) = delete;

  // The original text of `name` (e.g. "customization.json").
  std::string Read(const std::string& name) const {
    std::ifstream in(source_ / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Replaces `name` in the copy by `text`.
  void Write(const std::string& name, const std::string& text) const {
    std::filesystem::remove(folder_ / name);
    std::ofstream(folder_ / name) << text;
  }
  // Makes the copy the run's assets folder.
  void Use() const { engine::AssetPaths::Use(folder_.string()); }

 private:
  std::filesystem::path folder_;
  std::filesystem::path source_;
};

}  // namespace bench
