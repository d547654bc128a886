/*
 * Loads the stored streak day and claim date, judges them against one clock per check, and records
 * a claim. OnCreate has to run before CheckOnlineCor, because Setup compares only the members in
 * memory. OnTakeBonus then dates the claim by the clock that judged, through judgedOffset_.
 */
#include "game/economy/DailyManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/net/WebRequest.h"
#include "engine/prefs/Prefs.h"
#include "game/foundation/PrefsX.h"

using engine::WallClock;
using Quillon::Utils::PrefsX;

void DailyManager::OnCreate() {
  SingletonPrefab<DailyManager>::OnCreate();
  currentRewardDay_ = PrefsX::GetInt(DaysCountKey, 0);
  if (PrefsX::HasKey(LastGiftDateTimeKey)) {
    const std::string text = PrefsX::GetString(LastGiftDateTimeKey);
    lastGiftDateTime_ = WallClock::ParseLocal(text);
    if (!lastGiftDateTime_) {
      engine::Log::Warning("The stored daily bonus date \"" + text + "\" cannot be read; it counts as never taken.");
    }
  }
}

bool DailyManager::UserTakenDaily() const { return PrefsX::GetBool(PlayerTakeDaikyKey, false); }
void DailyManager::SetUserTakenDaily(bool value) { PrefsX::SetBool(PlayerTakeDaikyKey, value); }

std::optional<DailyManager::TimePoint> DailyManager::ParseOnlineDateTime(const std::string& text) {
  return WallClock::ParseIso8601(text);
}

engine::Routine DailyManager::CheckOnlineCor() { return CheckOnlineRoutine(engine::Ref<DailyManager>(this)); }

engine::Routine DailyManager::CheckOnlineRoutine(engine::Ref<DailyManager> self) {
  if (!self->CheckOnline) {
    self->Setup(WallClock::Now());
    co_return;
  }
  engine::WebRequestOptions options;
  options.timeoutSeconds = kOnlineTimeoutSeconds;
  // The request is this routine's: it is released when the routine ends or is stopped.
  std::unique_ptr<engine::WebRequest> request = engine::WebRequest::Get(self->OnlineTimeUrl, options);
  co_await request->Completion();
  // The manager may be gone by the time the request completes, so the reference is tested again
  // before any member is touched.
  if (!self) co_return;

  const engine::WebResponse& reply = request->response();
  if (reply.error != engine::WebError::None || reply.body.empty()) {
    self->canUserGetGift_ = false;
    engine::Log::Info("The online clock at \"" + self->OnlineTimeUrl + "\" gave no date (" +
                      (reply.error != engine::WebError::None ? reply.errorText : std::string("empty reply")) +
                      "); no daily bonus in this run.");
    co_return;
  }
  // The false argument turns exceptions off: malformed text comes back as a discarded value, which
  // the next test catches.
  const nlohmann::json root = nlohmann::json::parse(reply.body, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    self->canUserGetGift_ = false;
    engine::Log::Error("The online clock at \"" + self->OnlineTimeUrl + "\" did not answer with a JSON object.");
    co_return;
  }
  ParseDateTime parsed;
  if (auto it = root.find("currentDateTime"); it != root.end() && it->is_string()) {
    parsed.currentDateTime = it->get<std::string>();
  }
  if (std::optional<TimePoint> online = ParseOnlineDateTime(parsed.currentDateTime)) {
    // An online clock two hours ahead gives an offset of +2 h; OnTakeBonus adds it to the device
    // time at the moment of the claim.
    self->judgedOffset_ = *online - WallClock::Now();
    self->Setup(*online);
  } else {
    // Only the day in memory returns to 0; DaysCountKey keeps its stored value until a claim
    // writes it.
    self->currentRewardDay_ = 0;
    self->canUserGetGift_ = false;
    engine::Log::Warning(InternetOffWarning);
  }
}

void DailyManager::Setup(TimePoint now) {
  const int64_t today = WallClock::LocalDayNumber(now);
  const std::optional<int64_t> last =
      lastGiftDateTime_ ? std::optional<int64_t>(WallClock::LocalDayNumber(*lastGiftDateTime_)) : std::nullopt;
  // Calendar days are compared, not elapsed hours: a claim at 23:50 and a check at 00:10 are one
  // day apart, so the streak goes on.
  if (last && *last == today - 1) {
    canUserGetGift_ = true;
  } else if (last && *last == today) {
    canUserGetGift_ = false;
  } else {
    currentRewardDay_ = 0;
    canUserGetGift_ = true;
  }
}

void DailyManager::OnTakeBonus(int32_t countRewardDays) {
  engine::WriteBatch claim;
  OnTakeBonus(countRewardDays, claim);
  // The members already hold the claim here, and a failed commit does not roll them back.
  if (!engine::Prefs().Commit(claim)) engine::Log::Error("DailyManager: the daily bonus claim could not be saved");
}

void DailyManager::OnTakeBonus(int32_t countRewardDays, engine::WriteBatch& batch) {
  canUserGetGift_ = false;
  batch.SetInt(PlayerTakeDaikyKey, 1);
  // With 7 configured days, index 5 moves to 6, and 6 stays at 6.
  currentRewardDay_ = currentRewardDay_ + 1 < countRewardDays ? currentRewardDay_ + 1 : countRewardDays - 1;
  // A count of 0 yields -1 above, which is raised to 0 before it is stored.
  if (currentRewardDay_ < 0) currentRewardDay_ = 0;
  batch.SetInt(DaysCountKey, currentRewardDay_);
  // The date of the clock that judged this run, so the next launch compares like with like.
  const TimePoint now = WallClock::Now() + judgedOffset_;
  lastGiftDateTime_ = now;
  batch.SetString(LastGiftDateTimeKey, WallClock::FormatLocalDate(now));
}
