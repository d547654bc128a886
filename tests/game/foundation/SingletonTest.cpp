/*
 * Pins the life cycle of the two singleton bases: one that only finds an instance placed in a
 * scene, and one that also creates its own from a template or as an empty object. Small desk
 * classes, one for each way of naming a template, count their constructions and note what their
 * creation hook saw. The tests drive a real engine through placing, reading, destroying, running
 * frames and loading scenes. Destruction takes effect at the end of a frame, so many tests check
 * the state both before and after RunFrame. The desks' counters are static and outlive an engine,
 * so they must be reset before each test, while the singleton state itself starts anew with each
 * engine.
 */
#include "game/foundation/Singleton.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/PrefabAttribute.h"
#include "game/foundation/SingletonPrefab.h"

namespace Quillon::Glidepuck::testing {

using Utils::PrefabAttribute;

class Scoreboard : public Utils::Singleton<Scoreboard> {};

// A self-creating manager that records what its own OnCreate saw.
template <class Self>
class CountedPrefab : public Utils::SingletonPrefab<Self> {
 public:
  // Counts every object built, so a test can show that a read reused the instance or that a failed
  // one built nothing.
  CountedPrefab() { ++constructed; }
  // Being a member of a template, this exists once for each desk class, so one desk's
  // constructions do not disturb another's count.
  static inline int constructed = 0;
  // One entry per derived OnCreate: whether the base had ordered the object's destruction.
  static inline std::vector<bool> createSawDestroyRequest;
  static void ResetCounts() {
    constructed = 0;
    createSawDestroyRequest.clear();
  }

 protected:
  // The base must run first: it is the one that recognises a duplicate and orders its destruction,
  // and the entry recorded afterwards shows that. It also shows that the derived work still runs
  // on a doomed duplicate.
  void OnCreate() override {
    Utils::SingletonPrefab<Self>::OnCreate();
    createSawDestroyRequest.push_back(this->gameObject().destroyRequested());
  }
};

// The first three desks reach the same result by different roads: no attribute, an attribute
// without a name, and an attribute with an empty name. None of them leads to a template.
class AudioDesk : public CountedPrefab<AudioDesk> {};
class BlankAttributeDesk : public CountedPrefab<BlankAttributeDesk> {
 public:
  static constexpr PrefabAttribute Prefab{};
};
class EmptyNameDesk : public CountedPrefab<EmptyNameDesk> {
 public:
  static constexpr PrefabAttribute Prefab{""};
};
class ThemeDesk : public CountedPrefab<ThemeDesk> {
 public:
  static constexpr PrefabAttribute Prefab{"ThemeDesk"};
  // The template sets another title, so a plain new ThemeDesk can be told from a copy.
  std::string title = "unset";
};
// Its template carries no BareTemplateDesk: the copy receives one.
class BareTemplateDesk : public CountedPrefab<BareTemplateDesk> {
 public:
  static constexpr PrefabAttribute Prefab{"BareTemplate"};
};
// Names a template that the fixture does not register, so the first read has to fail.
class OrphanDesk : public CountedPrefab<OrphanDesk> {
 public:
  static constexpr PrefabAttribute Prefab{"OrphanTemplate"};
};

// The attribute is detected at compile time, and a class without one must still compile.
static_assert(Utils::HasPrefabAttribute<ThemeDesk>);
static_assert(!Utils::HasPrefabAttribute<AudioDesk>);

// Reads a singleton while the engine tears everything down.
class ShutdownProbe : public engine::Component {
 public:
  // Empty until OnDestroy runs, so a probe that was never destroyed is not mistaken for one that
  // saw an instance.
  static inline std::optional<bool> sawNone;
  static inline int constructedWhenRead = -1;
  // The read itself is the test: during teardown it must neither return the desk nor build a new
  // one.
  void OnDestroy() override {
    sawNone = AudioDesk::Instance() == nullptr;
    constructedWhenRead = AudioDesk::constructed;
  }
};

}  // namespace Quillon::Glidepuck::testing

