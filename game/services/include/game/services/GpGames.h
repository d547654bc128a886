// GpGames: the game's thin static wrapper around the game-services client
// (engine::GameServices()): sign-in, the signed-in player, achievement and
// score reports, and the service's own list screens.
//
// Contract: main thread only; no state of its own. Reports go to the
// identifiers AchievmentManager holds at the given index. A report's answer
// true runs its success callback, false its error callback, each if present;
// answers come back later on the main thread. A report made while the scene
// has no AchievmentManager is logged as an error and answered with its error
// callback. Nothing is queued or retried.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {
class Texture;
}

namespace Quillon::Utils {

class GpGames {
 public:
  // A result callback without arguments; it may hold several targets, run in
  // the order they were added. An empty one is "absent".
  class MyCallback {
   public:
    MyCallback() = default;
    MyCallback(std::nullptr_t) {}  // NOLINT: absent, as a null delegate
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, MyCallback> &&
                                                std::is_invocable_r_v<void, F&>>>
    MyCallback(F target) {  // NOLINT: any callable converts, like a delegate
      Add(std::function<void()>(std::move(target)));
    }
    // Adds a target (an empty function adds nothing).
    void Add(std::function<void()> target);
    MyCallback& operator+=(const MyCallback& other);
    explicit operator bool() const { return !targets_.empty(); }
    // Runs every target in order.
    void operator()() const;

   private:
    std::vector<std::function<void()>> targets_;
  };

  GpGames() = delete;

  // The client's local player is signed in.
  static bool IsAvailable();
  // The signed-in player's name ("" when nobody is signed in).
  static std::string GetUserName();
  // The signed-in player's picture, or nullptr.
  static const engine::Texture* GetUserAvatar();

  // Sets the client up (default configuration, debug logging, activation) and
  // asks the player to sign in; success or error runs when the answer comes.
  static void Auth(MyCallback callbackSuccess, MyCallback callbackError);

  // The service's achievement list over the game.
  static void ShowAchievementsUI();
  // The service's list of leaderboards.
  static void ShowAllLeaderboardsUI();
  // The same as ShowAllLeaderboardsUI(); `id` is not used.
  static void ShowLeaderboardUI(int32_t id);

  // Reports `score` to the leaderboard at index `id` of AchievmentManager.
  static void ReportLeaderboardScore(int32_t id, int64_t score, MyCallback callbackSuccess, MyCallback callbackError);
  // Full progress (100) on the achievement at `indexAchievment`: unlocks it.
  static void UnlockAchievement(int32_t indexAchievment, MyCallback callbackSuccess, MyCallback callbackError);
  // Zero progress: makes a hidden achievement visible.
  static void RevealAchievement(int32_t id, MyCallback callbackSuccess, MyCallback callbackError);

 private:
  // Reports `progress` percent (0..100) on the achievement at `indexAchievment`.
  static void ReportAchievement(int32_t indexAchievment, float progress, MyCallback callbackSuccess,
                                MyCallback callbackError);
};

}  // namespace Quillon::Utils
