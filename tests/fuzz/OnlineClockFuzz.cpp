/*
 * Feeds the date parser the raw bytes and then, when they form a JSON object with a string
 * currentDateTime, that string too.
 */
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzEntries.h"
#include "game/economy/DailyManager.h"

namespace Quillon::Glidepuck::Fuzz {

// Reads the reply as the daily bonus's online check does.
int FuzzOnlineClock(const uint8_t* data, size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  DailyManager::ParseOnlineDateTime(body);
  // With exceptions off, malformed JSON comes back as a discarded value.
  const nlohmann::json root = nlohmann::json::parse(body, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return 0;
  if (auto it = root.find("currentDateTime"); it != root.end() && it->is_string()) {
    DailyManager::ParseOnlineDateTime(it->get<std::string>());
  }
  return 0;
}

}  // namespace Quillon::Glidepuck::Fuzz
