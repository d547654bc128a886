// GameServicesClient: the platform's game service - player sign-in,
// achievements and leaderboards - as the game sees it.
//
// Contract:
// - Main thread only. Every request that answers does so exactly once, with
//   true (done) or false (refused, failed, cancelled), through its Answer;
//   an absent Answer is allowed. Answers are never given inside the request
//   call: they come later, from Poll(), which the host calls at the start of
//   every frame (GameServicesPump).
// - A client is set up with Initialize, SetDebugLogging and Activate before
//   it signs anyone in; repeating them is harmless.
// - Achievement progress is a percentage, 0..100; 100 unlocks. Identifiers
//   are the service's own (designer data); an unknown one is refused.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Texture;

// Options of a client. The game asks for the defaults: no saved games, no
// server access, no extra permissions - there is nothing to choose yet.
struct GameServicesConfig {};

class GameServicesClient {
 public:
  // Receives a request's result: true = done, false = refused or failed.
  using Answer = std::function<void(bool)>;

  virtual ~GameServicesClient() = default;

  // Sets the client up with `config`.
  virtual void Initialize(const GameServicesConfig& config) = 0;
  // Turns the client's own log lines about every request on or off.
  virtual void SetDebugLogging(bool on) = 0;
  // Makes this client the platform's game service for the run.
  virtual void Activate() = 0;

  // Asks the local player to sign in; answered once.
  virtual void SignIn(Answer answer) = 0;
  // The local player is signed in.
  virtual bool IsSignedIn() = 0;
  // The signed-in player's name; "" when nobody is signed in.
  virtual std::string UserName() = 0;
  // The signed-in player's picture; nullptr when there is none (or no renderer).
  virtual const Texture* UserImage() = 0;

  // Reports `percent` (0..100) of progress on achievement `achievementId`.
  virtual void ReportProgress(const std::string& achievementId, double percent, Answer answer) = 0;
  // Reports `score` on leaderboard `leaderboardId`.
  virtual void ReportScore(int64_t score, const std::string& leaderboardId, Answer answer) = 0;
  // Full progress: unlocks `achievementId`.
  void Unlock(const std::string& achievementId, Answer answer) { ReportProgress(achievementId, 100.0, std::move(answer)); }

  // Shows the service's achievement list over the game.
  virtual void ShowAchievements() = 0;
  // Shows the service's list of leaderboards over the game.
  virtual void ShowLeaderboards() = 0;

  // Host side: delivers the answers that are due. Called once per frame.
  virtual void Poll() {}
};

}  // namespace engine
