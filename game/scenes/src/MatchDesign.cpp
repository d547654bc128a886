#include "MatchDesign.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Quillon::Glidepuck {
namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
  throw std::runtime_error("The match data \"" + path + "\" " + what);
}

const json* Member(const json& object, const char* name) {
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

void ReadFloat(const json& object, const char* name, float& out, const std::string& path, const std::string& where) {
  if (const json* v = Member(object, name)) {
    if (!v->is_number()) Fail(path, "has a non-number at " + where + "." + name);
    out = v->get<float>();
  }
}

void ReadInt(const json& object, const char* name, int& out, const std::string& path, const std::string& where) {
  if (const json* v = Member(object, name)) {
    if (!v->is_number_integer()) Fail(path, "has a non-integer at " + where + "." + name);
    out = v->get<int>();
  }
}

void ReadBool(const json& object, const char* name, bool& out, const std::string& path, const std::string& where) {
  if (const json* v = Member(object, name)) {
    if (!v->is_boolean()) Fail(path, "has a non-boolean at " + where + "." + name);
    out = v->get<bool>();
  }
}

void ReadPoint(const json& object, const char* name, engine::Vec3& out, const std::string& path,
               const std::string& where) {
  if (const json* v = Member(object, name)) {
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
      Fail(path, "needs [x, y] at " + where + "." + name);
    }
    out = {(*v)[0].get<float>(), (*v)[1].get<float>(), 0};
  }
}

const json& Section(const json& root, const char* name, const std::string& path) {
  static const json empty = json::object();
  const json* v = Member(root, name);
  if (!v) return empty;
  if (!v->is_object()) Fail(path, std::string("needs an object at ") + name);
  return *v;
}

void ReadBody(const json& root, const char* name, BodyDesign& body, const std::string& path) {
  const json& s = Section(root, name, path);
  ReadFloat(s, "radius", body.radius, path, name);
  ReadFloat(s, "mass", body.mass, path, name);
  ReadFloat(s, "linearDrag", body.linearDrag, path, name);
  ReadFloat(s, "bounciness", body.bounciness, path, name);
  ReadFloat(s, "friction", body.friction, path, name);
}

template <class E>
E ReadEnum(const json& object, const char* name, E current, int count, const std::string& path,
           const std::string& where) {
  const json* v = Member(object, name);
  if (!v) return current;
  if (!v->is_string()) Fail(path, "needs a name at " + where + "." + name);
  for (int i = 0; i < count; ++i) {
    if (ToString(static_cast<E>(i)) == v->get<std::string>()) return static_cast<E>(i);
  }
  Fail(path, "has the unknown value \"" + v->get<std::string>() + "\" at " + where + "." + name);
}

}  // namespace

std::string MatchDesign::DefaultPath() { return std::string(GLIDEPUCK_ASSETS_DIR) + "/match.json"; }

MatchDesign MatchDesign::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) Fail(path, "cannot be read");
  json root = json::parse(in, nullptr, false);
  if (root.is_discarded() || !root.is_object()) Fail(path, "is not a JSON object");

  MatchDesign d;
  const json& table = Section(root, "table", path);
  ReadFloat(table, "borderThickness", d.borderThickness, path, "table");
  ReadFloat(table, "goalMouthHalfWidth", d.goalMouthHalfWidth, path, "table");
  ReadFloat(table, "goalDepth", d.goalDepth, path, "table");
  const json& spawn = Section(root, "spawn", path);
  ReadPoint(spawn, "playerBottom", d.playerBottomSpawn, path, "spawn");
  ReadPoint(spawn, "playerTop", d.playerTopSpawn, path, "spawn");
  ReadPoint(spawn, "puckAtStart", d.puckAtStart, path, "spawn");
  ReadPoint(spawn, "puckAtTopGoal", d.puckAtTopGoal, path, "spawn");
  ReadPoint(spawn, "puckAtBottomGoal", d.puckAtBottomGoal, path, "spawn");
  ReadFloat(root, "radiusPlayer", d.radiusPlayer, path, "match");
  ReadBody(root, "striker", d.striker, path);
  ReadBody(root, "puck", d.puck, path);
  const json& puck = Section(root, "puck", path);
  ReadFloat(puck, "maxSpeed", d.puckMaxSpeed, path, "puck");
  ReadFloat(puck, "minVelocityOnEdge", d.puckMinVelocityOnEdge, path, "puck");
  const json& borders = Section(root, "borders", path);
  ReadFloat(borders, "bounciness", d.borderBounciness, path, "borders");
  ReadFloat(borders, "friction", d.borderFriction, path, "borders");
  const json& particles = Section(root, "particles", path);
  ReadInt(particles, "poolSize", d.particlePoolSize, path, "particles");
  ReadBool(particles, "willGrow", d.particlePoolGrows, path, "particles");
  ReadFloat(particles, "destroyTime", d.particleDestroyTime, path, "particles");
  const json& start = Section(root, "start", path);
  ReadBool(start, "straightIntoMatch", d.straightIntoMatch, path, "start");
  d.startGameType = ReadEnum(start, "gameType", d.startGameType, 3, path, "start");
  d.startDifficulty = ReadEnum(start, "difficulty", d.startDifficulty, 4, path, "start");
  ReadInt(start, "countGoals", d.startCountGoals, path, "start");
  if (d.startCountGoals < 1) Fail(path, "needs start.countGoals of at least 1");
  const json& menus = Section(root, "menus", path);
  if (const json* counts = Member(menus, "goalCounts")) {
    if (!counts->is_array() || counts->empty()) Fail(path, "needs a list of goal counts at menus.goalCounts");
    d.goalCounts.clear();
    for (const json& c : *counts) {
      if (!c.is_number_integer() || c.get<int>() < 1) Fail(path, "has a goal count below 1 at menus.goalCounts");
      d.goalCounts.push_back(c.get<int>());
    }
  }
  if (const json* banner = Member(menus, "banner")) {
    if (!banner->is_object()) Fail(path, "needs an object at menus.banner");
    if (const json* link = Member(*banner, "androidLink"); link && link->is_string()) d.bannerAndroidLink = *link;
    if (const json* link = Member(*banner, "iosLink"); link && link->is_string()) d.bannerIosLink = *link;
  }
  return d;
}

}  // namespace Quillon::Glidepuck
