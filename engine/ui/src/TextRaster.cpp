#include "engine/ui/TextRaster.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Fonts.h"

namespace engine {
namespace {

// A stretch of one line set in one font.
struct Run {
  TTF_Font* font = nullptr;
  std::string text;
  int width = 0;
  // Where SDL_ttf puts the baseline in the run's picture, and how far the
  // picture reaches below it: a glyph reaching past the font's ascent or
  // descent (a descender at a small size, an accented capital) makes the
  // picture taller than the font's height.
  int top = 0, bottom = 0;
};

struct Line {
  std::vector<Run> runs;
  int width = 0, ascent = 0, descent = 0;  // descent >= 0, below the baseline
};

// The next code point of `s` from `i` (moved past it); U+FFFD for a broken sequence.
Uint32 NextCodePoint(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  // The lead byte tells how many bytes follow: 0xE2 gives 2, and a byte that cannot start a
  // sequence gives -1.
  int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the lead's payload bits, 0x0F for two extra bytes. E2 82 AC then builds up as
  // 0x2, 0x82 and 0x20AC.
  Uint32 cp = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      // Only the lead is skipped, so decoding resumes at the very next byte and a valid character
      // there is not lost.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

// Returns at least one line, even for empty text, which LayOut needs for front() and back(). A
// trailing newline adds an empty last line, and a carriage return before a newline is dropped. The
// views point into the caller's text.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (;;) {
    size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

// One line cut into runs of the face and of the symbols face, with its metrics.
Line LayLine(TTF_Font* main, TTF_Font* symbols, std::string_view text) {
  Line line;
  line.ascent = TTF_FontAscent(main);
  line.descent = -TTF_FontDescent(main);
  for (size_t i = 0; i < text.size();) {
    const size_t start = i;
    const Uint32 cp = NextCodePoint(text, i);
    TTF_Font* font = main;
    if (symbols && symbols != main && !TTF_GlyphIsProvided32(main, cp) && TTF_GlyphIsProvided32(symbols, cp)) {
      font = symbols;
    }
    if (line.runs.empty() || line.runs.back().font != font) line.runs.push_back({font, {}, 0});
    line.runs.back().text.append(text.substr(start, i - start));
  }
  for (Run& run : line.runs) {
    int h = 0;
    if (TTF_SizeUTF8(run.font, run.text.c_str(), &run.width, &h) != 0) run.width = 0, h = 0;
    // The picture grows upwards by as much as the tallest glyph passes the ascent.
    int tallest = 0;
    for (size_t i = 0; i < run.text.size();) {
      int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
      if (TTF_GlyphMetrics32(run.font, NextCodePoint(run.text, i), &minx, &maxx, &miny, &maxy, &advance) == 0) {
        tallest = std::max(tallest, maxy);
      }
    }
    run.top = std::max(TTF_FontAscent(run.font), tallest);
    run.bottom = std::max(h - run.top, -TTF_FontDescent(run.font));
    line.width += run.width;
    line.ascent = std::max(line.ascent, run.top);
    line.descent = std::max(line.descent, run.bottom);
  }
  return line;
}

struct Block {
  std::vector<Line> lines;
  int width = 0, height = 0, skip = 0;
};

bool LayOut(FontFace face, int pixelSize, std::string_view text, Block& block) {
  TTF_Font* main = Fonts::Get(face, pixelSize);
  if (!main) return false;
  TTF_Font* symbols = face == FontFace::Symbols ? main : Fonts::Get(FontFace::Symbols, pixelSize);
  for (std::string_view line : SplitLines(text)) block.lines.push_back(LayLine(main, symbols, line));
  for (const Line& line : block.lines) block.width = std::max(block.width, line.width);
  block.skip = TTF_FontLineSkip(main);
  // Line skips separate the baselines, so only the outer ascent and descent are added: ascent 18,
  // three lines with skip 24 and descent 5 give 18 + 48 + 5 = 71.
  block.height = block.lines.front().ascent + static_cast<int>(block.lines.size() - 1) * block.skip +
                 block.lines.back().descent;
  return true;
}

}  // namespace

bool TextRaster::Measure(FontFace face, int pixelSize, std::string_view text, int& w, int& h) {
  Block block;
  if (!LayOut(face, pixelSize, text, block)) return false;
  w = block.width;
  h = block.height;
  return true;
}

SDL_Surface* TextRaster::Render(FontFace face, int pixelSize, std::string_view text, Align align) {
  Block block;
  if (text.empty() || !LayOut(face, pixelSize, text, block) || block.width <= 0 || block.height <= 0) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, block.width, block.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
  int baseline = block.lines.front().ascent;
  for (const Line& line : block.lines) {
    int x = align == Align::Left ? 0 : align == Align::Right ? block.width - line.width : (block.width - line.width) / 2;
    for (const Run& run : line.runs) {
      if (SDL_Surface* piece = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), SDL_Color{255, 255, 255, 255})) {
        // White over white: blending only adds coverage where runs overhang each other.
        SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_BLEND);
        SDL_Rect at{x, baseline - run.top, piece->w, piece->h};
        SDL_BlitSurface(piece, nullptr, out, &at);
        SDL_FreeSurface(piece);
      }
      x += run.width;
    }
    baseline += block.skip;
  }
  return out;
}

}  // namespace engine
