#include "game/theme/GameConstructor.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DataFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/content/GameSounds.h"
#include "game/theme/ColorSettingsType.h"
#include "game/theme/ColorizedPresets.h"
#include "game/theme/GameConstructorTemplate.h"
#include "game/theme/OrbisColorCollection.h"
#include "game/theme/OrbisObjectCollection.h"
#include "game/theme/OrbisThemeCollection.h"
#include "game/theme/SpriteArrayUpdater.h"
#include "game/theme/SpriteIconUpdater.h"
#include "game/theme/TextSettingsType.h"

namespace Quillon::Glidepuck::testing {

namespace theme = Quillon::GameConstructor;

// A theme with the kinds of field the game's own constructor lacks (colors,
// collections, a sprite array), to drive the appliers through the same lookups.
class PaletteTheme : public Utils::SingletonPrefab<PaletteTheme>, public theme::ThemeLookup<PaletteTheme> {
 public:
  engine::Color accent{0.2f, 0.4f, 0.6f, 1.0f};
  // These three start empty; PaletteApplierTest fills them in its SetUp, once there are pictures
  // to point to.
  theme::OrbisColorCollection swatches;
  theme::OrbisObjectCollection icons;
  theme::SpriteArray frames;
  std::string caption = "caption";

  // The table is built on the first call and shared from then on. It is given pointers to members,
  // not values, so one table serves whatever the instance holds at the time of a lookup. A new
  // field has to be added here as well before it can be found by name.
  static const theme::FieldTable<PaletteTheme>& Fields() {
    static const theme::FieldTable<PaletteTheme> fields = [] {
      theme::FieldTable<PaletteTheme> table("PaletteTheme");
      table.Field("accent", &PaletteTheme::accent)
          .Field("swatches", &PaletteTheme::swatches)
          .Field("icons", &PaletteTheme::icons)
          .Field("frames", &PaletteTheme::frames)
          .Field("caption", &PaletteTheme::caption);
      return table;
    }();
    return fields;
  }
};

}  // namespace Quillon::Glidepuck::testing

namespace {

using namespace Quillon::Glidepuck;
using namespace Quillon::Glidepuck::testing;
using theme::AssetRef;
using theme::GameConstructorError;

// The starting color differs from each color the tests apply, so an object left alone can be told
// from one that was tinted.
constexpr engine::Color kOld{0.5f, 0.5f, 0.5f, 1.0f};

// Real pictures on a software renderer, so that a sprite shown can be told from none.
class Pictures {
 public:
  Pictures() {
    // One small surface serves twice: the renderer draws into it, and the three textures are made
    // from its pixels. They look alike, so tests tell them apart by pointer.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    for (const char* name : {"icon", "surface", "other"}) {
      textures_.push_back(std::make_unique<engine::Texture>(renderer_, *surface_, name));
    }
  }
  ~Pictures() {
    // The order matters. Destroying an SDL renderer also frees its textures, so they must be
    // released first, and the vector's own destruction would come only after this body. The
    // surface goes last because the renderer draws into it.
    textures_.clear();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  // The indexes in these three follow the order of the names in the constructor's loop.
  const engine::Texture* icon() const { return textures_[0].get(); }
  const engine::Texture* surface() const { return textures_[1].get(); }
  const engine::Texture* other() const { return textures_[2].get(); }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::vector<std::unique_ptr<engine::Texture>> textures_;
};

class ThemeTest : public ::testing::Test {
 protected:
  // A scene is loaded first so that objects have somewhere to be created; scene 1 waits for the
  // test that changes scenes. The theme is only registered here, and its copy is made when a test
  // first asks for it.
  void SetUp() override {
    engine.RegisterScene(0, "Boot", [](engine::Scene&) {});
    engine.RegisterScene(1, "Game", [](engine::Scene&) { engine::SceneObject::Create("Table"); });
    engine.LoadSceneNow(0);
    RegisterGameConstructorTemplate(engine);
  }

