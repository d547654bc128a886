// DoNotExportAttribute: marks a field the content tool leaves out of what it
// exports (the singleton's Persistent flag). Data only.
#pragma once

namespace Quillon::GameConstructor {

struct DoNotExportAttribute {
  bool operator==(const DoNotExportAttribute&) const = default;
};

}  // namespace Quillon::GameConstructor
