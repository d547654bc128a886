// The fuzzed entry points: each takes arbitrary bytes as the outside input of
// one reader and aborts when the reader breaks its contract (a crash, an
// exception other than its own error, an error message that is not one short
// printable line, a store that loses a value it was just given). libFuzzer
// drives them in the GLIDEPUCK_FUZZ build; the corpus test replays every seed
// and every crash kept under tests/fuzz/corpus/<target>/ in the normal suite.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Quillon::Glidepuck::Fuzz {

// The bytes as an automation script.
int FuzzScript(const uint8_t* data, size_t size);
// The bytes as assets/daily.json and as assets/match.json.
int FuzzDesignerData(const uint8_t* data, size_t size);
// The bytes as the preferences file the game opens at launch.
int FuzzPrefsFile(const uint8_t* data, size_t size);
// The bytes as the online clock's reply body.
int FuzzOnlineClock(const uint8_t* data, size_t size);
// The bytes as the skin store's stored text.
int FuzzCustomizationStore(const uint8_t* data, size_t size);

}  // namespace Quillon::Glidepuck::Fuzz