  // An inactive object; Activate() runs its components' creation.
  engine::SceneObject& Object(const std::string& name) {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    object.SetActive(false);
    return object;
  }
  engine::TextLabel& Label(engine::SceneObject& object) {
    auto& label = object.AddComponent<engine::TextLabel>();
    label.text = "old";
    label.color = kOld;
    return label;
  }
  engine::SpriteRenderer& Renderer(engine::SceneObject& object, const engine::Texture* picture) {
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.color = kOld;
    renderer.texture = picture;
    return renderer;
  }
  engine::Image& Picture(engine::SceneObject& object, const engine::Texture* picture) {
    auto& image = object.AddComponent<engine::Image>();
    // An Image holds the SDL texture itself while a SpriteRenderer holds the engine's Texture,
    // which is why the checks compare sdl() for one and the plain pointer for the other.
    image.texture = picture ? picture->sdl() : nullptr;
    return image;
  }
  // Call this while the object is still off: the applier looks its field up after activation, so
  // the name must be there by then. The reference returned lets a test set more, such as the item
  // index, before switching the object on.
  template <class Applier>
  Applier& Apply(engine::SceneObject& object, const std::string& field) {
    auto& applier = object.AddComponent<Applier>();
    applier.fieldName = field;
    return applier;
  }

  engine::Engine engine;
};

// ---- Lookups by field name --------------------------------------------------

TEST_F(ThemeTest, EveryFieldIsReadByItsNameFromTheTemplateCopy) {
  // This lookup comes before Instance() is called, so the lookup itself has to bring the theme's
  // copy into being.
  EXPECT_FLOAT_EQ(GameConstructor::GetValue<float>("MUSIC_DB"), -13);
  engine::Ref<GameConstructor> constructor = GameConstructor::Instance();
  ASSERT_NE(constructor, nullptr);
  EXPECT_EQ(constructor->gameObject().name, "GameConstructor");

  EXPECT_EQ(GameConstructor::GetValue<std::string>("gameTitle"), "GLIDEPUCK");
  EXPECT_FLOAT_EQ(GameConstructor::GetValue<float>("SOUND_MENU_DB"), 0);
  // The constructor's own default is -12, as the theme file test shows, so -2 proves that the
  // registered theme's values reached the copy.
  EXPECT_FLOAT_EQ(GameConstructor::GetValue<float>("SOUND_GAME_DB"), -2);
  EXPECT_FLOAT_EQ(GameConstructor::GetValue<float>("MUTE"), GameConstructor::MUTE);
  EXPECT_TRUE(GameConstructor::GetValue<bool>("Persistent"));
  auto music = GameConstructor::GetValue<std::shared_ptr<engine::AudioClip>>("musicMain");
  ASSERT_NE(music, nullptr);
  // The same pointer, not just an equal clip: the theme shares the clip that GameSounds holds.
  EXPECT_EQ(music, GameSounds::Shared().musicMain);
  struct Art {
    const char* field;
    const char* asset;
  };
  // Field names and asset names are separate: the field strickerPlayerOne, spelled that way, holds
  // the asset striker.bottom, and a lookup needs the field's exact spelling.
  for (const Art& art : {Art{"puck", "puck"}, Art{"strickerPlayerOne", "striker.bottom"},
                         Art{"strickerPlayerTwo", "striker.top"}}) {
    const AssetRef asset = GameConstructor::GetValue<AssetRef>(art.field);
    EXPECT_TRUE(asset.IsSprite()) << art.field;
    EXPECT_EQ(asset.name, art.asset) << art.field;
    EXPECT_TRUE(GameConstructor::Fields().HasAttribute<theme::ContentReplaceAttribute>(art.field)) << art.field;
  }
  // Attributes belong to the field table, so they are asked of Fields() and need no instance. The
  // check on gameTitle shows that they are kept per field.
  EXPECT_TRUE(GameConstructor::Fields().HasAttribute<theme::DoNotExportAttribute>("Persistent"));
  EXPECT_FALSE(GameConstructor::Fields().HasAttribute<theme::ContentReplaceAttribute>("gameTitle"));

  // The lookup reads the field as it is now, not a copy taken earlier.
  constructor->MUSIC_DB = -20;
  constructor->musicMain = nullptr;
  EXPECT_FLOAT_EQ(GameConstructor::GetValue<float>("MUSIC_DB"), -20);
  // A null clip still counts as a field of the clip type, so the lookup returns it instead of
  // failing as a wrong type.
  EXPECT_EQ(GameConstructor::GetValue<std::shared_ptr<engine::AudioClip>>("musicMain"), nullptr) << "none stays none";
}

TEST_F(ThemeTest, AnUnknownNameOrAWrongTypeIsAnErrorNamingTheField) {
  // These are near misses of real names, such as another case, MUSIC for MUSIC_DB or a trailing
  // space. Names must match exactly, with no trimming and no folding of case.
  for (const std::string name : {"gametitle", "GameTitle", "MUSIC", "", "gameTitle "}) {
    try {
      GameConstructor::GetValue<std::string>(name);
      ADD_FAILURE() << "\"" << name << "\" was found";
    } catch (const GameConstructorError& error) {
      EXPECT_EQ(error.field(), name);
      EXPECT_NE(std::string(error.what()).find("\"" + name + "\""), std::string::npos) << error.what();
    }
    EXPECT_THROW(GameConstructor::GetString(name), GameConstructorError) << name;
    EXPECT_THROW(GameConstructor::GetTexture(name), GameConstructorError) << name;
  }
  // A known name asked for as another type fails too: text is not parsed into a number, a number
  // is not printed as text, and a sprite is no color.
  EXPECT_THROW(GameConstructor::GetValue<float>("gameTitle"), GameConstructorError);
  EXPECT_THROW(GameConstructor::GetValue<std::string>("MUSIC_DB"), GameConstructorError);
  EXPECT_THROW(GameConstructor::GetValue<engine::Color>("puck"), GameConstructorError);
  try {
    GameConstructor::GetValue<float>("gameTitle");
  } catch (const GameConstructorError& error) {
    // The message gives both the kind the field holds and the type asked for. That the call throws
    // at all was checked above, so this block needs no failure line of its own.
    EXPECT_STREQ(error.what(), "Theme field \"gameTitle\" holds text, not float");
  }
}

TEST_F(ThemeTest, GetColorOnAnyFieldOfThisConstructorCanNotGetAColor) {
  // The loop goes through the table's own names, so a color field added to this constructor later
  // makes this test fail and has to be dealt with here.
  for (const std::string& name : GameConstructor::Fields().Names()) {
    try {
      GameConstructor::GetColor(name);
      ADD_FAILURE() << name << " gave a color";
    } catch (const GameConstructorError& error) {
      // The text is fixed and does not say which field failed; only field() carries the name, and
      // callers that report the error have to add it.
      EXPECT_STREQ(error.what(), "Can not get color value") << name;
      EXPECT_EQ(error.field(), name);
    }
  }
  // An unknown name fails as an unknown name, before any color rule.
  try {
    GameConstructor::GetColor("tint");
    ADD_FAILURE();
  } catch (const GameConstructorError& error) {
    EXPECT_STRNE(error.what(), "Can not get color value");
  }
}

// A known field of another kind gives nullopt, while an unknown name throws, as checked above.
// TextSettingsType shows the same split: it blanks the label for the first and logs an error for
// the second.
TEST_F(ThemeTest, GetStringAnswersNoneForFieldsThatAreNotText) {
  EXPECT_EQ(GameConstructor::GetString("gameTitle"), std::optional<std::string>("GLIDEPUCK"));
  for (const char* name : {"MUSIC_DB", "musicMain", "puck", "MUTE", "Persistent"}) {
    EXPECT_EQ(GameConstructor::GetString(name), std::nullopt) << name;
  }
}

TEST_F(ThemeTest, GetTextureReturnsATextureAndRefusesEverythingElse) {
  Pictures pictures;
  engine::Ref<GameConstructor> constructor = GameConstructor::Instance();
  EXPECT_THROW(GameConstructor::GetTexture("puck"), GameConstructorError) << "a sprite is not a texture";
  EXPECT_THROW(GameConstructor::GetTexture("gameTitle"), GameConstructorError);
  EXPECT_THROW(GameConstructor::GetTexture("MUSIC_DB"), GameConstructorError);
  // The same field now holds a texture. Its type is still AssetRef, so it is the kind inside the
  // reference that decides whether GetTexture accepts it.
  constructor->puck = AssetRef::Texture("ice", pictures.surface());
  EXPECT_EQ(GameConstructor::GetTexture("puck"), pictures.surface());
  constructor->puck = {};
  // An empty reference is accepted and gives null, unlike a sprite, which throws.
  EXPECT_EQ(GameConstructor::GetTexture("puck"), nullptr);
}

TEST(ThemeColorRule, AColorOrTheFirstOfACollectionElseNoColor) {
  const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 0.5f};
  EXPECT_EQ(theme::ColorOf(red, "tint"), red);
  // The first item wins and keeps its alpha: {blue, red} gives blue at 0.5. The name passed along
  // serves only to label an error.
  EXPECT_EQ(theme::ColorOf(theme::OrbisColorCollection{{blue, red}}, "tint"), blue);
  try {
    theme::ColorOf(theme::OrbisColorCollection{}, "tint");
    ADD_FAILURE() << "an empty collection gave a color";
  } catch (const GameConstructorError& error) {
    EXPECT_EQ(error.field(), "tint");
  }
  // The float is built with in_place_type, which states the alternative to hold rather than
  // leaving the choice to conversion.
  for (const theme::FieldValue& value : {theme::FieldValue{std::string("red")}, theme::FieldValue{std::in_place_type<float>, 1.0f},
                                         theme::FieldValue{theme::OrbisObjectCollection{}},
                                         theme::FieldValue{theme::SpriteArray{}}}) {
    try {
      theme::ColorOf(value, "tint");
      ADD_FAILURE() << theme::FieldKindName(value) << " gave a color";
    } catch (const GameConstructorError& error) {
      EXPECT_STREQ(error.what(), "Can not get color value");
    }
  }
}

