#include <string>

#include "FuzzCheck.h"
#include "FuzzEntries.h"
#include "game/customization/CustomizationStoreFormat.h"

namespace Quillon::Glidepuck::Fuzz {

namespace {

const std::vector<CustomizableModel>* Find(const CustomizationStoreFormat::Pages& pages, CustomizationType type) {
  for (const auto& [t, models] : pages) {
    if (t == type) return &models;
  }
  return nullptr;
}

}  // namespace

// Reads the bytes as the stored skins text, as the skin store does at start.
int FuzzCustomizationStore(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CustomizationStoreFormat::Pages pages;
  CustomizationStoreFormat::ReadError error;
  if (!CustomizationStoreFormat::Read(text, pages, error)) {
    Require(pages.empty(), "a refused text that still gives pages");
    Require(error.kind != CustomizationStoreFormat::Refusal::None && !error.text.empty(),
            "a refused text without a reason");
    // The reason goes into one error line of the log.
    RequireShortPrintable(error.text, 256);
    return 0;
  }
  const CustomizationType types[] = {CustomizationType::Stick, CustomizationType::Puck, CustomizationType::Background};
  for (CustomizationType type : types) {
    int seen = 0;
    for (const auto& page : pages) seen += page.first == type ? 1 : 0;
    Require(seen <= 1, "a category read twice");
  }
  // What was read is what the store writes back, and that reads again the same.
  auto models = [&](CustomizationType type) {
    const std::vector<CustomizableModel>* found = Find(pages, type);
    return found ? *found : std::vector<CustomizableModel>{};
  };
  const std::string written = CustomizationStoreFormat::Write(models(types[0]), models(types[1]), models(types[2]));
  CustomizationStoreFormat::Pages again;
  Require(CustomizationStoreFormat::Read(written, again, error), "the store refuses its own text: " + error.text);
  Require(again.size() == 3, "a written text without all three categories");
  for (CustomizationType type : types) {
    Require(*Find(again, type) == models(type), "a category that does not read back as written: " + ToString(type));
  }
  return 0;
}

}  // namespace Quillon::Glidepuck::Fuzz
