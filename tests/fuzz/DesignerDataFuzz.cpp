/*
 * Writes the bytes to a scratch file and loads it as the daily design, then as the match design. A
 * load may succeed or throw DataError; any other exception escapes and ends the run.
 */
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "FuzzEntries.h"
#include "FuzzTempDir.h"
#include "engine/core/DataFile.h"
#include "game/scenes/src/DailyDesign.h"
#include "game/scenes/src/MatchDesign.h"

namespace Quillon::Glidepuck::Fuzz {

namespace {

template <typename Load>
void ReadAs(const std::string& path, Load load) {
  try {
    load(path);
  } catch (const engine::DataError& e) {
    const std::string message = e.what();
    Require(message.find('\n') == std::string::npos, "a data error of more than one line");
    Require(message.rfind(path, 0) == 0, "a data error that does not name the file: " + message);
  }
}

}  // namespace

int FuzzDesignerData(const uint8_t* data, size_t size) {
  const std::string path = (FreshTempDir() / "asset.json").string();
  {
    // The inner scope closes the stream, so all bytes are on file before a loader opens it.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  ReadAs(path, [](const std::string& p) { DailyDesign::Load(p); });
  ReadAs(path, [](const std::string& p) { MatchDesign::Load(p); });
  return 0;
}

}  // namespace Quillon::Glidepuck::Fuzz