// ---- The template --------------------------------------------------------------

TEST_F(ThemeTest, TheTemplateCopyIsNamedAfterItAndSurvivesASceneLoad) {
  engine::Ref<GameConstructor> constructor = GameConstructor::Instance();
  ASSERT_NE(constructor, nullptr);
  EXPECT_EQ(constructor->gameObject().name, "GameConstructor");
  // The copy lives in the persistent scene rather than the loaded one, which is what lets it
  // outlast the load of scene 1 below.
  EXPECT_EQ(constructor->gameObject().scene(), &engine.persistentScene());

  engine.LoadSceneNow(1);
  engine.RunFrame();
  ASSERT_NE(constructor, nullptr);
  // The reference taken before the load still equals the instance, and only one is found, so the
  // load neither replaced the theme nor added a second.
  EXPECT_EQ(GameConstructor::Instance(), constructor);
  EXPECT_EQ(engine.FindAll<GameConstructor>().size(), 1u);
  EXPECT_EQ(GameConstructor::GetString("gameTitle"), std::optional<std::string>("GLIDEPUCK"));
}

TEST(GameConstructorTemplate, ABadThemeFileIsRefusedNamingTheFileAndMember) {
  using K = engine::DataErrorKind;
  struct Case {
    const char* content;  // nullptr: no file at all
    K kind;
    const char* fragment;
  };
  const std::string path = ::testing::TempDir() + "glidepuck_theme_test.json";
  for (const Case& c : {Case{nullptr, K::Unreadable, "cannot be read"},
                        Case{"[1, 2]", K::WrongType, "expected an object at the top"},
                        Case{"{\"gameTitle\": 5}", K::WrongType, "gameTitle"},
                        Case{"{\"MUSIC_DB\": \"loud\"}", K::WrongType, "MUSIC_DB"},
                        Case{"{\"musicMain\": \"polka\"}", K::NotAnOption, "polka"},
                        Case{"{\"puck\": \"teapot\"}", K::NotAnOption, "teapot"},
                        Case{"{\"SOUND_GAME_DB\": 6}", K::OutOfRange,
                             "SOUND_GAME_DB: expected a number from -80 to 0, got 6"},
                        Case{"{\"gameTitel\": \"ICE\"}", K::UnknownMember, "gameTitel: unknown member"}}) {
    std::remove(path.c_str());
    if (c.content) std::ofstream(path) << c.content;
    engine::Engine engine;
    try {
      RegisterGameConstructorTemplate(engine, path);
      ADD_FAILURE() << (c.content ? c.content : "no file") << " was accepted";
    } catch (const engine::DataError& error) {
      const std::string message = error.what();
      EXPECT_EQ(error.kind(), c.kind) << message;
      EXPECT_NE(message.find(path), std::string::npos) << message;
      EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
    }
    EXPECT_FALSE(engine.templates().Has("GameConstructor"));
  }

  // Members left out keep the constructor's defaults.
  std::ofstream(path) << "{\"gameTitle\": \"ICE\"}";
  engine::Engine engine;
  RegisterGameConstructorTemplate(engine, path);
  EXPECT_EQ(GameConstructor::GetString("gameTitle"), std::optional<std::string>("ICE"));
  EXPECT_FLOAT_EQ(GameConstructor::GetValue<float>("SOUND_GAME_DB"), -12);
  EXPECT_EQ(GameConstructor::Instance()->musicMain, nullptr);
  std::remove(path.c_str());
}

