// DecodedClips: the clips that decoded a copy (or failed to) for the run's
// open sound device; closing the device frees every copy on the list.
#pragma once

#include <vector>

namespace engine {

class AudioClip;

// The list of the run's open device, or nullptr while no device is open in a run.
std::vector<AudioClip*>* DecodedClipsOfRun();

// Frees the decoded copies of `clips` and empties the list (the device is closing).
void ReleaseDecodedClips(std::vector<AudioClip*>& clips);

}  // namespace engine
