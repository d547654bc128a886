/*
 * Passes sign-in, reports and list screens to the game-services client. Scores and achievements
 * follow the same path: find the AchievmentManager, turn the index into an identifier, and send it
 * with a routed answer. Unlocking and revealing differ only in the progress they report.
 */
#include "game/services/GpGames.h"

#include "engine/core/Log.h"
#include "engine/platform/GameServices.h"
#include "game/services/AchievmentManager.h"

namespace Quillon::Utils {
namespace {

using Glidepuck::AchievmentManager;

// The client's answer, routed to the callback it selects.
engine::GameServicesClient::Answer Route(GpGames::MyCallback success, GpGames::MyCallback error) {
  // The returned function owns both callbacks, since the answer comes after the caller has
  // returned and references would dangle by then. If only a success callback was given and the
  // answer is false, nothing runs.
  return [success = std::move(success), error = std::move(error)](bool done) {
    if (done) {
      if (success) success();
    } else if (error) {
      error();
    }
  };
}

}  // namespace

void GpGames::MyCallback::Add(std::function<void()> target) {
  // Keeping empty functions out means operator bool is true only when there is something to run,
  // and calling a target cannot throw for being empty.
  if (target) targets_.push_back(std::move(target));
}

GpGames::MyCallback& GpGames::MyCallback::operator+=(const MyCallback& other) {
  // A copy first: `other` may be this very callback.
  std::vector<std::function<void()>> added = other.targets_;
  // For a callback with two targets added to itself, the copy holds two and the result has four.
  // Inserting a vector's own range into itself is not allowed.
  targets_.insert(targets_.end(), added.begin(), added.end());
  return *this;
}

void GpGames::MyCallback::operator()() const {
  // A copy: a target may change the callback that is running it.
  std::vector<std::function<void()>> targets = targets_;
  // A target added during this loop goes into targets_, not the copy, so it first runs at the next
  // call.
  for (const auto& target : targets) target();
}

bool GpGames::IsAvailable() { return engine::GameServices().IsSignedIn(); }

std::string GpGames::GetUserName() { return engine::GameServices().UserName(); }

const engine::Texture* GpGames::GetUserAvatar() { return engine::GameServices().UserImage(); }

void GpGames::Auth(MyCallback callbackSuccess, MyCallback callbackError) {
  engine::GameServicesClient& client = engine::GameServices();
  // The setup is repeated on each call, so a second sign-in attempt configures and activates the
  // client again before asking.
  client.Initialize(engine::GameServicesConfig{});
  client.SetDebugLogging(true);
  client.Activate();
  client.SignIn(Route(std::move(callbackSuccess), std::move(callbackError)));
}

void GpGames::ShowAchievementsUI() { engine::GameServices().ShowAchievements(); }

void GpGames::ShowAllLeaderboardsUI() { engine::GameServices().ShowLeaderboards(); }

void GpGames::ShowLeaderboardUI(int32_t) { ShowAllLeaderboardsUI(); }

void GpGames::ReportLeaderboardScore(int32_t id, int64_t score, MyCallback callbackSuccess,
                                     MyCallback callbackError) {
  engine::Ref<AchievmentManager> manager = AchievmentManager::Instance();
  // The identifier comes from the manager, so there is nothing to send without one. The error
  // callback then runs before this function returns, unlike the service's later answers, and
  // callers must cope with both timings.
  if (!manager) {
    engine::Log::Error("Cannot report a score to leaderboard " + std::to_string(id) +
                       ": the scene has no AchievmentManager");
    if (callbackError) callbackError();
    return;
  }
  engine::GameServices().ReportScore(score, manager->GetLeaderBoardId(id),
                                     Route(std::move(callbackSuccess), std::move(callbackError)));
}

void GpGames::UnlockAchievement(int32_t indexAchievment, MyCallback callbackSuccess, MyCallback callbackError) {
  ReportAchievement(indexAchievment, 100.0f, std::move(callbackSuccess), std::move(callbackError));
}

void GpGames::RevealAchievement(int32_t id, MyCallback callbackSuccess, MyCallback callbackError) {
  ReportAchievement(id, 0.0f, std::move(callbackSuccess), std::move(callbackError));
}

void GpGames::ReportAchievement(int32_t indexAchievment, float progress, MyCallback callbackSuccess,
                                MyCallback callbackError) {
  engine::Ref<AchievmentManager> manager = AchievmentManager::Instance();
  // Here too the error callback runs at once and the service is not called.
  if (!manager) {
    engine::Log::Error("Cannot report achievement " + std::to_string(indexAchievment) +
                       ": the scene has no AchievmentManager");
    if (callbackError) callbackError();
    return;
  }
  // UnlockAchievement(2, ...) arrives here with progress 100 and sends the googleId of record 2
  // with 100.0; RevealAchievement(2, ...) sends the same identifier with 0.0.
  engine::GameServices().ReportProgress(manager->GetAchievmentId(indexAchievment), static_cast<double>(progress),
                                        Route(std::move(callbackSuccess), std::move(callbackError)));
}

}  // namespace Quillon::Utils
