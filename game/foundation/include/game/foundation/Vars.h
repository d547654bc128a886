// Vars: names of the game's own preference keys, and the per-difficulty win
// rewards kept beside them (the amount actually paid comes from the reward
// asset; nothing reads these three).
#pragma once

namespace Quillon::Glidepuck {

struct Vars {
  Vars() = delete;

  static constexpr const char* COUNT_STARTING_APP = "COUNT_STARTING_APP";
  static constexpr const char* COUNT_WITHOUT_LOSE = "COUNT_WITHOUT_LOSE";
  static constexpr const char* PLAYER_GOALS_AI = "PLAYER_GOALS_AI";
  static constexpr const char* MUSIC_ON = "MUSIC_ON";
  static constexpr const char* SOUND_ON = "SOUND_ON";
  static constexpr const char* VIBRO_ON = "VIBRO_ON";

  // Diamonds for a win against the computer, per difficulty.
  static constexpr int REWARD_EASY_AI = 50;
  static constexpr int REWARD_NORMAL_AI = 75;
  static constexpr int REWARD_HARD_AI = 100;
};

}  // namespace Quillon::Glidepuck
