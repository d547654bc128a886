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

bool ReadInt(const json& element, const char* member, int32_t& out, std::string& error) {
  auto it = element.find(member);
  if (it == element.end()) return true;
  if (!it->is_number_integer()) {
    error = std::string("\"") + member + "\" is not an integer";
    return false;
  }
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
  bool inRange = it->is_number_unsigned() ? it->get<uint64_t>() <= static_cast<uint64_t>(kMax)
                                          : it->get<int64_t>() >= kMin && it->get<int64_t>() <= kMax;
  if (!inRange) {
    error = std::string("\"") + member + "\" is outside the 32-bit range";
    return false;
  }
  out = static_cast<int32_t>(it->get<int64_t>());
  return true;
}

bool ReadBool(const json& element, const char* member, bool& out, std::string& error) {
  auto it = element.find(member);
  if (it == element.end()) return true;
  if (!it->is_boolean()) {
    error = std::string("\"") + member + "\" is not true or false";
    return false;
  }
  out = it->get<bool>();
  return true;
}

}  // namespace

std::string CustomizationStoreFormat::Write(const std::vector<CustomizableModel>& sticks,
                                            const std::vector<CustomizableModel>& pucks,
                                            const std::vector<CustomizableModel>& backgrounds) {
  json store = json::object();
  store[ToString(CustomizationType::Stick)] = Elements(sticks);
  store[ToString(CustomizationType::Puck)] = Elements(pucks);
  store[ToString(CustomizationType::Background)] = Elements(backgrounds);
  return store.dump();
}

bool CustomizationStoreFormat::Read(const std::string& text, Pages& pages, std::string& error) {
  pages.clear();
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    error = "it is not JSON";
    return false;
  }
  if (root.is_null()) return true;
  if (!root.is_object()) {
    error = "it is not a JSON object";
    return false;
  }
  Pages read;
  for (const auto& [name, list] : root.items()) {
    std::optional<CustomizationType> type = CustomizationTypeFromName(name);
    if (!type) {
      error = Quoted(name) + " is not a category";
      return false;
    }
    if (!list.is_array()) {
      error = "\"" + name + "\" is not an array";
      return false;
    }
    std::vector<CustomizableModel> models;
    for (size_t k = 0; k < list.size(); ++k) {
      const json& element = list[k];
      std::string what;
      CustomizableModel model;
      bool ok = element.is_object();
      if (!ok) what = "it is not an object";
      ok = ok && ReadInt(element, "indexPack", model.indexPack, what) && ReadInt(element, "price", model.price, what) &&
           ReadBool(element, "isLocked", model.isLocked, what) && ReadBool(element, "selected", model.selected, what);
      if (!ok) {
        error = "element " + std::to_string(k) + " of \"" + name + "\": " + what;
        return false;
      }
      models.push_back(model);
    }
    read.emplace_back(*type, std::move(models));
  }
  pages = std::move(read);
  return true;
}

}  // namespace Quillon::Glidepuck
