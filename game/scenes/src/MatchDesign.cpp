#include "MatchDesign.h"

#include "engine/core/AssetPaths.h"
#include "engine/core/DataFile.h"
#include "game/content/SkinArt.h"

namespace Quillon::Glidepuck {
namespace {

using engine::DataRange;
using engine::DataValue;

const DataRange kPositive = DataRange::Above(0);

// The pictures a banner may show: every skin look, as "<kind>:<look>".
std::vector<std::pair<std::string, std::string>> BannerPictures() {
  std::vector<std::pair<std::string, std::string>> names;
  const std::pair<const char*, const std::vector<std::string>*> kinds[] = {
      {"stick", &SkinArt::StickLooks()}, {"puck", &SkinArt::PuckLooks()}, {"table", &SkinArt::TableLooks()}};
  for (const auto& [kind, looks] : kinds) {
    for (const std::string& look : *looks) {
      const std::string name = std::string(kind) + ":" + look;
      names.emplace_back(name, name);
    }
  }
  return names;
}
const DataRange kNotNegative = DataRange::AtLeast(0);
const DataRange kFraction = DataRange::Between(0, 1);

BodyDesign ReadBody(const DataValue& body) {
  return {.radius = body.Number("radius", kPositive),
          .mass = body.Number("mass", kPositive),
          .linearDrag = body.Number("linearDrag", kNotNegative),
          .bounciness = body.Number("bounciness", kFraction),
          .friction = body.Number("friction", kNotNegative)};
}

engine::Vec3 ReadPoint(const DataValue& section, const char* name) { return engine::Vec3(section.Point(name)); }

// Pairs the ToString name of each enum value from 0 to count - 1 with the value itself. It relies
// on the enum being numbered from zero without gaps, and the count must grow with the enum: a
// fifth difficulty would not be selectable while the call still passes 4. The accepted names are
// the ones the state members print.
template <class E>
std::vector<std::pair<std::string, E>> NamesOf(int count) {
  std::vector<std::pair<std::string, E>> names;
  for (int i = 0; i < count; ++i) names.emplace_back(ToString(static_cast<E>(i)), static_cast<E>(i));
  return names;
}

}  // namespace

std::string MatchDesign::DefaultPath() { return engine::AssetPaths::Resolve("match.json"); }

MatchDesign MatchDesign::Load(const std::string& path) {
  const engine::DataFile file = engine::DataFile::Open(path);
  const DataValue root = file.root();
  MatchDesign d;
  const DataValue table = root.Object("table");
  d.borderThickness = table.Number("borderThickness", kPositive);
  d.goalMouthHalfWidth = table.Number("goalMouthHalfWidth", kPositive);
  d.goalDepth = table.Number("goalDepth", kPositive);
  const DataValue spawn = root.Object("spawn");
  d.playerBottomSpawn = ReadPoint(spawn, "playerBottom");
  d.playerTopSpawn = ReadPoint(spawn, "playerTop");
  d.puckAtStart = ReadPoint(spawn, "puckAtStart");
  d.puckAtTopGoal = ReadPoint(spawn, "puckAtTopGoal");
  d.puckAtBottomGoal = ReadPoint(spawn, "puckAtBottomGoal");
  d.radiusPlayer = root.Number("radiusPlayer", kPositive);
  d.striker = ReadBody(root.Object("striker"));
  const DataValue puck = root.Object("puck");
  d.puck = ReadBody(puck);
  d.puckMaxSpeed = puck.Number("maxSpeed", kPositive);
  d.puckMinVelocityOnEdge = puck.Number("minVelocityOnEdge", kNotNegative);
  const DataValue borders = root.Object("borders");
  d.borderBounciness = borders.Number("bounciness", kFraction);
  d.borderFriction = borders.Number("friction", kNotNegative);
  const DataValue particles = root.Object("particles");
  d.particlePoolSize = particles.Int("poolSize", kNotNegative);
  d.particlePoolGrows = particles.Bool("willGrow");
  d.particleDestroyTime = particles.Number("destroyTime", kPositive);
  const DataValue start = root.Object("start");
  d.straightIntoMatch = start.Bool("straightIntoMatch");
  d.startGameType = start.Choice("gameType", NamesOf<GameType>(3));
  d.startDifficulty = start.Choice("difficulty", NamesOf<DifficultyAI>(4));
  d.startCountGoals = start.Int("countGoals", DataRange::AtLeast(1));
  const DataValue menus = root.Object("menus");
  d.goalCounts.clear();
  for (const DataValue& count : menus.List("goalCounts")) d.goalCounts.push_back(count.AsInt(DataRange::AtLeast(1)));
  const DataValue banner = menus.Object("banner");
  d.bannerAndroidLink = banner.Text("androidLink", true);
  d.bannerIosLink = banner.Text("iosLink", true);
  d.bannerTitle = banner.Text("title");
  d.bannerLine = banner.Text("line");
  d.bannerPicture = banner.Choice("picture", BannerPictures());
  file.Finish();
  return d;
}

}  // namespace Quillon::Glidepuck
