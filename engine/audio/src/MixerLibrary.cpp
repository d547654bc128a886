#include "MixerLibrary.h"

#include "engine/core/LoadedOnce.h"

namespace engine {
namespace {

#ifndef ENGINE_MIXER_LIBRARY
#define ENGINE_MIXER_LIBRARY "libSDL2_mixer-2.0.so.0"
#endif

LoadedOnce<MixerLibrary>& State() {
  static LoadedOnce<MixerLibrary> state;
  return state;
}

#ifdef __EMSCRIPTEN__
#define ENGINE_BIND(slot, symbol) (a.slot = &symbol, true)
#else
constexpr const char* kWhat = "the sound library " ENGINE_MIXER_LIBRARY;
#define ENGINE_BIND(slot, symbol) BindEntryPoint(library, kWhat, #symbol, a.slot, why)
#endif

bool LoadInto(MixerLibrary& a, std::string& why) {
#ifdef __EMSCRIPTEN__
  (void)why;  // linked into the page: nothing to fail
#else
  // Lazy: the codecs' own entry points are bound only if they are ever called.
  void* library = OpenLibrary(ENGINE_MIXER_LIBRARY, kWhat, RTLD_LAZY, why);
  if (!library) return false;
#endif
  bool ok = ENGINE_BIND(init, Mix_Init);
  ok = ENGINE_BIND(quit, Mix_Quit) && ok;
  ok = ENGINE_BIND(openAudio, Mix_OpenAudio) && ok;
  ok = ENGINE_BIND(closeAudio, Mix_CloseAudio) && ok;
  ok = ENGINE_BIND(querySpec, Mix_QuerySpec) && ok;
  ok = ENGINE_BIND(setPostMix, Mix_SetPostMix) && ok;
  ok = ENGINE_BIND(allocateChannels, Mix_AllocateChannels) && ok;
  ok = ENGINE_BIND(volume, Mix_Volume) && ok;
  ok = ENGINE_BIND(playChannel, Mix_PlayChannel) && ok;
  ok = ENGINE_BIND(playing, Mix_Playing) && ok;
  ok = ENGINE_BIND(pause, Mix_Pause) && ok;
  ok = ENGINE_BIND(resume, Mix_Resume) && ok;
  ok = ENGINE_BIND(haltChannel, Mix_HaltChannel) && ok;
  ok = ENGINE_BIND(loadWavRw, Mix_LoadWAV_RW) && ok;
  ok = ENGINE_BIND(quickLoadRaw, Mix_QuickLoad_RAW) && ok;
  ok = ENGINE_BIND(freeChunk, Mix_FreeChunk) && ok;
  // A library too old for what the header promises is as good as none (kept mapped: rare).
  return ok;
}

}  // namespace

const MixerLibrary* MixerLibrary::Load(std::string& why) { return State().Get(LoadInto, why); }

const MixerLibrary* MixerLibrary::Loaded() { return State().IfLoaded(); }

}  // namespace engine
