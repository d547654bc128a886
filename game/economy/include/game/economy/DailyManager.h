// DailyManager: the daily bonus's streak, and whether a reward is offered in
// this run. A self-creating persistent singleton made in the boot scene (from
// the "DailyManager" template, which carries the designer values), which runs
// CheckOnlineCor once per launch and keeps its answer into the game scene.
//
// Contract:
// - Stored: "DaysCount" (0-based streak day offered next), "LastGiftDateTime"
//   (local date of the last claim, ISO-8601 "YYYY-MM-DD"; text that does not
//   read back counts as never taken), "PlayerTakeDaiky" (1 after any claim).
// - Judging, by local calendar day: last claim yesterday -> offered, the
//   streak goes on; today -> not offered; never, or a day missed -> offered
//   as day 1 (the streak restarts in memory and is stored at the next claim).
//   A last claim dated after today (the clock put back, or a clock that ran
//   ahead and was corrected) offers nothing that day: the first day it is
//   seen is stored under "DailyClockBackSince" (the claim's date under
//   "DailyClockBackClaim"), and from the next day on the streak goes on, once
//   per claim date. So moving the clock back never brings a gift, and moving
//   it back and forth brings no more than moving it forward would.
// - The stored day is read into range: below 0 counts as 0, and with the
//   designer's table known (configuredRewardDays) a day past it is its last.
// - The date judged is the device's wall clock, or with CheckOnline the online
//   clock's "currentDateTime" (universal time taken as the local moment). The
//   request is bounded (5 s): an unreachable clock, an error status or an
//   empty reply offers nothing this run and leaves the streak as stored; a
//   reply that is not a JSON object is logged as an error and offers nothing;
//   a "currentDateTime" that is not a date offers nothing and logs the warning
//   "Internet is off".
// - A claim moves the streak one day on, the last configured day repeating,
//   and stores the date of the clock that judged this run.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/prefs/WriteBatch.h"
#include "game/foundation/PrefabAttribute.h"
#include "game/foundation/SingletonPrefab.h"

class DailyManager : public Quillon::Utils::SingletonPrefab<DailyManager> {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static constexpr Quillon::Utils::PrefabAttribute Prefab{"DailyManager"};
  static constexpr const char* DaysCountKey = "DaysCount";
  static constexpr const char* LastGiftDateTimeKey = "LastGiftDateTime";
  static constexpr const char* PlayerTakeDaikyKey = "PlayerTakeDaiky";
  // The local date a claim dated after today was first seen; empty when none.
  static constexpr const char* ClockBackSinceKey = "DailyClockBackSince";
  // The local date of that claim.
  static constexpr const char* ClockBackClaimKey = "DailyClockBackClaim";
  // The text logged when the online clock's date does not read.
  static constexpr const char* InternetOffWarning = "Internet is off";
  // Seconds the online clock may take to answer, connect included.
  static constexpr double kOnlineTimeoutSeconds = 5.0;

  // The value record of the online clock's reply.
  struct ParseDateTime {
    std::string currentDateTime;
  };

  // Designer data: ask the online clock instead of trusting the device clock.
  bool CheckOnline = false;
  // Designer data: address of the online clock (a GET answering {"currentDateTime": ...}).
  std::string OnlineTimeUrl = "http://worldclockapi.com/api/json/utc/now";
  // Designer data: the number of days in the reward table; 0 when not known.
  int32_t configuredRewardDays = 0;

  void OnCreate() override;

  // A reward is offered in this run; false until the check has decided.
  bool CanUserGetGift() const { return canUserGetGift_; }
  void SetCanUserGetGift(bool value) { canUserGetGift_ = value; }
  // 0-based index of the streak day offered next, within the reward table.
  int32_t CurrentRewardDay() const;
  void SetCurrentRewardDay(int32_t value) { currentRewardDay_ = value; }
  // Written true at each claim; nothing else reads it.
  bool UserTakenDaily() const;
  void SetUserTakenDaily(bool value);

  // The online clock check; the boot starts it and waits until it ends.
  engine::Routine CheckOnlineCor();
  // Records the claim, stored at once; `countRewardDays` is the number of configured streak days.
  void OnTakeBonus(int32_t countRewardDays);
  // The same, adding the stored part to `batch` for the caller's commit (the
  // claim stored together with the reward it paid).
  void OnTakeBonus(int32_t countRewardDays, engine::WriteBatch& batch);

  // The local date of the last claim; none when never taken (or unreadable).
  std::optional<TimePoint> lastGiftDateTime() const { return lastGiftDateTime_; }
  // Reads `text` as the online clock's moment; none when it is not a date.
  static std::optional<TimePoint> ParseOnlineDateTime(const std::string& text);

 private:
  static engine::Routine CheckOnlineRoutine(engine::Ref<DailyManager> self);
  // Decides availability for the moment `now` of the clock that judges.
  void Setup(TimePoint now);
  // Setup's answer when the last claim is dated after `today` (a local day
  // number): `since` is the day the clock was first seen behind this claim,
  // `claimSeenAhead` whether this claim was seen ahead before.
  void JudgeClaimAhead(TimePoint now, int64_t today, std::optional<int64_t> since, bool claimSeenAhead);

  bool canUserGetGift_ = false;
  int32_t currentRewardDay_ = 0;
  std::optional<TimePoint> lastGiftDateTime_;
  // How far the clock that judged this run is from the device's wall clock.
  std::chrono::system_clock::duration judgedOffset_{0};
};
