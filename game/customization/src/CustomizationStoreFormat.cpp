#include "game/customization/CustomizationStoreFormat.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/TextExcerpt.h"

namespace Quillon::Glidepuck {
namespace {

using json = nlohmann::ordered_json;

json Elements(const std::vector<CustomizableModel>& models) {
  json list = json::array();
  for (const CustomizableModel& m : models) {
    list.push_back(
        json{{"indexPack", m.indexPack}, {"price", m.price}, {"isLocked", m.isLocked}, {"selected", m.selected}});
  }
  return list;
}

// A member name from the stored text as the error line quotes it.
std::string Quoted(const std::string& name) { return engine::QuotedExcerpt(name, 40); }

using Error = CustomizationStoreFormat::ReadError;
using Refusal = CustomizationStoreFormat::Refusal;

bool Refuse(Error& error, Refusal kind, std::string text) {
  error = {kind, std::move(text)};
  return false;
}

bool ReadInt(const json& element, const char* member, int32_t& out, Error& error) {
  auto it = element.find(member);
  if (it == element.end()) return true;
  const std::string quoted = std::string("\"") + member + "\"";
  if (!it->is_number_integer()) return Refuse(error, Refusal::WrongType, quoted + " is not an integer");
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
  bool inRange = it->is_number_unsigned() ? it->get<uint64_t>() <= static_cast<uint64_t>(kMax)
                                          : it->get<int64_t>() >= kMin && it->get<int64_t>() <= kMax;
  if (!inRange) return Refuse(error, Refusal::OutOfRange, quoted + " is outside the 32-bit range");
  out = static_cast<int32_t>(it->get<int64_t>());
  return true;
}

bool ReadBool(const json& element, const char* member, bool& out, Error& error) {
  auto it = element.find(member);
  if (it == element.end()) return true;
  if (!it->is_boolean()) {
    return Refuse(error, Refusal::WrongType, std::string("\"") + member + "\" is not true or false");
  }
  out = it->get<bool>();
  return true;
}

}  // namespace

std::string CustomizationStoreFormat::Write(const std::vector<CustomizableModel>& sticks,
                                            const std::vector<CustomizableModel>& pucks,
                                            const std::vector<CustomizableModel>& backgrounds) {
  // The ordered JSON type keeps members in the order they are added, so equal models give
  // identical text.
  json store = json::object();
  store[ToString(CustomizationType::Stick)] = Elements(sticks);
  store[ToString(CustomizationType::Puck)] = Elements(pucks);
  store[ToString(CustomizationType::Background)] = Elements(backgrounds);
  return store.dump();
}

bool CustomizationStoreFormat::Read(const std::string& text, Pages& pages, ReadError& error) {
  pages.clear();
  error = {};
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) return Refuse(error, Refusal::NotJson, "it is not JSON");
  if (root.is_null()) return true;
  if (!root.is_object()) return Refuse(error, Refusal::NotAnObject, "it is not a JSON object");
  Pages read;
  for (const auto& [name, list] : root.items()) {
    std::optional<CustomizationType> type = CustomizationTypeFromName(name);
    if (!type) return Refuse(error, Refusal::UnknownCategory, Quoted(name) + " is not a category");
    if (!list.is_array()) return Refuse(error, Refusal::WrongType, "\"" + name + "\" is not an array");
    std::vector<CustomizableModel> models;
    for (size_t k = 0; k < list.size(); ++k) {
      const json& element = list[k];
      Error what;
      CustomizableModel model;
      bool ok = element.is_object();
      if (!ok) what = {Refusal::WrongType, "it is not an object"};
      ok = ok && ReadInt(element, "indexPack", model.indexPack, what) && ReadInt(element, "price", model.price, what) &&
           ReadBool(element, "isLocked", model.isLocked, what) && ReadBool(element, "selected", model.selected, what);
      if (!ok) return Refuse(error, what.kind, "element " + std::to_string(k) + " of \"" + name + "\": " + what.text);
      models.push_back(model);
    }
    read.emplace_back(*type, std::move(models));
  }
  pages = std::move(read);
  return true;
}

}  // namespace Quillon::Glidepuck
