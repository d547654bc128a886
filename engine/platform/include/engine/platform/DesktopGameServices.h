// DesktopGameServices: the game service on a desktop, where there is no
// platform service - a local player, achievements and best scores kept on
// this machine, and the two lists shown as overlays over the game.
//
// Contract:
// - Sign-in answers with the `signInSucceeds` option, in a later frame (from
//   Poll, never inside SignIn). A client that was not initialised and
//   activated refuses. The signed-in state lasts for the run.
// - Progress and scores are refused (answer false, one warning line) while
//   nobody is signed in, for an empty identifier, for an identifier the
//   catalog does not list (when a catalog is set) and for a progress that is
//   not a number. Accepted progress is clamped to 0..100 and never goes down;
//   100 unlocks. A leaderboard keeps the highest score.
// - What is kept lives in the preference store in use (engine::Prefs()) as
//   one JSON text under `storeKey`, written durably before the request
//   answers true; a failed write answers false. A stored text that cannot be
//   read is logged and, before the first new write, kept under
//   "<storeKey>.Unreadable" (then "-2", "-3", ...) rather than overwritten.
// - ShowAchievements / ShowLeaderboards open one overlay (a dark panel over
//   the whole canvas, taking every press) listing the catalog's entries with
//   their state, plus any identifier reported that the catalog lacks; its
//   close button, or CloseOverlay, closes it. Nothing opens while signed out.
// - Answers still owed when the engine that was running at the request shuts
//   down are dropped with it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/platform/GameServicesClient.h"

namespace engine {

class SceneObject;
class Engine;

class DesktopGameServices : public GameServicesClient {
 public:
  // What the service knows about: the entries its lists show, in order.
  struct Catalog {
    struct Achievement {
      std::string id;
      std::string title;
      std::string description;
    };
    struct Leaderboard {
      std::string id;
      std::string title;
    };
    std::vector<Achievement> achievements;
    std::vector<Leaderboard> leaderboards;
  };

  struct Options {
    // false: every sign-in is refused, as when the player cancels it.
    bool signInSucceeds = true;
    std::string playerName = "Player";
    // Empty lists: any non-empty identifier is accepted.
    Catalog catalog;
    // Preference key holding the kept progress as JSON.
    std::string storeKey = "DesktopGameServices.Progress";
  };

  enum class Overlay { None, Achievements, Leaderboards };

  DesktopGameServices();
  explicit DesktopGameServices(Options options);
  ~DesktopGameServices() override;
  DesktopGameServices(const DesktopGameServices&) = delete;
  DesktopGameServices& operator=(const DesktopGameServices&) = delete;

  void Initialize(const GameServicesConfig& config) override;
  void SetDebugLogging(bool on) override;
  void Activate() override;
  void SignIn(Answer answer) override;
  bool IsSignedIn() override { return signedIn_; }
  std::string UserName() override;
  const Texture* UserImage() override;
  void ReportProgress(const std::string& achievementId, double percent, Answer answer) override;
  void ReportScore(int64_t score, const std::string& leaderboardId, Answer answer) override;
  void ShowAchievements() override;
  void ShowLeaderboards() override;
  void Poll() override;

  // Kept progress of `achievementId`, 0..100 (0 when never reported).
  double AchievementPercent(const std::string& achievementId) const;
  bool IsUnlocked(const std::string& achievementId) const { return AchievementPercent(achievementId) >= 100.0; }
  // Best score kept for `leaderboardId`, if any.
  std::optional<int64_t> BestScore(const std::string& leaderboardId) const;

  // The list open over the game.
  Overlay overlay() const;
  void CloseOverlay();
  // Answers queued and not yet delivered.
  size_t pendingAnswers() const { return pending_.size(); }

 private:
  struct Kept {
    std::map<std::string, double> percent;
    std::map<std::string, int64_t> best;
  };
  struct Pending {
    int64_t frame;  // requested during this frame; delivered in a later one
    std::function<void()> deliver;
  };

  // Queues `deliver` for a later frame.
  void Queue(std::function<void()> deliver);
  void Refuse(Answer answer, const std::string& why);
  // Reads the kept state; logs (once per text) a text that cannot be read.
  Kept Read() const;
  bool Write(const Kept& kept);
  bool Known(const std::vector<std::string>& ids, const std::string& id) const;
  void Open(Overlay kind);
  void DebugLog(const std::string& text) const;

  Options options_;
  bool initialized_ = false;
  bool activated_ = false;
  bool debugLogging_ = false;
  bool signedIn_ = false;
  std::vector<Pending> pending_;
  Engine* hookedEngine_ = nullptr;  // the engine whose shutdown drops pending_
  Ref<SceneObject> overlayObject_;
  Overlay overlayKind_ = Overlay::None;
  mutable std::string reportedUnreadable_;  // the unreadable text already logged
  // Expires with this client: lets the engine's shutdown hook and the
  // overlay's close button tell whether the client still exists.
  std::shared_ptr<DesktopGameServices*> self_;
};

}  // namespace engine