// ---- Appliers on the game's constructor -------------------------------------

TEST_F(ThemeTest, TextSettingsTypePutsTheFieldsTextOnTheLabel) {
  struct Case {
    const char* field;
    const char* shown;
    int errors;
  };
  // Only gameTitle is text. MUSIC_DB and puck exist but hold other kinds, so the label goes blank
  // without an error; Title is no field at all, so one error is logged and the old text stays.
  for (const Case& c : {Case{"gameTitle", "GLIDEPUCK", 0}, Case{"MUSIC_DB", "", 0}, Case{"puck", "", 0},
                        Case{"Title", "old", 1}}) {
    // The capture is made inside the loop so that each case counts its own errors from zero.
    engine::LogCapture log;
    engine::SceneObject& object = Object("Title");
    engine::TextLabel& label = Label(object);
    Apply<theme::TextSettingsType>(object, c.field);
    object.SetActive(true);
    EXPECT_EQ(label.text, c.shown) << c.field;
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), c.errors) << c.field;
  }
}

TEST_F(ThemeTest, ColorSettingsTypeOnThisConstructorLogsAndLeavesTheObjectAlone) {
  engine::LogCapture log;
  engine::SceneObject& object = Object("Banner");
  engine::TextLabel& label = Label(object);
  engine::SpriteRenderer& sprite = Renderer(object, nullptr);
  Apply<theme::ColorSettingsType>(object, "gameTitle");
  // The failed lookup must not escape from the activation as an exception; the applier catches it
  // and logs it, and both colors stay as they were.
  object.SetActive(true);
  EXPECT_EQ(label.color, kOld);
  EXPECT_EQ(sprite.color, kOld);
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Can not get color value"), 1);
  // The exception's text holds no field name, so the applier has to add it to the log for anyone
  // to find the wrong setting.
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "\"gameTitle\""), 1);
}

