// MixerLibrary: SDL_mixer, loaded into the process when the sound device
// first opens rather than linked into the program. Debian's SDL_mixer links
// every codec it was built with (FluidSynth with GLib, GObject, OpenMP, JACK
// and readline; ModPlug, opusfile, ...; about 2 MB resident at start-up,
// relocated whether or not they ever play); a run that opens no sound device
// (headless) never maps any of it. Once loaded it stays loaded for the rest of
// the process, so the table of entry points is the process's, like
// SDL_mixer's own global state. The web build links SDL_mixer into the page
// and the table points at it directly.
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

struct MixerLibrary {
  decltype(&Mix_Init) init = nullptr;
  decltype(&Mix_Quit) quit = nullptr;
  decltype(&Mix_OpenAudio) openAudio = nullptr;
  decltype(&Mix_CloseAudio) closeAudio = nullptr;
  decltype(&Mix_QuerySpec) querySpec = nullptr;
  decltype(&Mix_SetPostMix) setPostMix = nullptr;
  decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
  decltype(&Mix_Volume) volume = nullptr;
  decltype(&Mix_PlayChannel) playChannel = nullptr;
  decltype(&Mix_Playing) playing = nullptr;
  decltype(&Mix_Pause) pause = nullptr;
  decltype(&Mix_Resume) resume = nullptr;
  decltype(&Mix_HaltChannel) haltChannel = nullptr;
  decltype(&Mix_LoadWAV_RW) loadWavRw = nullptr;
  decltype(&Mix_QuickLoad_RAW) quickLoadRaw = nullptr;
  decltype(&Mix_FreeChunk) freeChunk = nullptr;

  // The library, loaded on the first call; nullptr when it cannot be loaded,
  // with `why` naming the file and the loader's reason (the same each call).
  static const MixerLibrary* Load(std::string& why);
  // The library once Load has succeeded, else nullptr; never loads it.
  static const MixerLibrary* Loaded();
};

}  // namespace engine
