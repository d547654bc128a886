#include "engine/platform/DesktopGameServices.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "GameServicesOverlay.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

const std::string kPrefix = "Game services: ";

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// "40%", "12.5%": whole numbers without decimals.
std::string Percent(double percent) {
  std::ostringstream out;
  out << std::round(percent * 10) / 10 << "%";
  return out.str();
}

}  // namespace

DesktopGameServices::DesktopGameServices() : DesktopGameServices(Options{}) {}

// self_ holds a shared pointer to this object's address. Callbacks that may outlive the client
// keep only a weak copy, so they find nothing once the client is gone.
DesktopGameServices::DesktopGameServices(Options options)
    : options_(std::move(options)), self_(std::make_shared<DesktopGameServices*>(this)) {}

DesktopGameServices::~DesktopGameServices() {
  // The overlay's button calls back into this client; take it down first.
  if (SceneObject* overlay = overlayObject_.Get(); overlay && Engine::HasCurrent()) {
    Engine::Current().DestroyImmediate(*overlay);
  }
}

void DesktopGameServices::DebugLog(const std::string& text) const {
  if (debugLogging_) Log::Info(kPrefix + text);
}

// The configuration is not used here; the call only opens the way for Activate.
void DesktopGameServices::Initialize(const GameServicesConfig&) {
  initialized_ = true;
  DebugLog("initialised");
}

void DesktopGameServices::SetDebugLogging(bool on) { debugLogging_ = on; }

// Without a prior Initialize this only warns, and SignIn then goes on refusing.
void DesktopGameServices::Activate() {
  if (!initialized_) {
    Log::Warning(kPrefix + "activation refused: the client is not initialised");
    return;
  }
  activated_ = true;
  DebugLog("activated as the platform's game service");
}

// Holds an answer back, stamped with the current frame, so that a caller never gets it from inside
// its own request. Poll must be called for anything to arrive.
void DesktopGameServices::Queue(std::function<void()> deliver) {
  // Comparing with the remembered engine registers one shutdown callback per engine instead of one
  // per request. Without an engine the answer is still queued.
  if (Engine::HasCurrent() && hookedEngine_ != &Engine::Current()) {
    hookedEngine_ = &Engine::Current();
    std::weak_ptr<DesktopGameServices*> weak = self_;
    // Answers still waiting when the engine shuts down are dropped without being called, since
    // what they captured may belong to that game.
    hookedEngine_->AtShutdown([weak] {
      if (auto self = weak.lock()) {
        (*self)->pending_.clear();
        (*self)->hookedEngine_ = nullptr;
      }
    });
  }
  pending_.push_back({Time::frameCount(), std::move(deliver)});
}

// A refusal takes the same delayed path as a success, so callers see one timing for both. An empty
// answer is allowed.
void DesktopGameServices::Refuse(Answer answer, const std::string& why) {
  Log::Warning(kPrefix + why);
  Queue([answer = std::move(answer)] {
    if (answer) answer(false);
  });
}

