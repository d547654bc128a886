/*
 * Opens the bytes as a preference store, reads and writes through it, then opens the file again to
 * check that the saved value lasted.
 */
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "FuzzEntries.h"
#include "FuzzTempDir.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace Quillon::Glidepuck::Fuzz {

int FuzzPrefsFile(const uint8_t* data, size_t size) {
  const std::string path = (FreshTempDir() / "prefs.sqlite").string();
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  {
    // The scope destroys this store before the file is opened a second time.
    engine::SqlitePreferenceStore::OpenResult opened = engine::SqlitePreferenceStore::Open(path);
    // Refusing arbitrary bytes is a valid outcome.
    if (!opened.store) return 0;
    engine::SqlitePreferenceStore& store = *opened.store;
    store.GetInt("DiamondsCount");
    store.GetString("LastGiftDateTime");
    store.SetInt("DiamondsCount", 50);
    Require(store.GetInt("DiamondsCount") == 50, "a value just set reads back otherwise");
    // The value must survive a reopen only if the store reports that everything was saved.
    if (!store.AllSaved()) return 0;
  }
  // What was saved is there at the next launch.
  engine::SqlitePreferenceStore::OpenResult reopened = engine::SqlitePreferenceStore::Open(path);
  Require(reopened.store != nullptr, "a file the store wrote itself does not reopen");
  Require(reopened.store->GetInt("DiamondsCount") == 50, "a saved value is lost at the next launch");
  return 0;
}

}  // namespace Quillon::Glidepuck::Fuzz
