// The skins on the table: the puck, the people's strikers and the table take
// the pictures chosen in the store, at once when the choice changes; in a
// two-player match each striker wears the stick its player picked on the
// stick chooser, whose arrows step over locked sticks and stop at the ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/CanvasGroup.h"
#include "game/customization/BackgroundCustomizable.h"
#include "game/customization/ChooseStickSkinWindow.h"
#include "game/customization/PuckCustomizable.h"
#include "game/customization/StickCustomizable.h"
#include "tests/game/customization/StoreFixture.h"

namespace Quillon::Glidepuck::testing {
namespace {

using CT = CustomizationType;

// A stored page of `count` items: those in `unlocked` bought, `chosen` in use.
std::string StoredPage(int count, const std::vector<int>& unlocked, int chosen) {
  // Writes `count` items, so a full page leaves none to the configuration. StoredPage(5, {0, 1},
  // 1) locks 2 to 4 and puts 1 in use; `chosen` is not compared with `unlocked`, so the caller has
  // to keep it among them.
  std::string out = "[";
  for (int i = 0; i < count; ++i) {
    bool open = std::find(unlocked.begin(), unlocked.end(), i) != unlocked.end();
    out += std::string(i ? "," : "") + "{\"indexPack\":" + std::to_string(i) + ",\"price\":0,\"isLocked\":" +
           (open ? "false" : "true") + ",\"selected\":" + (i == chosen ? "true" : "false") + "}";
  }
  return out + "]";
}

class SkinAppliersTest : public StoreFixture {
 protected:
  // The picture in play of item `index` of a page, as the store's page holds it.
  const engine::Texture* Picture(CT type, int index) {
    const PageView::PageViewStore& item = Page(type).pageViewStores[static_cast<size_t>(index)];
    return item.realSprite ? item.realSprite() : item.sprite();
  }
  // How many looks of `kind` ("stick", "stick-preview") have their picture made.
  int PicturesMade(const std::string& kind, const std::vector<std::string>& looks) {
    int made = 0;
    for (const std::string& look : looks) {
      made += engine::TextureCache::Shared().Find(host->renderer().sdl(), "skin:" + kind + ":" + look) != nullptr;
    }
    return made;
  }
  int FullPicturesMade(const char* kind, const std::vector<std::string>& looks) { return PicturesMade(kind, looks); }
  const engine::Texture* StickOn(BasePlayer& striker) {
    auto* skin = striker.gameObject().GetComponent<StickCustomizable>();
    return skin ? skin->spriteRenderer->texture : nullptr;
  }
  const engine::Texture* PuckFace() {
    return Field().puckScript->gameObject().GetComponent<PuckCustomizable>()->spriteRenderer->texture;
  }
  BackgroundCustomizable& TableSkin() { return *engine().FindFirst<BackgroundCustomizable>(); }
  ChooseStickSkinWindow& Chooser() { return *Manager().gameWindows.chooseStickSkinWindow; }
  // Main menu -> two players -> the stick chooser.
  void OpenChooser() {
    TapTo("MainMenuWindow/Button_Play", HudState::ChooseMode);
    TapTo("ChoseModeWindow/Button_Mode_Player_vs_Player", HudState::ChooseStickSkin);
  }
  bool Usable(const engine::Ref<engine::Button>& arrow) { return arrow->interactable; }
  const engine::Texture* PreviewTexture(CT type, int index) { return Picture(type, index); }
  SDL_Texture* Preview(const engine::Ref<engine::Image>& image) { return image->texture; }
};

TEST_F(SkinAppliersTest, EveryPageHasItsOwnPictures) {
  LaunchWith(0, std::nullopt, true);
  for (CT type : {CT::Stick, CT::Puck, CT::Background}) {
    for (int i = 0; i < Page(type).CountItems(); ++i) {
      ASSERT_NE(Picture(type, i), nullptr) << ToString(type) << " " << i;
      for (int j = 0; j < i; ++j) EXPECT_NE(Picture(type, i), Picture(type, j)) << ToString(type) << " " << i;
    }
  }
}

TEST_F(SkinAppliersTest, TheGameStartsWithNoPreviewPaintedAndTheStorePaintsThoseItShows) {
  LaunchWith(0, std::nullopt, true);
  EXPECT_LE(PicturesMade("stick-preview", SkinArt::StickLooks()) + PicturesMade("puck-preview", SkinArt::PuckLooks()) +
                PicturesMade("table-preview", SkinArt::TableLooks()),
            1)
      << "none but the cross-promotion banner's picture";
  OpenStore();
  // Every item of the shipped pages has a cell, its own look.
  EXPECT_EQ(PicturesMade("stick-preview", SkinArt::StickLooks()), static_cast<int>(SkinArt::StickLooks().size()));
  EXPECT_EQ(PicturesMade("puck-preview", SkinArt::PuckLooks()), static_cast<int>(SkinArt::PuckLooks().size()));
  EXPECT_EQ(PicturesMade("table-preview", SkinArt::TableLooks()), static_cast<int>(SkinArt::TableLooks().size()));
}

TEST_F(SkinAppliersTest, TheStoreShowsSmallPreviewsAndOnlyTheLooksInPlayAreMadeWhole) {
  LaunchWith(0, "{\"Puck\":" + StoredPage(8, {0, 1}, 0) + "}", true);
  PlayByTaps(GameType::PlayerVsAI, 3);
  ASSERT_NE(StickOn(Bottom()), nullptr);
  ASSERT_NE(PuckFace(), nullptr);
  EXPECT_EQ(FullPicturesMade("stick", SkinArt::StickLooks()), 1) << "the player's striker only";
  EXPECT_EQ(FullPicturesMade("puck", SkinArt::PuckLooks()), 1);
  EXPECT_EQ(FullPicturesMade("table", SkinArt::TableLooks()), 1);
  struct Kind {
    CT type;
    int fullWidth;
  };
  const int puckWidth = PuckFace()->width();
  const Kind kinds[] = {{CT::Stick, StickOn(Bottom())->width()}, {CT::Puck, puckWidth},
                        {CT::Background, TableSkin().image->texture->width()}};
  // The store over the match.
  Manager().ChangeHudState(HudState::Customization);
  Frames(kFadeFrames);
  for (const Kind& kind : kinds) {
    for (int i = 0; i < Page(kind.type).CountItems(); ++i) {
      const engine::Texture* shown = Cell(kind.type, i).GetPreviewSprite();
      ASSERT_NE(shown, nullptr) << ToString(kind.type) << " " << i;
      EXPECT_LE(shown->width() * 2, kind.fullWidth) << ToString(kind.type) << " " << i;
    }
  }
  EXPECT_EQ(FullPicturesMade("stick", SkinArt::StickLooks()), 1) << "the store shows no whole picture";
  // Choosing another look makes its whole picture then, and the puck wears it.
  ShowTab("Tab_Puck");
  TapCell(CT::Puck, 1, "Button_Select");
  EXPECT_EQ(FullPicturesMade("puck", SkinArt::PuckLooks()), 2);
  EXPECT_EQ(PuckFace(), Picture(CT::Puck, 1));
  EXPECT_EQ(PuckFace()->width(), puckWidth);
}

TEST_F(SkinAppliersTest, ChoosingAnotherPuckWhileThePuckIsOnTheTableChangesItAtOnce) {
  LaunchWith(0, "{\"Puck\":" + StoredPage(8, {0, 1}, 0) + "}", true);
  PlayByTaps(GameType::PlayerVsAI, 3);
  ASSERT_TRUE(Field().puckScript);
  EXPECT_EQ(PuckFace(), Picture(CT::Puck, 0));
  // The store over the running match.
  Manager().ChangeHudState(HudState::Customization);
  Frames(kFadeFrames);
  ShowTab("Tab_Puck");
  TapCell(CT::Puck, 1, "Button_Select");
  EXPECT_EQ(PuckFace(), Picture(CT::Puck, 1));
  EXPECT_EQ(Field().puckScript->gameObject().GetComponent<PuckCustomizable>()->ShownIndex(), 1);
}

TEST_F(SkinAppliersTest, TheTableWearsTheChosenBackgroundAndChangesWithTheChoice) {
  LaunchWith(0, "{\"Background\":" + StoredPage(5, {0, 1}, 1) + "}", true);
  // Already right after launch, before a match or a tap in the store, so the table takes up the
  // stored choice by itself.
  EXPECT_EQ(TableSkin().image->texture, Picture(CT::Background, 1));
  // In a match, a bare patch of the top half shows Synthwave's violet.
  PlayByTaps(GameType::PlayerVsAI, 3);
  // Both samples come from the same point in a match with the same settings, so the table's look
  // is what differs. Colours are compared by channel with a margin and not by exact values, which
  // leaves room for small differences in drawing.
  engine::Color32 synthwave = host->renderer().PixelAt(100, 330);
  Manager().ChangeHudState(HudState::Customization);
  Frames(kFadeFrames);
  ShowTab("Tab_Background");
  TapCell(CT::Background, 0, "Button_Select");
  EXPECT_EQ(TableSkin().image->texture, Picture(CT::Background, 0));
  TapTo("CustomizationWindow/Button_Back", HudState::MainMenu);
  // The store was entered from a match but its back button leads to the main menu, so a new match
  // is started to have the bare patch in view again.
  PlayByTaps(GameType::PlayerVsAI, 3);
  engine::Color32 midnight = host->renderer().PixelAt(100, 330);
  EXPECT_GT(synthwave.r, midnight.r + 10) << "violet has more red";
  EXPECT_GT(midnight.b, midnight.r) << "midnight is blue";
}

TEST_F(SkinAppliersTest, TheBarsBesideAWideTableTakeTheChosenTablesColours) {
  // A wide picture: the table in the middle, bars either side of it.
  pictureSize = {{960, 540}};
  LaunchWith(0, "{\"Background\":" + StoredPage(5, {0, 1}, 1) + "}", true);
  // Far into the left bar, past the glow spilling from the table's edge.
  auto bar = [&] { return host->renderer().PixelAt(60, 270); };
  PlayByTaps(GameType::PlayerVsAI, 3);
  const engine::Color32 synthwave = bar();
  Manager().ChangeHudState(HudState::Customization);
  Frames(kFadeFrames);
  ShowTab("Tab_Background");
  TapCell(CT::Background, 0, "Button_Select");
  TapTo("CustomizationWindow/Button_Back", HudState::MainMenu);
  PlayByTaps(GameType::PlayerVsAI, 3);
  const engine::Color32 midnight = bar();
  EXPECT_GT(midnight.b, midnight.r + 10) << "beside the midnight table the bars are blue";
  // Red must differ by more than 15 between the two tables: bars of one fixed colour would give a
  // difference of 0 and fail.
  EXPECT_GT(synthwave.r, midnight.r + 15) << "beside the synthwave table the bars are violet";
  EXPECT_GT(synthwave.r, synthwave.g + 15);
}

TEST_F(SkinAppliersTest, TheArrowsStepOverLockedSticksAndStopAtTheEnds) {
  // Sticks 0, 1 and 3 bought, 2 and the rest locked.
  LaunchWith(0, "{\"Stick\":" + StoredPage(8, {0, 1, 3}, 0) + "}", true);
  OpenChooser();
  ChooseStickSkinWindow& chooser = Chooser();
  EXPECT_EQ(Store().Player1Stick, 0);
  EXPECT_FALSE(Usable(chooser.p1PrevButton)) << "no stick before the first";
  EXPECT_TRUE(Usable(chooser.p1NextButton));
  Tap("Button_NextSkin_P1");
  EXPECT_EQ(Store().Player1Stick, 1);
  EXPECT_EQ(Preview(chooser.stickSkin_P1), Picture(CT::Stick, 1)->sdl());
  Tap("Button_PrevSkin_P1");
  EXPECT_EQ(Store().Player1Stick, 0) << "previous from 1 goes to 0";
  Tap("Button_NextSkin_P1");
  // Each step goes from the present pick to the next unlocked index: 0 to 1, then from 1 over the
  // locked 2 to 3.
  Tap("Button_NextSkin_P1");
  EXPECT_EQ(Store().Player1Stick, 3) << "next from 1 skips the locked 2";
  EXPECT_EQ(Preview(chooser.stickSkin_P1), Picture(CT::Stick, 3)->sdl());
  // Sticks 4 to 7 are locked, so 3 is the end although the page goes on. The arrows are judged by
  // the unlocked sticks, not by the page's length.
  EXPECT_FALSE(Usable(chooser.p1NextButton)) << "no unlocked stick after 3";
  EXPECT_TRUE(Usable(chooser.p1PrevButton));
  Tap("Button_NextSkin_P1");
  EXPECT_EQ(Store().Player1Stick, 3) << "a disabled arrow does nothing";
  EXPECT_EQ(Store().Player2Stick, 0) << "player 2 kept theirs";
}

TEST_F(SkinAppliersTest, ASingleOwnedStickDimsAllFourArrowsAndSaysWhy) {
  LaunchWith(0, std::nullopt, true);
  OpenChooser();
  ChooseStickSkinWindow& chooser = Chooser();
  for (auto* arrow : {&chooser.p1PrevButton, &chooser.p1NextButton, &chooser.p2PrevButton, &chooser.p2NextButton}) {
    EXPECT_FALSE(Usable(*arrow));
    EXPECT_LT((*arrow)->gameObject().GetComponent<engine::CanvasGroup>()->alpha, 0.5f) << "its glyph dims too";
  }
  ASSERT_TRUE(chooser.ownedNote);
  EXPECT_TRUE(chooser.ownedNote->activeInHierarchy());
  EXPECT_EQ(Preview(chooser.stickSkin_P1), Picture(CT::Stick, 0)->sdl());
  EXPECT_EQ(Preview(chooser.stickSkin_P2), Page(CT::Stick).GetRivalSprite(0)->sdl())
      << "player 2 sees the shared stick in their own colour";
  // A second stick owned: the note goes.
  TapTo("ChooseStickSkinWindow/Button_Back", HudState::ChooseMode);
  TapTo("ChoseModeWindow/Button_GoMainMenu", HudState::MainMenu);
  Store().stickPageView.SetModel(1, {.indexPack = 1, .price = 0, .isLocked = false, .selected = false});
  OpenChooser();
  EXPECT_FALSE(chooser.ownedNote->activeInHierarchy());
  EXPECT_EQ(chooser.p1PrevButton->gameObject().GetComponent<engine::CanvasGroup>()->alpha, 0.3f) << "still at the first";
  EXPECT_EQ(chooser.p1NextButton->gameObject().GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
}

// The mean colour of the lit pixels (any channel over half) of the drawn
// frame within `radius` world units of `centre`.
engine::Color LitColourAround(engine::Renderer& renderer, engine::Vec2 centre, float radius) {
  const engine::Vec2 from = engine::Camera::main()->WorldToScreenPoint(centre - engine::Vec2{radius, -radius}) * 0.5f;
  const engine::Vec2 to = engine::Camera::main()->WorldToScreenPoint(centre + engine::Vec2{radius, -radius}) * 0.5f;
  double r = 0, g = 0, b = 0;
  int lit = 0;
  for (int y = static_cast<int>(from.y); y < static_cast<int>(to.y); ++y) {
    for (int x = static_cast<int>(from.x); x < static_cast<int>(to.x); ++x) {
      const engine::Color32 p = renderer.PixelAt(x, y);
      if (std::max({p.r, p.g, p.b}) < 128) continue;
      r += p.r, g += p.g, b += p.b, ++lit;
    }
  }
  if (lit == 0) return {0, 0, 0, 0};
  return {static_cast<float>(r / lit / 255), static_cast<float>(g / lit / 255), static_cast<float>(b / lit / 255), 1};
}

TEST_F(SkinAppliersTest, TwoPlayersOnTheSameStickWearItInTheirSidesColours) {
  // Only the free stick owned, as on a first launch.
  LaunchWith(0, std::nullopt, true);
  OpenChooser();
  TapTo("ChooseStickSkinWindow/Button_Next", HudState::NumberOfGoals);
  TapTo("NumberOfGoalsWindow/Button_SetGoals_Start_3", HudState::Play);
  ASSERT_NE(StickOn(Top()), nullptr);
  EXPECT_NE(StickOn(Top()), StickOn(Bottom()));
  EXPECT_EQ(Top().gameObject().GetComponent<StickCustomizable>()->ShownIndex(), 0) << "still the same item";
  Frames(2);
  const engine::Color bottom = LitColourAround(host->renderer(), Position(Bottom()), 0.6f);
  const engine::Color top = LitColourAround(host->renderer(), Position(Top()), 0.6f);
  EXPECT_GT(bottom.b, bottom.r + 0.3f) << "the bottom striker is cyan";
  EXPECT_GT(top.r, top.g + 0.3f) << "the top striker is magenta";
  EXPECT_GT(top.b, top.g + 0.2f);
}

TEST_F(SkinAppliersTest, ATwoPlayerMatchShowsEachPlayersStickWhateverTheStoreChose) {
  // Stick 1 in use in the store; player 1 picks 3, player 2 keeps 0.
  LaunchWith(0, "{\"Stick\":" + StoredPage(8, {0, 1, 3}, 1) + "}", true);
  OpenChooser();
  Tap("Button_NextSkin_P1");
  Tap("Button_NextSkin_P1");
  // Two steps from 0, by way of 1. Player 2's pick is left at 0, which differs from the store's
  // stick 1, so the match below can tell a player's pick from the store's choice.
  ASSERT_EQ(Store().Player1Stick, 3);
  TapTo("ChooseStickSkinWindow/Button_Next", HudState::NumberOfGoals);
  TapTo("NumberOfGoalsWindow/Button_SetGoals_Start_3", HudState::Play);
  EXPECT_EQ(StickOn(Bottom()), Picture(CT::Stick, 3)) << "player 1's striker, at the bottom";
  EXPECT_EQ(StickOn(Top()), Picture(CT::Stick, 0));
  EXPECT_EQ(Bottom().gameObject().GetComponent<StickCustomizable>()->ShownIndex(), 3);
  EXPECT_EQ(Top().gameObject().GetComponent<StickCustomizable>()->ShownIndex(), 0);
}

TEST_F(SkinAppliersTest, AMatchAgainstTheComputerShowsTheStoresStick) {
  LaunchWith(0, "{\"Stick\":" + StoredPage(8, {0, 1, 3}, 1) + "}", true);
  Store().Player1Stick = 3;  // the chooser's pick counts only with two players
  PlayByTaps(GameType::PlayerVsAI, 3);
  EXPECT_EQ(StickOn(Bottom()), Picture(CT::Stick, 1));
  EXPECT_EQ(Top().gameObject().GetComponent<StickCustomizable>(), nullptr) << "the computer keeps its own look";
}

TEST_F(SkinAppliersTest, AStickBoughtWhileTheChooserIsClosedIsOfferedNextTime) {
  LaunchWith(100000, std::nullopt, true);
  OpenChooser();
  EXPECT_FALSE(Usable(Chooser().p1NextButton));
  TapTo("ChooseStickSkinWindow/Button_Back", HudState::ChooseMode);
  TapTo("ChoseModeWindow/Button_GoMainMenu", HudState::MainMenu);
  OpenStore();
  TapCell(CT::Stick, 5, "Button_Buy");
  ASSERT_EQ(Shows(CT::Stick, 5), CellShows::Chosen);
  TapTo("CustomizationWindow/Button_Back", HudState::MainMenu);
  OpenChooser();
  // The chooser was already opened once when only stick 0 was unlocked, so its arrows must be
  // worked out afresh when it opens again.
  EXPECT_TRUE(Usable(Chooser().p1NextButton));
  Tap("Button_NextSkin_P1");
  // From 0 the step passes the locked 1 to 4. Choosing stick 5 in the store did not move the pick,
  // or there would be no next stick to step to.
  EXPECT_EQ(Store().Player1Stick, 5);
  EXPECT_EQ(Preview(Chooser().stickSkin_P1), Picture(CT::Stick, 5)->sdl());
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