void DesktopGameServices::Poll() {
  const int64_t frame = Time::frameCount();
  // Answers may make new requests; those wait for a later frame.
  std::vector<Pending> due;
  // Entries that must wait go to the front and due ones to the back, each group in its old order.
  // At frame 8, entries stamped 7, 8, 7 become 8 | 7, 7, and the two stamped 7 are delivered.
  auto split = std::stable_partition(pending_.begin(), pending_.end(), [frame](const Pending& p) { return p.frame >= frame; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
  // The due entries leave pending_ before any of them runs, because an answer can call Queue and
  // change the vector.
  pending_.erase(split, pending_.end());
  for (Pending& p : due) p.deliver();
}

// The player counts as signed in only once the answer is delivered, so a report made in the same
// frame as the request is still refused. A cancelled attempt does not sign out a player who was
// signed in before.
void DesktopGameServices::SignIn(Answer answer) {
  if (!initialized_ || !activated_) {
    Refuse(std::move(answer), "sign-in refused: the client is not initialised and activated");
    return;
  }
  DebugLog("sign-in requested");
  // The outcome is settled at the request, not at delivery.
  const bool succeeds = options_.signInSucceeds;
  Queue([this, succeeds, answer = std::move(answer)] {
    if (succeeds) {
      signedIn_ = true;
      DebugLog("signed in as " + Quoted(options_.playerName));
    } else {
      Log::Warning(kPrefix + "sign-in was cancelled");
    }
    if (answer) answer(succeeds);
  });
}

std::string DesktopGameServices::UserName() { return signedIn_ ? options_.playerName : std::string(); }

// Gives nullptr without a signed-in player or a renderer, so callers must handle having no
// picture. The disc is requested from the shared cache under a fixed key, with the lambda as its
// recipe.
const Texture* DesktopGameServices::UserImage() {
  if (!signedIn_ || !Renderer::Current()) return nullptr;
  return TextureCache::Shared().Get("gameservices:avatar", [] {
    ProceduralArt::DiscStyle style;
    style.rim = {0.2f, 0.9f, 1.0f, 1};
    style.knobRadius = 0.3f;
    return ProceduralArt::Disc(128, style);
  });
}

// An empty list of identifiers means the catalog sets no limits, so every identifier is accepted.
bool DesktopGameServices::Known(const std::vector<std::string>& ids, const std::string& id) const {
  return ids.empty() || std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Keeps the highest percentage seen. With 40 stored, a report of 25 changes nothing and still
// answers true; 130 is clamped and stored as 100. The answer is false for a refusal or a failed
// write.
void DesktopGameServices::ReportProgress(const std::string& achievementId, double percent, Answer answer) {
  const std::string what = "progress on achievement " + Quoted(achievementId);
  std::vector<std::string> ids;
  for (const auto& a : options_.catalog.achievements) ids.push_back(a.id);
  if (!signedIn_) return Refuse(std::move(answer), what + " refused: nobody is signed in");
  if (achievementId.empty()) return Refuse(std::move(answer), "progress refused: the achievement identifier is empty");
  if (!Known(ids, achievementId)) return Refuse(std::move(answer), what + " refused: the service has no such achievement");
  // NaN would pass through the clamp and then fail the comparison below, so it would be answered
  // as a success without storing anything.
  if (std::isnan(percent)) return Refuse(std::move(answer), what + " refused: the progress is not a number");

  percent = std::clamp(percent, 0.0, 100.0);
  Kept kept = Read();
  // An achievement without an entry starts at 0.0 here, so a first report of 0 does not cause a
  // write.
  double& stored = kept.percent[achievementId];
  bool ok = true;
  if (percent > stored) {
    stored = percent;
    ok = Write(kept);
  }
  if (ok) DebugLog("achievement " + Quoted(achievementId) + " at " + Percent(kept.percent[achievementId]));
  Queue([ok, answer = std::move(answer)] {
    if (answer) answer(ok);
  });
}

// Keeps the highest score for each leaderboard; a lower or equal one is answered with true but not
// stored.
void DesktopGameServices::ReportScore(int64_t score, const std::string& leaderboardId, Answer answer) {
  const std::string what = "score on leaderboard " + Quoted(leaderboardId);
  std::vector<std::string> ids;
  for (const auto& l : options_.catalog.leaderboards) ids.push_back(l.id);
  if (!signedIn_) return Refuse(std::move(answer), what + " refused: nobody is signed in");
  if (leaderboardId.empty()) return Refuse(std::move(answer), "score refused: the leaderboard identifier is empty");
  if (!Known(ids, leaderboardId)) return Refuse(std::move(answer), what + " refused: the service has no such leaderboard");

  Kept kept = Read();
  auto it = kept.best.find(leaderboardId);
  bool ok = true;
  // The missing entry is tested separately so that a first score of 0 or below is stored too,
  // which a comparison with a default of 0 would reject.
  if (it == kept.best.end() || score > it->second) {
    kept.best[leaderboardId] = score;
    ok = Write(kept);
  }
  if (ok) DebugLog("score " + std::to_string(score) + " on leaderboard " + Quoted(leaderboardId));
  Queue([ok, answer = std::move(answer)] {
    if (answer) answer(ok);
  });
}

double DesktopGameServices::AchievementPercent(const std::string& achievementId) const {
  Kept kept = Read();
  auto it = kept.percent.find(achievementId);
  return it == kept.percent.end() ? 0.0 : it->second;
}

// An empty result means no score was ever kept, which differs from a kept score of 0.
std::optional<int64_t> DesktopGameServices::BestScore(const std::string& leaderboardId) const {
  Kept kept = Read();
  auto it = kept.best.find(leaderboardId);
  if (it == kept.best.end()) return std::nullopt;
  return it->second;
}

// Builds the progress from the stored text and never throws for bad JSON. A missing key or
// unreadable text gives empty progress; an entry of the wrong type is skipped on its own.
DesktopGameServices::Kept DesktopGameServices::Read() const {
  Kept kept;
  PreferenceStore& store = Prefs();
  if (!store.HasKey(options_.storeKey)) return kept;
  const std::string text = store.GetString(options_.storeKey);
  // The last argument turns parse exceptions off; a failure comes back as a discarded value
  // instead.
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    // Read runs for each query and report, so the error is logged again only when the unreadable
    // text has changed.
    if (reportedUnreadable_ != text) {
      reportedUnreadable_ = text;
      Log::Error(kPrefix + "the kept progress under " + Quoted(options_.storeKey) +
                 " cannot be read; it is kept aside at the next change and the progress starts empty");
    }
    return kept;
  }
  if (auto a = root.find("achievements"); a != root.end() && a->is_object()) {
    for (auto& [id, value] : a->items()) {
      if (value.is_number()) kept.percent[id] = std::clamp(value.get<double>(), 0.0, 100.0);
    }
  }
  if (auto b = root.find("leaderboards"); b != root.end() && b->is_object()) {
    for (auto& [id, value] : b->items()) {
      // Scores must be stored as integers: 12 is taken, 12.5 is passed over.
      if (value.is_number_integer()) kept.best[id] = value.get<int64_t>();
    }
  }
  return kept;
}

// Replaces the whole stored document. The old text is parsed again first, because unreadable text
// must be copied elsewhere before it is overwritten.
bool DesktopGameServices::Write(const Kept& kept) {
  PreferenceStore& store = Prefs();
  if (store.HasKey(options_.storeKey)) {
    const std::string old = store.GetString(options_.storeKey);
    nlohmann::json parsed = nlohmann::json::parse(old, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
      std::string aside = options_.storeKey + ".Unreadable";
      // Looks for a free key, trying ".Unreadable", then ".Unreadable-2", ".Unreadable-3" and so
      // on, so an earlier rescued text is not overwritten.
      for (int n = 2; store.HasKey(aside); ++n) aside = options_.storeKey + ".Unreadable-" + std::to_string(n);
      // If the copy fails, the write is given up, which leaves the old text in place under its own
      // key.
      if (!store.SetString(aside, old)) {
        Log::Error(kPrefix + "could not keep the unreadable progress aside under " + Quoted(aside) +
                   "; nothing was changed");
        return false;
      }
      Log::Warning(kPrefix + "kept the unreadable progress under " + Quoted(aside));
    }
  }
  // Both sections start as explicit empty objects, so they are present in the stored text even
  // when there is nothing in them.
  nlohmann::json root = {{"achievements", nlohmann::json::object()}, {"leaderboards", nlohmann::json::object()}};
  for (const auto& [id, percent] : kept.percent) root["achievements"][id] = percent;
  for (const auto& [id, best] : kept.best) root["leaderboards"][id] = best;
  if (!store.SetString(options_.storeKey, root.dump())) {
    Log::Error(kPrefix + "could not store the progress under " + Quoted(options_.storeKey));
    return false;
  }
  return true;
}

// The object reference decides: once it is empty, the answer is None whatever overlayKind_ still
// holds.
DesktopGameServices::Overlay DesktopGameServices::overlay() const {
  return overlayObject_ ? overlayKind_ : Overlay::None;
}

// Can be reached from the overlay's own button, hence Destroy here and not the DestroyImmediate of
// the destructor. With no list open it does nothing visible.
void DesktopGameServices::CloseOverlay() {
  SceneObject* overlay = overlayObject_.Get();
  overlayObject_ = nullptr;
  overlayKind_ = Overlay::None;
  if (overlay && Engine::HasCurrent()) Engine::Current().Destroy(*overlay);
  if (overlay) DebugLog("list closed");
}

void DesktopGameServices::ShowAchievements() { Open(Overlay::Achievements); }
void DesktopGameServices::ShowLeaderboards() { Open(Overlay::Leaderboards); }

void DesktopGameServices::Open(Overlay kind) {
  const char* list = kind == Overlay::Achievements ? "achievement list" : "leaderboard list";
  if (!signedIn_) {
    Log::Warning(kPrefix + "the " + list + " needs a signed-in player");
    return;
  }
  if (!Engine::HasCurrent()) {
    Log::Warning(kPrefix + "the " + list + " needs a running game");
    return;
  }
  CloseOverlay();

  Kept kept = Read();
  GameServicesOverlay::Content content;
  if (kind == Overlay::Achievements) {
    content.heading = "ACHIEVEMENTS";
    content.emptyText = "No achievements yet";
    auto addRow = [&](const std::string& id, const std::string& title, const std::string& detail) {
      auto it = kept.percent.find(id);
      double percent = it == kept.percent.end() ? 0.0 : it->second;
      GameServicesOverlay::Row row;
      row.title = title.empty() ? id : title;
      row.detail = detail;
      row.done = percent >= 100.0;
      row.state = row.done ? "UNLOCKED" : percent > 0 ? Percent(percent) : "LOCKED";
      content.rows.push_back(row);
    };
    for (const auto& a : options_.catalog.achievements) addRow(a.id, a.title, a.description);
    // Named through the pair, not a structured binding: clang 14 (the fuzz build) cannot capture one.
    for (const auto& entry : kept.percent) {
      const std::string& id = entry.first;
      bool listed = std::any_of(options_.catalog.achievements.begin(), options_.catalog.achievements.end(),
                                [&](const Catalog::Achievement& a) { return a.id == id; });
      if (!listed) addRow(id, id, "");
    }
    size_t unlocked = std::count_if(content.rows.begin(), content.rows.end(),
                                    [](const GameServicesOverlay::Row& r) { return r.done; });
    content.summary = std::to_string(unlocked) + " of " + std::to_string(content.rows.size()) + " unlocked";
  } else {
    content.heading = "LEADERBOARDS";
    content.emptyText = "No leaderboards yet";
    auto addRow = [&](const std::string& id, const std::string& title) {
      auto it = kept.best.find(id);
      GameServicesOverlay::Row row;
      row.title = title.empty() ? id : title;
      row.done = it != kept.best.end();
      row.state = row.done ? "BEST " + std::to_string(it->second) : "NO SCORE";
      content.rows.push_back(row);
    };
    for (const auto& l : options_.catalog.leaderboards) addRow(l.id, l.title);
    for (const auto& entry : kept.best) {
      const std::string& id = entry.first;
      bool listed = std::any_of(options_.catalog.leaderboards.begin(), options_.catalog.leaderboards.end(),
                                [&](const Catalog::Leaderboard& l) { return l.id == id; });
      if (!listed) addRow(id, id);
    }
    content.summary = options_.playerName + " on this device";
  }

  std::weak_ptr<DesktopGameServices*> weak = self_;
  overlayObject_ = GameServicesOverlay::Build(content, [weak] {
    if (auto self = weak.lock()) (*self)->CloseOverlay();
  });
  overlayKind_ = kind;
  DebugLog(std::string("showing the ") + list);
}

}  // namespace engine
