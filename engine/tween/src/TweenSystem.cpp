#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {
// Shared by every system of the process, so a handle from an earlier run never
// names a tween of a later one. Only ever counts up; no run resets it.
std::atomic<uint64_t> g_nextId{0};
}  // namespace

TweenSystem::TweenSystem() = default;

TweenSystem::~TweenSystem() {
  if (Engine* running = Engine::Running()) running->RemoveSystem(this);
}

TweenSystem* TweenSystem::Current() { return Engine::CurrentSystem<TweenSystem>(); }

TweenHandle TweenSystem::Play(std::unique_ptr<Tween> tween) {
  if (!tween) throw std::invalid_argument("PlayTween was given no tween");
  uint64_t id = ++g_nextId;
  added_.push_back(Entry{id, std::move(tween)});
  return TweenHandle(id);
}

Tween* TweenSystem::Find(TweenHandle handle) const {
  for (const std::vector<Entry>* list : {&playing_, &added_}) {
    for (const Entry& e : *list) {
      if (e.id == handle.id_) return e.tween.get();
    }
  }
  return nullptr;
}

void TweenSystem::Kill(TweenHandle handle) {
  // Only marked: the tween may be running its own callback right now.
  if (Tween* tween = Find(handle)) tween->Kill();
}

bool TweenSystem::IsPlaying(TweenHandle handle) const {
  Tween* tween = Find(handle);
  return tween && !tween->isFinished();
}

void TweenSystem::KillAll() {
  for (Entry& e : playing_) e.tween->Kill();
  for (Entry& e : added_) e.tween->Kill();
}

size_t TweenSystem::playingCount() const {
  size_t count = 0;
  for (const std::vector<Entry>* list : {&playing_, &added_}) {
    for (const Entry& e : *list) count += e.tween->isFinished() ? 0 : 1;
  }
  return count;
}

void TweenSystem::LateFrame() {
  for (Entry& e : added_) playing_.push_back(std::move(e));
  added_.clear();
  // Plays from callbacks go to added_, so playing_ keeps its size during the pass.
  for (size_t i = 0; i < playing_.size(); ++i) {
    Entry& e = playing_[i];
    Tween& tween = *e.tween;
    if (tween.isFinished()) continue;
    if (e.posed) {
      e.elapsed += tween.unscaledTime() ? Time::unscaledDeltaTime() : Time::deltaTime();
    }
    e.posed = true;
    tween.Goto(e.elapsed);
  }
  playing_.erase(std::remove_if(playing_.begin(), playing_.end(), [](const Entry& e) { return e.tween->isFinished(); }),
                 playing_.end());
}

TweenHandle PlayTween(std::unique_ptr<Tween> tween) {
  TweenSystem* system = TweenSystem::Current();
  if (!system) throw std::logic_error("no TweenSystem to play the tween on: the host adds one with Engine::AddSystem");
  return system->Play(std::move(tween));
}

}  // namespace engine
