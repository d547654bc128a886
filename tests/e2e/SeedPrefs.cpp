// e2e_seed_prefs FILE KEY=NUMBER...: stores whole numbers in the game's
// preference file before an end-to-end run (a saved game with a balance, say),
// through the game's own preference store. Exit status 0, or 1 with a message.
#include <cstdio>
#include <string>

#include "engine/prefs/SqlitePreferenceStore.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FILE KEY=NUMBER...\n", argv[0]);
    return 1;
  }
  auto opened = engine::SqlitePreferenceStore::Open(argv[1]);
  if (!opened.store) {
    std::fprintf(stderr, "%s: %s\n", argv[1], opened.error.c_str());
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    std::string pair = argv[i];
    size_t eq = pair.find('=');
    size_t used = 0;
    int value = 0;
    try {
      value = std::stoi(pair.substr(eq == std::string::npos ? pair.size() : eq + 1), &used);
    } catch (const std::exception&) {
      used = 0;
    }
    if (eq == std::string::npos || eq == 0 || used == 0 || used != pair.size() - eq - 1) {
      std::fprintf(stderr, "\"%s\" is not KEY=NUMBER\n", argv[i]);
      return 1;
    }
    if (!opened.store->SetInt(pair.substr(0, eq), value)) return 1;
  }
  return 0;
}
