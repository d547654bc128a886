// PictureStore: pictures made by code, kept on disk between runs so a start
// reads them instead of painting them again.
//
// Contract:
// - A picture is found by its name and the painter's version (a text that
//   changes whenever the painting code or its inputs change; the game passes
//   a hash of its painters' sources). The file is named by a hash of both and
//   holds them in full, so a file of another name or version is never taken.
// - Files live in one folder per version under the store's folder; the first
//   picture saved by a run removes the folders of other versions.
// - A file is written whole to a temporary name and then renamed, so a reader
//   (or a crash) never sees half a picture. Every file ends in a checksum of
//   its bytes; a file that is damaged, cut short, of an unknown layout or of
//   another key is ignored (Load returns nothing, once logged as a warning),
//   and the caller paints the picture and saves it over the bad one.
// - A store that cannot write (read-only folder, full disk) logs one warning
//   and the run goes on painting; nothing fails.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/core/AppIdentity.h"
#include "engine/render/Texture.h"

namespace engine {

class PictureStore {
 public:
  // Files go under `folder` (made when the first picture is saved).
  explicit PictureStore(std::string folder);

  // The user's cache folder for the program's pictures:
  // $XDG_CACHE_HOME/<organisation>/<application>/pictures, else
  // ~/.cache/...; empty when neither is known.
  static std::string DefaultFolder(const AppIdentity& identity);

  // The picture kept under `name` by painter `version`, or nullptr (none yet,
  // or the file is unusable). The surface is 32-bit RGBA, as it was saved.
  SurfacePtr Load(const std::string& version, const std::string& name) const;
  // The same, but what made a file unusable goes to `problem` (left empty
  // when there was none) instead of the log: for a reader off the main thread.
  // Any number of these may run at once, on different threads.
  SurfacePtr Load(const std::string& version, const std::string& name, std::string& problem) const;
  // Keeps `picture` (any 32-bit format; stored as RGBA); false when it could
  // not be written.
  bool Save(const std::string& version, const std::string& name, SDL_Surface& picture);

  // Where the picture would be kept (tests).
  std::string PathOf(const std::string& version, const std::string& name) const;
  const std::string& folder() const { return folder_; }

 private:
  std::string VersionFolder(const std::string& version) const;
  void ForgetOtherVersions(const std::string& version);

  std::string folder_;
  std::string cleanedFor_;  // the version whose siblings were removed this run
  bool warnedWrite_ = false;
};

}  // namespace engine
