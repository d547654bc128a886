#include <sstream>
#include <string>

#include "FuzzCheck.h"
#include "FuzzEntries.h"
#include "engine/script/Script.h"

namespace Quillon::Glidepuck::Fuzz {

int FuzzScript(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  try {
    for (const engine::ScriptCommand& c : engine::ParseScript(in, "fuzz.txt")) {
      Require(c.line >= 1, "a command without its line");
      if (c.kind == engine::ScriptCommand::Kind::Tap || c.kind == engine::ScriptCommand::Kind::Where ||
          c.kind == engine::ScriptCommand::Kind::Screenshot) {
        Require(!c.argument.empty() && !std::isspace(static_cast<unsigned char>(c.argument.back())),
                "an argument that ends in whitespace");
      }
    }
  } catch (const engine::ScriptError& e) {
    // Source, line number, the reason and at most 80 characters each of the line
    // and of the word it names, every byte escaped to 4 at most.
    RequireShortPrintable(e.what(), 1024);
  }
  return 0;
}

}  // namespace Quillon::Glidepuck::Fuzz