namespace {

using namespace Quillon::Glidepuck::testing;
using Quillon::Utils::PrefabNotFoundError;

// The type's full name with dots between the namespaces. Objects made without a template carry it,
// and the warning quotes it.
const std::string kAudioDeskName = "Quillon.Glidepuck.testing.AudioDesk";
const std::string kDuplicateWarning = "There is more than one instance of Singleton of type \"" + kAudioDeskName +
                                      "\". Keeping the first one. Destroying the others.";

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioDesk::ResetCounts();
    BlankAttributeDesk::ResetCounts();
    EmptyNameDesk::ResetCounts();
    ThemeDesk::ResetCounts();
    BareTemplateDesk::ResetCounts();
    OrphanDesk::ResetCounts();
  }

  // A scene-placed object carrying T with the designer's Persistent flag, activated afterwards.
  template <class T>
  T& Place(const std::string& name, bool persistent) {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    // Adding a component to an active object runs its OnCreate at once, before Persistent could be
    // set. Keeping the object inactive until the flag is in place lets OnCreate see the chosen
    // value.
    object.SetActive(false);
    T& component = object.AddComponent<T>();
    component.Persistent = persistent;
    object.SetActive(true);
    return component;
  }

  bool InPersistentScene(engine::Component& c) { return c.gameObject().scene() == &engine.persistentScene(); }

  engine::Engine engine;
};

// The plain base never creates: with nothing active to find it returns null. Nor does it object to
// a second instance, which simply takes over once the first is gone.
TEST_F(SingletonTest, SingletonFindsTheFirstActiveAndSearchesAgainOnceItIsGone) {
  EXPECT_EQ(Scoreboard::Instance(), nullptr);

  engine::SceneObject& hidden = engine::SceneObject::Create("Hidden");
  hidden.SetActive(false);
  hidden.AddComponent<Scoreboard>();
  EXPECT_EQ(Scoreboard::Instance(), nullptr) << "inactive objects are not searched";

  Scoreboard& first = engine::SceneObject::Create("First").AddComponent<Scoreboard>();
  Scoreboard& second = engine::SceneObject::Create("Second").AddComponent<Scoreboard>();
  EXPECT_EQ(Scoreboard::Instance(), &first);

  engine.Destroy(first.gameObject());
  EXPECT_EQ(Scoreboard::Instance(), &first) << "still there until the end of the frame";
  engine.RunFrame();
  EXPECT_EQ(Scoreboard::Instance(), &second);

  // A scene change destroys it; the next scene's own one is found.
  engine.RegisterScene(1, "Game", [](engine::Scene&) { engine::SceneObject::Create("Next").AddComponent<Scoreboard>(); });
  // The load removes Second along with the old scene, so the read has to find the object the new
  // scene created.
  engine.LoadSceneNow(1);
  ASSERT_NE(Scoreboard::Instance(), nullptr);
  EXPECT_EQ(Scoreboard::Instance()->gameObject().name, "Next");
}