// ---- Appliers on a theme with colors, collections and sprite arrays ---------

class PaletteApplierTest : public ThemeTest {
 protected:
  // The base goes first because the palette's instance needs the engine with its scene loaded. The
  // order of the items filled in here matters to the tests: item 0 of icons is a sprite and item 1
  // a texture, and red comes before green in swatches.
  void SetUp() override {
    ThemeTest::SetUp();
    palette = PaletteTheme::Instance();
    palette->swatches.collection = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    palette->icons.collection = {AssetRef::Sprite("icon", pictures.icon()),
                                 AssetRef::Texture("surface", pictures.surface())};
    palette->frames = {AssetRef::Sprite("icon", pictures.icon()), AssetRef::Sprite("other", pictures.other())};
  }
  using Palette = PaletteTheme;
  // Made along with the fixture, so the pictures exist before SetUp hands out pointers to them.
  Pictures pictures;
  engine::Ref<PaletteTheme> palette;
};

TEST_F(PaletteApplierTest, ColorSettingsTypeTintsBothTheSpriteAndTheLabel) {
  struct Case {
    const char* field;
    engine::Color expected;
  };
  // A plain color is applied as it stands, and a collection gives its first item, so swatches
  // tints red and its green is not used.
  for (const Case& c : {Case{"accent", {0.2f, 0.4f, 0.6f, 1.0f}}, Case{"swatches", {1, 0, 0, 1}}}) {
    engine::SceneObject& object = Object("Banner");
    engine::TextLabel& label = Label(object);
    engine::SpriteRenderer& sprite = Renderer(object, nullptr);
    Apply<theme::BasicColorSettingsType<Palette>>(object, c.field);
    object.SetActive(true);
    EXPECT_EQ(sprite.color, c.expected) << c.field;
    EXPECT_EQ(label.color, c.expected) << c.field;
  }
  // Without a renderer on the object the label is still tinted; neither target depends on the
  // other being there.
  engine::SceneObject& labelOnly = Object("Caption");
  engine::TextLabel& label = Label(labelOnly);
  Apply<theme::BasicColorSettingsType<Palette>>(labelOnly, "accent");
  labelOnly.SetActive(true);
  EXPECT_EQ(label.color, palette->accent);
}

