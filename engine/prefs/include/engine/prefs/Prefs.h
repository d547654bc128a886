// Prefs: the run's preference store the game reads and writes (held by the
// engine context, closed when the run ends).
//
// Contract: Prefs() always returns a usable store — an in-memory one until a
// store is installed. OpenPrefsFile never fails the program: a damaged file is
// healed by the store (SqlitePreferenceStore); a file that cannot be opened or
// created leaves the game on an in-memory store for this run, with one error
// line naming the path and the reason. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/core/AppIdentity.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {

// The store in use.
PreferenceStore& Prefs();

// Makes `store` the store in use; a null store installs a fresh in-memory one
// (and does nothing outside a run).
void InstallPrefs(std::unique_ptr<PreferenceStore> store);

// Opens (or creates) the SQLite preferences file at `path` and installs it.
// True when the file store is in use, false when the game fell back to memory.
bool OpenPrefsFile(const std::string& path);

// "<user data folder>/prefs.sqlite" in the folder of `identity`'s
// organisation and application (created if needed), or "" with an error
// logged if the platform has no such folder or the identity names none.
std::string DefaultPrefsPath(const AppIdentity& identity);

}  // namespace engine