// Two objects placed by a scene: the first found is kept, the second destroyed at the end of the frame.
// One engine runs at a time, so each case builds its own.
void CheckDuplicates(bool persistent) {
  // The tests that call this use no fixture, so nobody else resets the counters.
  AudioDesk::ResetCounts();
  engine::Engine engine;
  // Opened before the load because persistent duplicates already meet, and warn, while the scene
  // is being loaded.
  engine::LogCapture log;
  engine.RegisterScene(1, "Game", [persistent](engine::Scene&) {
    for (const char* name : {"DeskA", "DeskB"}) {
      engine::SceneObject::Create(name).AddComponent<AudioDesk>().Persistent = persistent;
    }
  });
  engine.LoadSceneNow(1);
  std::vector<AudioDesk*> placed = engine.FindAll<AudioDesk>();
  ASSERT_EQ(placed.size(), 2u);
  // These references turn null when their object is destroyed, which the checks after RunFrame
  // rely on. The raw pointers in `placed` must not be used from then on.
  engine::Ref<AudioDesk> first = placed[0], second = placed[1];
  EXPECT_EQ(first->gameObject().name, "DeskA");

  // For non-persistent desks this read is what discovers the duplicate, so the warning and the
  // destroy request can only be checked after it. In both cases there is exactly one warning.
  engine::Ref<AudioDesk> instance = AudioDesk::Instance();
  EXPECT_EQ(instance, first);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, kDuplicateWarning), 1);
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->gameObject().destroyRequested());
  EXPECT_FALSE(first->gameObject().destroyRequested());
  if (persistent) {
    // The duplicate's own OnCreate work ran, after the base had ordered its destruction.
    EXPECT_EQ(AudioDesk::createSawDestroyRequest, (std::vector<bool>{false, true}));
  }

  // The duplicate was only marked until now; the end of this frame removes it.
  engine.RunFrame();
  EXPECT_EQ(second, nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->gameObject().activeInHierarchy());
  EXPECT_EQ(engine.FindAll<AudioDesk>().size(), 1u);
  // A duplicate was destroyed: creation is blocked, but the kept one is still returned.
  EXPECT_TRUE(AudioDesk::Destroyed());
  EXPECT_FALSE(AudioDesk::Instantiated());
  EXPECT_EQ(AudioDesk::Instance(), first);
  // Reading again must not repeat the warning.
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
}

TEST(SingletonPrefabDuplicates, PersistentOnesMeetWhenTheFirstIsCreated) { CheckDuplicates(true); }
TEST(SingletonPrefabDuplicates, NonPersistentOnesMeetAtTheFirstInstanceRead) { CheckDuplicates(false); }

// Here an instance is already registered, so the newcomer steps aside without a warning. Of the
// two recorded entries, false belongs to the desk that Instance made and true to the late one.
TEST_F(SingletonTest, ALaterDuplicateDestroysItselfSilentlyAfterItsOwnCreationWork) {
  engine::Ref<AudioDesk> kept = AudioDesk::Instance();
  engine::LogCapture log;
  engine::Ref<AudioDesk> late = Place<AudioDesk>("LateDesk", true);

  EXPECT_EQ(AudioDesk::createSawDestroyRequest, (std::vector<bool>{false, true}));
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0);
  // Still alive here: its destruction waits for the end of the frame.
  ASSERT_NE(late, nullptr);
  engine.RunFrame();
  EXPECT_EQ(late, nullptr);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(AudioDesk::Instance(), kept);
}

// When both share one object, destroying the object would take the kept desk with it, so only the
// extra component goes.
TEST_F(SingletonTest, ADuplicateOnTheKeptObjectRemovesOnlyItself) {
  engine::Ref<AudioDesk> kept = AudioDesk::Instance();
  engine::Ref<engine::SceneObject> object = &kept->gameObject();
  object->AddComponent<AudioDesk>();
  engine.RunFrame();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(AudioDesk::Instance(), kept);
  EXPECT_EQ(object->GetComponents<AudioDesk>().size(), 1u);
}

template <class T>
void ExpectMadeAsEmptyPersistentObject(engine::Engine& engine, const std::string& typeName) {
  SCOPED_TRACE(typeName);
  // Must come before the first Instance call, which creates the desk and turns this true.
  EXPECT_FALSE(T::Instantiated());
  engine::Ref<T> instance = T::Instance();
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->gameObject().name, typeName);
  EXPECT_EQ(instance->gameObject().components().size(), 1u);
  EXPECT_EQ(instance->gameObject().scene(), &engine.persistentScene());
  // Its OnCreate ran during the add, as the first and only instance.
  EXPECT_EQ(T::createSawDestroyRequest, (std::vector<bool>{false}));
  EXPECT_TRUE(T::Instantiated());
  EXPECT_FALSE(T::Destroyed());
  instance->Touch();
  EXPECT_EQ(T::Instance(), instance);
  // Two reads, one construction: the second returned the same desk.
  EXPECT_EQ(T::constructed, 1);
}

