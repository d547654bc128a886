// LibraryDefaultTagsAttribute: the default library tags the content tool gives
// a field. Data only.
#pragma once

#include <string>
#include <utility>

namespace Quillon::GameConstructor {

struct LibraryDefaultTagsAttribute {
  explicit LibraryDefaultTagsAttribute(std::string tagsText) : tags(std::move(tagsText)) {}

  std::string tags;
  bool operator==(const LibraryDefaultTagsAttribute&) const = default;
};

}  // namespace Quillon::GameConstructor
