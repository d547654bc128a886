// FakeGameServices: a scriptable game-services client for tests. Every call
// is recorded in order; sign-in answers at once, when the test says so, or
// never; reports answer at once with `reportsSucceed`. Unlike a real client,
// "at once" means inside the call, so callers that must not rely on an
// immediate answer can be tested against one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/GameServicesClient.h"

namespace engine {

class FakeGameServices : public GameServicesClient {
 public:
  enum class SignInAnswer {
    Now,    // inside the SignIn call
    Later,  // held until AnswerHeldSignIns()
    Never,  // dropped
  };

  struct Call {
    enum class Kind {
      Initialize,
      SetDebugLogging,
      Activate,
      SignIn,
      IsSignedIn,
      UserName,
      UserImage,
      ReportProgress,
      ReportScore,
      ShowAchievements,
      ShowLeaderboards,
    };
    Kind kind;
    std::string id;    // achievement or leaderboard identifier
    double value = 0;    // progress, or 1/0 for SetDebugLogging
    int64_t score = 0;   // ReportScore
  };

  SignInAnswer signInAnswer = SignInAnswer::Now;
  // What sign-in answers; a true answer also sets signedIn.
  bool signInSucceeds = true;
  bool reportsSucceed = true;
  bool signedIn = false;
  std::string userName = "Fake Player";
  std::vector<Call> calls;
  // Sees each call as it is recorded (to interleave it with other events).
  std::function<void(const Call&)> onCall;

  void Initialize(const GameServicesConfig& config) override;
  void SetDebugLogging(bool on) override;
  void Activate() override;
  void SignIn(Answer answer) override;
  bool IsSignedIn() override;
  std::string UserName() override;
  const Texture* UserImage() override;
  void ReportProgress(const std::string& achievementId, double percent, Answer answer) override;
  void ReportScore(int64_t score, const std::string& leaderboardId, Answer answer) override;
  void ShowAchievements() override;
  void ShowLeaderboards() override;

  // Answers the sign-ins held by SignInAnswer::Later, oldest first; returns how many.
  int AnswerHeldSignIns();
  int heldSignIns() const { return static_cast<int>(held_.size()); }
  // Recorded calls of `kind`, in order.
  std::vector<Call> CallsOf(Call::Kind kind) const;
  int Count(Call::Kind kind) const { return static_cast<int>(CallsOf(kind).size()); }

 private:
  void Record(Call call);
  void AnswerSignIn(const Answer& answer);
  std::vector<Answer> held_;
};

}  // namespace engine
