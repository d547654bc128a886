// EngineContext: the one home of everything a run of the game keeps outside
// its scenes - the per-run services.
//
// Contract:
// - What it owns: one slot per service type, made on the first Get<T>() of
//   the run (T's default constructor) and owned by the context. The engine
//   keeps its per-run state in slots: input (pointers, keys, controllers),
//   the random source, the preference store, the game-services client, the
//   ad network, the device, the purchase service, the physics registry and
//   world, the sound device with its sources and decoded clips, the
//   listener, the screen, the wall clock's setting, the texture and font
//   caches. The game adds its own: the run's mixer, the managers'
//   Instance() handles and class-level events (RunSlot, RunEvent). The running Engine
//   registers itself here and owns the clocks; the systems it runs
//   (renderer, event system, tweens, web requests) are found through it.
// - Lifetime: one context is current at a time. The Host makes it before
//   anything else of a run and drops it after the engine and its systems,
//   before SDL stops. A bare Engine (engine tests, benchmarks) that finds no
//   current context makes its own and drops it last, while its systems can
//   still be found. Code that uses a service with no engine at all (a test of
//   the store on its own) makes an EngineContext itself.
// - Teardown: slots are dropped newest first, each completely before the
//   next; a slot that a destructor asks for while the context goes is made
//   and dropped too. A slot being dropped is no longer found (Peek answers
//   nullptr), so a destructor works on its own state. Afterwards nothing of
//   the run remains: the next context starts from every service's defaults.
// - Outside any context a service's getters throw std::logic_error naming
//   the service; its resets (InstallPrefs(nullptr), Input::Reset, ...) and
//   plain settings (listener levels, the clocks) do nothing, and its
//   presence tests answer no.
// - Get may be called from worker threads (a lock guards the making of a
//   slot); making and dropping the context belong to the main thread.
// - Not in it, on purpose - the only state that outlives a run:
//   - the log (stderr and the tests' captures, which detach themselves);
//   - object handles, instance ids and tween ids: unique for the whole
//     process and never reset, so a handle kept from an earlier run can
//     never name an object of a later one;
//   - the structure, transform and body-list stamps
//     (SceneObject::structureVersion, Transform's write stamps): only ever
//     compared with a value read earlier, so one count for every run gives
//     the same answers, and they stay off the context on the hottest paths;
//   - the assets folder (the program's setting), the web library once
//     loaded, and the serials that keep temporary file names apart;
//   - content a program makes and keys by what it is (pictures painted the
//     same in every run): the program keeps it itself and says so where it
//     does (the game's are its painted skin pictures and the sounds it makes
//     outside any run).
//
// Adding a per-run service: keep its state in a struct (or the service class
// itself) with a default constructor that sets the start state and a
// destructor that lets go of whatever it holds; reach it with
// EngineContext::Current("what it is").Get<YourState>() behind the service's
// existing static-looking calls. Nothing registers, resets or drops it
// anywhere else.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class Engine;

class EngineContext {
 public:
  // Most slots a context can hold; raising it costs one pointer each.
  static constexpr size_t kMaxSlots = 128;

  // Becomes the current context; throws std::logic_error if one is current.
  EngineContext();
  // Drops every slot, newest first, then stops being current.
  ~EngineContext();
  EngineContext(const EngineContext&) = delete;
  EngineContext& operator=(const EngineContext&) = delete;

  // The current context; throws std::logic_error naming `user` when there is none.
  static EngineContext& Current(const char* user = "this");
  // The current context, or nullptr.
  static EngineContext* Find();

  // The slot of type T, made on first use.
  template <class T>
  T& Get() {
    const size_t id = SlotId<T>();
    if (SlotBase* slot = slots_[id].load(std::memory_order_acquire)) return static_cast<Slot<T>*>(slot)->value;
    return static_cast<Slot<T>*>(Make(id, [] { return std::unique_ptr<SlotBase>(new Slot<T>()); }))->value;
  }
  // The slot of type T if it has been made, else nullptr.
  template <class T>
  T* Peek() {
    SlotBase* slot = slots_[SlotId<T>()].load(std::memory_order_acquire);
    return slot ? &static_cast<Slot<T>*>(slot)->value : nullptr;
  }
  // The slot T of the current context, or nullptr (no context, or not made).
  template <class T>
  static T* PeekCurrent() {
    EngineContext* context = Find();
    return context ? context->Peek<T>() : nullptr;
  }

  // The engine running in this context, or nullptr.
  Engine* engine() const { return engine_; }
  // Slots made so far (dropped ones excluded).
  size_t slotCount() const;

 private:
  friend class Engine;
  struct SlotBase {
    virtual ~SlotBase() = default;
  };
  template <class T>
  struct Slot final : SlotBase {
    T value;
  };
  using Factory = std::unique_ptr<SlotBase> (*)();

  // A number per slot type, the same in every context.
  static size_t NextSlotId();
  template <class T>
  static size_t SlotId() {
    static const size_t id = NextSlotId();
    return id;
  }
  SlotBase* Make(size_t id, Factory make);

  std::array<std::atomic<SlotBase*>, kMaxSlots> slots_{};
  std::vector<size_t> order_;  // ids in the order their slots were made
  std::recursive_mutex making_;
  Engine* engine_ = nullptr;
};

}  // namespace engine