// All three can share one engine because the singleton state is kept separately for each type.
TEST_F(SingletonTest, WithoutATemplateInstanceMakesAnObjectNamedAfterTheType) {
  ExpectMadeAsEmptyPersistentObject<AudioDesk>(engine, kAudioDeskName);
  ExpectMadeAsEmptyPersistentObject<BlankAttributeDesk>(engine, "Quillon.Glidepuck.testing.BlankAttributeDesk");
  ExpectMadeAsEmptyPersistentObject<EmptyNameDesk>(engine, "Quillon.Glidepuck.testing.EmptyNameDesk");
}

TEST_F(SingletonTest, WithATemplateInstanceCopiesItUnderTheTemplateName) {
  // The template already carries its desk, so the copy uses that one, title and child included. A
  // count of 1 shows that no second desk was added or built on the side.
  engine.templates().Register("ThemeDesk", [](engine::SceneObject& root) {
    root.AddComponent<ThemeDesk>().title = "Neon";
    engine::SceneObject::Create("Glow", &root);
  });
  engine.templates().Register("BareTemplate", [](engine::SceneObject& root) { root.tag = "Bare"; });

  engine::Ref<ThemeDesk> theme = ThemeDesk::Instance();
  ASSERT_NE(theme, nullptr);
  EXPECT_EQ(theme->gameObject().name, "ThemeDesk");
  EXPECT_EQ(theme->title, "Neon");
  ASSERT_EQ(theme->gameObject().childCount(), 1u);
  EXPECT_EQ(theme->gameObject().child(0)->name, "Glow");
  EXPECT_TRUE(InPersistentScene(*theme));
  EXPECT_EQ(ThemeDesk::constructed, 1);
  EXPECT_TRUE(ThemeDesk::Instantiated());

  // The registered root has only a tag. Instance adds the missing component to the copy, which
  // keeps the template's name and tag.
  engine::Ref<BareTemplateDesk> bare = BareTemplateDesk::Instance();
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->gameObject().name, "BareTemplate");
  EXPECT_EQ(bare->gameObject().tag, "Bare");
  EXPECT_TRUE(InPersistentScene(*bare));
  EXPECT_EQ(BareTemplateDesk::constructed, 1);
}

// The failure must come before anything is made: no new root in either scene, no desk constructed,
// neither flag set. That is what lets a later read succeed once the template is registered.
TEST_F(SingletonTest, AMissingTemplateThrowsAndLeavesEverythingAsItWas) {
  size_t roots = engine.activeScene().rootCount();
  try {
    OrphanDesk::Instance();
    // Reached only if nothing was thrown; without it such a run would pass the checks on the
    // message.
    FAIL() << "expected PrefabNotFoundError";
  } catch (const PrefabNotFoundError& e) {
    EXPECT_STREQ(e.what(),
                 "Could not find Prefab \"OrphanTemplate\" on Resources for Singleton of type "
                 "\"Quillon.Glidepuck.testing.OrphanDesk\".");
  }
  EXPECT_FALSE(OrphanDesk::Instantiated());
  EXPECT_FALSE(OrphanDesk::Destroyed());
  EXPECT_EQ(engine.activeScene().rootCount(), roots);
  EXPECT_EQ(engine.persistentScene().rootCount(), 0u);
  EXPECT_EQ(OrphanDesk::constructed, 0);

  // Once the template exists, the next read succeeds.
  engine.templates().Register("OrphanTemplate", [](engine::SceneObject& root) { root.AddComponent<OrphanDesk>(); });
  ASSERT_NE(OrphanDesk::Instance(), nullptr);
  EXPECT_EQ(OrphanDesk::Instance()->gameObject().name, "OrphanTemplate");
}

