// ContentReplaceAttribute: marks a theme field whose asset the content tool may
// replace (the puck and stick artwork). Data only; the running game ignores it.
#pragma once

namespace Quillon::GameConstructor {

struct ContentReplaceAttribute {
  bool operator==(const ContentReplaceAttribute&) const = default;
};

}  // namespace Quillon::GameConstructor