TEST_F(PaletteApplierTest, SpriteIconUpdaterPrefersTheImageOverTheRenderer) {
  engine::SceneObject& both = Object("Both");
  engine::Image& image = Picture(both, pictures.other());
  engine::SpriteRenderer& renderer = Renderer(both, pictures.other());
  // The item index is left at its default, and the expected icon is item 0 of the collection.
  Apply<theme::BasicSpriteIconUpdater<Palette>>(both, "icons");
  both.SetActive(true);
  EXPECT_EQ(image.texture, pictures.icon()->sdl());
  EXPECT_EQ(renderer.texture, pictures.other()) << "only the image is set";

  engine::SceneObject& rendererOnly = Object("RendererOnly");
  engine::SpriteRenderer& alone = Renderer(rendererOnly, pictures.other());
  Apply<theme::BasicSpriteIconUpdater<Palette>>(rendererOnly, "icons");
  rendererOnly.SetActive(true);
  EXPECT_EQ(alone.texture, pictures.icon());
}

TEST_F(PaletteApplierTest, SpriteIconUpdaterShowsNoSpriteForATextureAndNothingChangesOutsideTheCollection) {
  struct Case {
    const char* field;
    int index;
    bool cleared;  // else unchanged
    int errors;
  };
  // Item 1 exists but is a texture, so the image is cleared without an error. Index 2 equals the
  // collection's size and -1 lies below it, so both log one error and keep the old picture.
  // swatches holds colors, not objects, and fails in the same way.
  for (const Case& c : {Case{"icons", 1, true, 0}, Case{"icons", 2, false, 1}, Case{"icons", -1, false, 1},
                        Case{"swatches", 0, false, 1}}) {
    engine::LogCapture log;
    engine::SceneObject& object = Object("Icon");
    engine::Image& image = Picture(object, pictures.other());
    auto& updater = Apply<theme::BasicSpriteIconUpdater<Palette>>(object, c.field);
    updater.indexItemCollection = c.index;
    object.SetActive(true);
    EXPECT_EQ(image.texture, c.cleared ? nullptr : pictures.other()->sdl()) << c.field << " " << c.index;
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), c.errors) << c.field << " " << c.index;
  }
}

