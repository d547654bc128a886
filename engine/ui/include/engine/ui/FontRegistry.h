// FontRegistry: the game's typefaces by role, and the one place that knows
// where each one's file is.
//
// Contract: every role names one font file of a Debian font package. The file
// is looked for, in order, in the assets folder's fonts/ (an installation
// carries its own copy there) and in the system's font folder of its package.
// A role whose file is found nowhere is drawn in the Symbols face instead and
// the run logs one error naming the role, the file, every place looked at and
// the package that brings it. Every font the game opens comes through Path.
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class FontFace {
  Display,    // titles, the logo, score digits and amounts
  Body,       // buttons, captions and body text (bold, rounded)
  BodyLight,  // small print of the overlays (regular weight of Body)
  Symbols,    // glyphs the other faces lack (stars, arrows, ticks) and the fallback face
};

struct FontFile {
  const char* role;     // "display", "body", ...
  const char* file;     // "BebasNeue-Bold.otf"
  const char* package;  // the Debian package that installs it
  const char* folder;   // its folder under the system's font root
  // The face is set this much larger than the type size asks (a condensed
  // display face at 1.3 fills a title as the body face would); 1 for most.
  float sizeScale = 1;
};

class FontRegistry {
 public:
  // The file a role is drawn from.
  static const FontFile& File(FontFace face);
  // Where `face` is looked for, in order: the assets folder's fonts/ (when an
  // assets folder is found), then `systemRoot`/<folder>/<file>.
  static std::vector<std::string> Candidates(FontFace face, const std::string& systemRoot = "/usr/share/fonts");
  // The file to open for `face`: the first candidate that exists, else the
  // Symbols face's (an error is logged once per run and face); "" when not
  // even that exists (logged too).
  static std::string Path(FontFace face, const std::string& systemRoot = "/usr/share/fonts");
  // Forgets the paths found (and the errors logged) so the next Path looks again.
  static void Reset();
};

}  // namespace engine
