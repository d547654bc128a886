// MatchDesign: the designer's numbers for the table and its pieces, read from
// assets/match.json (spawn points, radii, masses, drag, bounciness, the
// particle pool and how the game starts).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/foundation/HudState.h"

namespace Quillon::Glidepuck {

struct BodyDesign {
  float radius = 0.5f;
  float mass = 1.0f;
  float linearDrag = 0.0f;
  float bounciness = 0.0f;
  float friction = 0.0f;
};

struct MatchDesign {
  float borderThickness = 1.0f;
  float goalMouthHalfWidth = 1.15f;
  float goalDepth = 1.2f;
  engine::Vec3 playerBottomSpawn{0, -3.6f, 0};
  engine::Vec3 playerTopSpawn{0, 3.6f, 0};
  engine::Vec3 puckAtStart{0, 0, 0};
  engine::Vec3 puckAtTopGoal{0, 1.6f, 0};
  engine::Vec3 puckAtBottomGoal{0, -1.6f, 0};
  float radiusPlayer = 0.5f;
  BodyDesign striker{0.5f, 20.0f, 6.0f, 0.0f, 0.0f};
  BodyDesign puck{0.3f, 1.0f, 0.35f, 0.92f, 0.0f};
  float puckMaxSpeed = 10.0f;
  float puckMinVelocityOnEdge = 1.0f;
  float borderBounciness = 0.9f;
  float borderFriction = 0.0f;
  int particlePoolSize = 20;
  bool particlePoolGrows = true;
  float particleDestroyTime = 1.0f;
  bool straightIntoMatch = false;
  GameType startGameType = GameType::PlayerVsAI;
  DifficultyAI startDifficulty = DifficultyAI::Normal;
  int startCountGoals = 7;
  std::vector<int> goalCounts{3, 5, 7, 10, 30};
  std::string bannerAndroidLink;
  std::string bannerIosLink;
  // The cross-promotion banner's game: its name, one line about it, and its
  // picture, a skin of this game's art ("puck:galaxy", "stick:prism", "table:synthwave").
  std::string bannerTitle;
  std::string bannerLine;
  std::string bannerPicture;

  // Reads `path`. Every member is required and range-checked; anything wrong
  // throws engine::DataError naming the file and the member.
  static MatchDesign Load(const std::string& path);
  // match.json in the assets folder.
  static std::string DefaultPath();
};

}  // namespace Quillon::Glidepuck