TEST_F(PaletteApplierTest, SpriteArrayUpdaterShowsTheFirstSpriteWhenFirstActivated) {
  engine::SceneObject& object = Object("Frames");
  engine::Image& image = Picture(object, nullptr);
  Apply<theme::BasicSpriteArrayUpdater<Palette>>(object, "frames");
  object.SetActive(true);
  // This applier works later than the others: activation alone leaves the image empty, and the
  // sprite appears once a frame has run.
  EXPECT_EQ(image.texture, nullptr) << "not on creation";
  engine.RunFrame();
  EXPECT_EQ(image.texture, pictures.icon()->sdl());

  // The first object already has its sprite, so emptying the theme's array affects only the object
  // made next. That one keeps its old picture and logs a single error.
  palette->frames.clear();
  engine::LogCapture log;
  engine::SceneObject& empty = Object("Empty");
  engine::Image& kept = Picture(empty, pictures.other());
  Apply<theme::BasicSpriteArrayUpdater<Palette>>(empty, "frames");
  empty.SetActive(true);
  engine.RunFrame();
  EXPECT_EQ(kept.texture, pictures.other()->sdl());
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
}

// ---- Collections ------------------------------------------------------------------

TEST(OrbisCollections, AColorCollectionIsNamedByItsFirstColorWithoutAlpha) {
  for (float alpha : {0.0f, 0.5f, 1.0f}) {
    const theme::OrbisColorCollection red{{{1, 0, 0, alpha}, {0, 0, 1, 1}}};
    EXPECT_EQ(red.GetId(), "#FF0000") << alpha;
    EXPECT_EQ(red.GetName(), "#FF0000") << alpha;
  }
  // Each channel is scaled to 255 and rounded: 0.5 gives 127.5, which becomes 128 or 80 in hex, 1
  // gives FF, and 0.2 gives 51 or 33. The extra parentheses keep the macro from splitting its
  // argument at the commas inside the braces.
  EXPECT_EQ((theme::OrbisColorCollection{{{0.5f, 1, 0.2f, 1}}}.GetId()), "#80FF33");
  EXPECT_THROW(theme::OrbisColorCollection{}.GetId(), std::out_of_range);
}

TEST(OrbisCollections, AnObjectCollectionHoldsAnIconFirstAndATextureSecond) {
  Pictures pictures;
  const theme::OrbisObjectCollection full{{AssetRef::Sprite("icon", pictures.icon()),
                                           AssetRef::Texture("surface", pictures.surface())}};
  const theme::OrbisObjectCollection swapped{{AssetRef::Texture("surface", pictures.surface()),
                                              AssetRef::Sprite("icon", pictures.icon())}};
  // Swapping the items leaves the id unchanged, whereas GetIcon and GetTexture go by position.
  // Each looks at its own slot and gives null when the other kind lies there.
  EXPECT_EQ(full.GetId(), swapped.GetId());
  EXPECT_EQ(full.GetName(), "icon");
  ASSERT_NE(full.GetIcon(), nullptr);
  EXPECT_EQ(full.GetIcon()->texture, pictures.icon());
  EXPECT_EQ(full.GetTexture(), pictures.surface());
  EXPECT_EQ(swapped.GetIcon(), nullptr);
  EXPECT_EQ(swapped.GetTexture(), nullptr);
  const theme::OrbisObjectCollection iconOnly{{AssetRef::Sprite("icon", pictures.icon())}};
  // A missing slot is a harder failure than a wrong kind: with one item there is no second to look
  // at, so the call throws instead of giving null.
  EXPECT_THROW(iconOnly.GetTexture(), std::out_of_range);
  EXPECT_THROW(theme::OrbisObjectCollection{}.GetName(), std::out_of_range);

  const theme::OrbisThemeCollection night{"Night", AssetRef::Sprite("preview", pictures.icon())};
  EXPECT_EQ(night.GetId(), "");
  EXPECT_EQ(night.GetName(), "Night");
  ASSERT_NE(night.GetPreview(), nullptr);
  // A preview has to be a sprite; a texture in its place gives null, as with GetIcon.
  EXPECT_EQ((theme::OrbisThemeCollection{"Flat", AssetRef::Texture("t", pictures.surface())}.GetPreview()), nullptr);
}

