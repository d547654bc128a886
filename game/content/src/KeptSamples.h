// KeptSamples: the game's synthesized sounds kept on disk between runs (the
// user's cache folder), so every start after the first reads them back
// instead of synthesizing them again. One file per clip, in a folder named
// after the version of the synthesis code (a hash of its sources): a build
// that sounds different never reads another's samples, and the folders of
// other versions go when a clip is kept. A file that is missing, cut short,
// of another clip, version or length, or damaged (checksum) is not used: the
// clip is synthesized again and kept anew. A file is written under a
// temporary name and renamed into place, so a run stopped while keeping
// leaves no half file. Samples are stored in the machine's own float format
// (the cache never leaves the machine) and read back a piece at a time, so
// reading them as 16-bit samples needs no room for the floats. Safe to use from several threads at
// once, one clip per thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AppIdentity.h"

namespace Quillon::Glidepuck {

class KeptSamples {
 public:
  // `folder` empty: nothing is read or kept.
  KeptSamples(std::string folder, std::string version);

  // $XDG_CACHE_HOME/<organisation>/<application>/sounds (else ~/.cache/...);
  // "" when neither is known.
  static std::string DefaultFolder(const engine::AppIdentity& identity);

  // Clip `name`'s samples as kept, exactly `count` of them; nullopt when there are none usable.
  std::optional<std::vector<float>> Load(const std::string& name, size_t count) const;
  // The same as the clip's 16-bit samples (engine::AudioClip::SampleOf each).
  std::optional<std::vector<int16_t>> LoadPcm(const std::string& name, size_t count) const;
  // Keeps clip `name`'s samples; false (and one warning per store) when they cannot be written.
  bool Save(const std::string& name, const std::vector<float>& samples) const;

  // The file clip `name` is kept in ("" for a name that is not a plain word).
  std::string PathOf(const std::string& name) const;

 private:
  // Hands clip `name`'s `count` samples to `take` in pieces, in order; false
  // when there are none usable. What `take` was given is to be used only
  // when it ends true: a damaged file is known at its end.
  bool Read(const std::string& name, size_t count, const std::function<void(const float*, size_t)>& take) const;
  std::string VersionFolder() const;
  void ForgetOtherVersions() const;

  std::string folder_, version_;
  mutable std::once_flag cleaned_;
  mutable std::atomic<bool> warnedWrite_{false};
};

}  // namespace Quillon::Glidepuck