// Once the instance has been destroyed, reads give null for as long as this engine lives. Code
// that follows the null reference gets a MissingObjectError and not a quietly rebuilt desk.
TEST_F(SingletonTest, AfterTheInstanceIsDestroyedNothingIsCreatedAgain) {
  engine::Ref<AudioDesk> instance = AudioDesk::Instance();
  engine.Destroy(instance->gameObject());
  engine.RunFrame();

  EXPECT_TRUE(AudioDesk::Destroyed());
  EXPECT_FALSE(AudioDesk::Instantiated());
  EXPECT_EQ(AudioDesk::Instance(), nullptr);
  EXPECT_THROW(AudioDesk::Instance()->Touch(), engine::MissingObjectError);
  EXPECT_TRUE(engine.FindAll<AudioDesk>().empty());
  EXPECT_EQ(AudioDesk::constructed, 1);

  // Not even a newly placed one becomes the instance for the rest of this engine's life.
  Place<AudioDesk>("LateDesk", true);
  EXPECT_EQ(AudioDesk::Instance(), nullptr);
  EXPECT_TRUE(AudioDesk::Destroyed());
}

// A persistent desk registers itself as it is created and moves to the persistent scene. A
// non-persistent one registers only at the first Instance read and stays in its own scene, so the
// next load destroys it and later reads give null.
TEST_F(SingletonTest, PersistentDecidesRegistrationOnCreationAndSurvivalOfSceneLoads) {
  engine.RegisterScene(1, "Game", [](engine::Scene&) {});
  // Two classes so that each case starts fresh within this one engine.
  {
    SCOPED_TRACE("Persistent true");
    BlankAttributeDesk& placed = Place<BlankAttributeDesk>("Placed", true);
    // Checked before any Instance call, so only the desk's own creation can have registered it.
    EXPECT_TRUE(BlankAttributeDesk::Instantiated());
    EXPECT_TRUE(InPersistentScene(placed));
    EXPECT_EQ(BlankAttributeDesk::Instance(), &placed);
  }
  // Declared outside the block so that it can be seen turning null after the load.
  engine::Ref<AudioDesk> placed;
  {
    SCOPED_TRACE("Persistent false");
    placed = Place<AudioDesk>("Placed", false);
    EXPECT_FALSE(AudioDesk::Instantiated());
    EXPECT_FALSE(InPersistentScene(*placed));
    EXPECT_EQ(AudioDesk::Instance(), placed);
    EXPECT_TRUE(AudioDesk::Instantiated());
    EXPECT_FALSE(InPersistentScene(*placed));
    EXPECT_EQ(AudioDesk::constructed, 1);
  }

  engine.LoadSceneNow(1);
  EXPECT_NE(BlankAttributeDesk::Instance(), nullptr);
  EXPECT_EQ(placed, nullptr);
  EXPECT_TRUE(AudioDesk::Destroyed());
  EXPECT_EQ(AudioDesk::Instance(), nullptr);
}

// The singleton's flags belong to an engine, while the construction counters do not. So the second
// engine begins with both flags false and may create again, which brings the count from 1 to 2.
TEST(SingletonPrefabShutdown, ReadingAfterShutdownCreatesNothingAndTheNextEngineStartsFresh) {
  AudioDesk::ResetCounts();
  ShutdownProbe::sawNone.reset();
  {
    // The inner block ends this engine's life, which runs the probe's OnDestroy, before the
    // results are read and the next engine is built.
    engine::Engine engine;
    AudioDesk::Instance()->Touch();
    // Persistent after the desk, so it is destroyed after it.
    engine::SceneObject& probe = engine::SceneObject::Create("Probe");
    probe.AddComponent<ShutdownProbe>();
    engine.MarkPersistent(probe);
  }
  // Shows first that the probe really ran; reading an empty optional in the next line would be
  // undefined.
  ASSERT_TRUE(ShutdownProbe::sawNone.has_value());
  EXPECT_TRUE(*ShutdownProbe::sawNone);
  EXPECT_EQ(ShutdownProbe::constructedWhenRead, 1);
  EXPECT_EQ(AudioDesk::constructed, 1);

  engine::Engine next;
  EXPECT_FALSE(AudioDesk::Instantiated());
  EXPECT_FALSE(AudioDesk::Destroyed());
  ASSERT_NE(AudioDesk::Instance(), nullptr);
  EXPECT_EQ(AudioDesk::constructed, 2);
  EXPECT_EQ(AudioDesk::Instance()->gameObject().name, kAudioDeskName);
}

}  // namespace
