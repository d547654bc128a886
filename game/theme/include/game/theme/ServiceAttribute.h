// ServiceAttribute: names a service for the content tool, with an optional
// metadata file. Data only.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace Quillon::GameConstructor {

struct ServiceAttribute {
  // metadataFile none.
  explicit ServiceAttribute(std::string serviceName) : name(std::move(serviceName)) {}
  ServiceAttribute(std::string serviceName, std::string metadata)
      : name(std::move(serviceName)), metadataFile(std::move(metadata)) {}

  std::string name;
  std::optional<std::string> metadataFile;
  bool operator==(const ServiceAttribute&) const = default;
};

}  // namespace Quillon::GameConstructor
