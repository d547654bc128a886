#include "game/economy/DailyManager.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/TextExcerpt.h"
#include "engine/core/WallClock.h"
#include "engine/net/WebRequest.h"
#include "engine/prefs/Prefs.h"
#include "game/foundation/PrefsX.h"

using engine::WallClock;
using Quillon::Utils::PrefsX;

namespace {

// The local day number of a stored date text; none when absent, empty or unreadable.
std::optional<int64_t> StoredDay(const char* key) {
  if (!PrefsX::HasKey(key)) return std::nullopt;
  const std::optional<WallClock::TimePoint> moment = WallClock::ParseLocal(PrefsX::GetString(key));
  if (!moment) return std::nullopt;
  return WallClock::LocalDayNumber(*moment);
}

}  // namespace

void DailyManager::OnCreate() {
  SingletonPrefab<DailyManager>::OnCreate();
  // A stored day below 0 or at the integer's end (a damaged or edited file)
  // would show as "Day -4" or overflow the next day: it is read into range.
  const int32_t stored = PrefsX::GetInt(DaysCountKey, 0);
  currentRewardDay_ = std::clamp(stored, 0, std::numeric_limits<int32_t>::max() - 1);
  if (currentRewardDay_ != stored) {
    engine::Log::Warning("The stored daily bonus day " + std::to_string(stored) + " is out of range; it counts as " +
                         std::to_string(currentRewardDay_) + ".");
  }
  if (PrefsX::HasKey(LastGiftDateTimeKey)) {
    const std::string text = PrefsX::GetString(LastGiftDateTimeKey);
    lastGiftDateTime_ = WallClock::ParseLocal(text);
    if (!lastGiftDateTime_) {
      engine::Log::Warning("The stored daily bonus date " + engine::QuotedExcerpt(text, 40) +
                           " cannot be read; it counts as never taken.");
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

int32_t DailyManager::CurrentRewardDay() const {
  return configuredRewardDays > 0 ? std::min(currentRewardDay_, configuredRewardDays - 1) : currentRewardDay_;
}

void DailyManager::Setup(TimePoint now) {
  const int64_t today = WallClock::LocalDayNumber(now);
  const std::optional<int64_t> last =
      lastGiftDateTime_ ? std::optional<int64_t>(WallClock::LocalDayNumber(*lastGiftDateTime_)) : std::nullopt;
  // A clock seen behind the last claim: since which day, and for the claim of which day.
  const std::optional<int64_t> since = StoredDay(ClockBackSinceKey);
  const bool episode = since && last && StoredDay(ClockBackClaimKey) == last;
  if (last && *last > today) {
    JudgeClaimAhead(now, today, episode ? since : std::nullopt, StoredDay(ClockBackClaimKey) == last);
  } else if (last && *last == today - 1) {
    canUserGetGift_ = true;
  } else if (last && *last == today) {
    // A clock a day ahead, corrected yesterday: today is the day after the correction.
    canUserGetGift_ = episode && today > *since;
  } else {
    currentRewardDay_ = 0;
    canUserGetGift_ = true;
  }
  if (since && (!last || *last < today)) PrefsX::SetString(ClockBackSinceKey, "");
}

void DailyManager::JudgeClaimAhead(TimePoint now, int64_t today, std::optional<int64_t> since, bool claimSeenAhead) {
  // The last claim is dated after today: the clock was put back, or it had run
  // ahead and was corrected. That never offers a gift the same day; from the
  // day after the clock was first seen behind it the streak goes on, once per
  // claim date, so moving the clock back and forth wins nothing.
  if (since && today >= *since) {
    canUserGetGift_ = today > *since;
    return;
  }
  canUserGetGift_ = false;
  if (claimSeenAhead && !since) return;  // this claim's correction was already paid
  engine::WriteBatch seen;
  seen.SetString(ClockBackSinceKey, WallClock::FormatLocalDate(now));
  seen.SetString(ClockBackClaimKey, WallClock::FormatLocalDate(*lastGiftDateTime_));
  if (!engine::Prefs().Commit(seen)) engine::Log::Error("DailyManager: the clock change could not be saved");
  engine::Log::Info("The last daily bonus was taken on " + WallClock::FormatLocalDate(*lastGiftDateTime_) +
                    ", after today; the next is offered from tomorrow.");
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
  const int32_t day = CurrentRewardDay();
  currentRewardDay_ = day < countRewardDays - 1 ? day + 1 : countRewardDays - 1;
  if (currentRewardDay_ < 0) currentRewardDay_ = 0;
  batch.SetInt(DaysCountKey, currentRewardDay_);
  batch.SetString(ClockBackSinceKey, "");
  // The date of the clock that judged this run, so the next launch compares like with like.
  const TimePoint now = WallClock::Now() + judgedOffset_;
  lastGiftDateTime_ = now;
  batch.SetString(LastGiftDateTimeKey, WallClock::FormatLocalDate(now));
}