// ---- Color presets -------------------------------------------------------------

TEST_F(ThemeTest, ColorizedPresetsAppliesTheFirstPresetOfTheNameElseTheFirst) {
  Pictures pictures;
  auto material = std::make_shared<theme::SharedMaterial>();
  // A second handle on the same material stands for another object that uses it. A preset has to
  // change the shared material itself, since a recolored copy would not show through this handle.
  const std::shared_ptr<theme::SharedMaterial> sameMaterialElsewhere = material;
  const engine::Color day{1, 1, 0.8f, 1}, night{0.1f, 0.1f, 0.3f, 1}, dusk{0.8f, 0.4f, 0.2f, 1};

  struct Case {
    const char* active;
    engine::Color expected;
    const engine::Texture* sprite;
  };
  // Night matches and carries no sprite, so the image ends up empty. Nope matches nothing and
  // falls back to Day, the first in the list. Dusk is there twice, and the earlier one gives its
  // color and sprite.
  for (const Case& c : {Case{"Night", night, nullptr}, Case{"Nope", day, pictures.icon()},
                        Case{"Dusk", dusk, pictures.other()}, Case{"", day, pictures.icon()}}) {
    // The material outlives each round, so it is reset here; otherwise a color left by the case
    // before could pass for the expected one.
    material->color = kOld;
    engine::SceneObject& panel = Object("Panel");
    engine::Image& image = Picture(panel, pictures.surface());
    panel.SetActive(true);
    // Each preset uses one color for both the material and the image, so a single expected value
    // covers the two checks below.
    auto preset = [&](const char* name, engine::Color color, const engine::Texture* sprite) {
      return theme::ColorizedPreset{name, {}, {{material, color}},
                                    {{&image, sprite ? AssetRef::Sprite("s", sprite) : AssetRef{}, color}}};
    };
    engine::SceneObject& object = Object("Presets");
    auto& presets = object.AddComponent<theme::ColorizedPresets>();
    presets.nameActivePresets = c.active;
    // "Dusk" twice: the first one wins.
    presets.presets = {preset("Day", day, pictures.icon()), preset("Night", night, nullptr),
                       preset("Dusk", dusk, pictures.other()), preset("Dusk", night, pictures.surface())};
    object.SetActive(true);
    EXPECT_EQ(sameMaterialElsewhere->color, c.expected) << c.active;
    EXPECT_EQ(image.color, c.expected) << c.active;
    EXPECT_EQ(image.texture, c.sprite ? c.sprite->sdl() : nullptr) << c.active << ": an empty sprite clears it";
  }

  // No presets: nothing happens.
  material->color = kOld;
  // With an empty list there is no first preset to fall back on, so a name that matches nothing
  // must leave the material as it was.
  engine::SceneObject& object = Object("NoPresets");
  object.AddComponent<theme::ColorizedPresets>().nameActivePresets = "Night";
  object.SetActive(true);
  EXPECT_EQ(material->color, kOld);
}

}  // namespace
