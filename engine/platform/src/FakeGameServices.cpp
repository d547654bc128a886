/*
 * Stands in for a game service with scripted behaviour: each service call is recorded, then
 * answered from fields set from outside. Nothing is stored or displayed, and reports are answered
 * before the call returns. Sign-in can be answered at once, held until AnswerHeldSignIns, or left
 * unanswered.
 */
#include "engine/platform/FakeGameServices.h"

namespace engine {

void FakeGameServices::Record(Call call) {
  // Recorded before the hook runs, so onCall already finds the call in the list. A hook can also
  // change the fields that decide the answer, as they are read afterwards.
  calls.push_back(call);
  if (onCall) onCall(call);
}

void FakeGameServices::Initialize(const GameServicesConfig&) { Record({Call::Kind::Initialize, "", 0}); }
void FakeGameServices::SetDebugLogging(bool on) { Record({Call::Kind::SetDebugLogging, "", on ? 1.0 : 0.0}); }
void FakeGameServices::Activate() { Record({Call::Kind::Activate, "", 0}); }

void FakeGameServices::SignIn(Answer answer) {
  Record({Call::Kind::SignIn, "", 0});
  switch (signInAnswer) {
    case SignInAnswer::Now: AnswerSignIn(answer); break;
    case SignInAnswer::Later: held_.push_back(std::move(answer)); break;
    case SignInAnswer::Never: break;
  }
}

// A failure leaves signedIn as it was, so an earlier successful sign-in stays in force.
void FakeGameServices::AnswerSignIn(const Answer& answer) {
  if (signInSucceeds) signedIn = true;
  if (answer) answer(signInSucceeds);
}

int FakeGameServices::AnswerHeldSignIns() {
  // The held answers are taken out first, so a sign-in made from inside an answer is held for the
  // next round. Success is decided now, by the current signInSucceeds, not when the request was
  // made.
  std::vector<Answer> answers = std::move(held_);
  held_.clear();
  for (const Answer& answer : answers) AnswerSignIn(answer);
  return static_cast<int>(answers.size());
}

bool FakeGameServices::IsSignedIn() {
  Record({Call::Kind::IsSignedIn, "", 0});
  return signedIn;
}

std::string FakeGameServices::UserName() {
  Record({Call::Kind::UserName, "", 0});
  return signedIn ? userName : std::string();
}

const Texture* FakeGameServices::UserImage() {
  Record({Call::Kind::UserImage, "", 0});
  return nullptr;
}

// Neither the sign-in state nor the value is checked; reportsSucceed alone decides the answer.
void FakeGameServices::ReportProgress(const std::string& achievementId, double percent, Answer answer) {
  Record({Call::Kind::ReportProgress, achievementId, percent});
  if (answer) answer(reportsSucceed);
}

void FakeGameServices::ReportScore(int64_t score, const std::string& leaderboardId, Answer answer) {
  // The score goes into its own integer field, with the percentage left at 0, so large scores are
  // not rounded to a double.
  Record({Call::Kind::ReportScore, leaderboardId, 0, score});
  if (answer) answer(reportsSucceed);
}

void FakeGameServices::ShowAchievements() { Record({Call::Kind::ShowAchievements, "", 0}); }
void FakeGameServices::ShowLeaderboards() { Record({Call::Kind::ShowLeaderboards, "", 0}); }

std::vector<FakeGameServices::Call> FakeGameServices::CallsOf(Call::Kind kind) const {
  std::vector<Call> found;
  for (const Call& c : calls) {
    if (c.kind == kind) found.push_back(c);
  }
  return found;
}

}  // namespace engine
