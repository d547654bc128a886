// FieldAttribute: one marker attribute standing on a theme field, as the field
// table records it for the content tool ("puck" carries ContentReplace).
#pragma once

#include <variant>

#include "game/theme/ContentReplaceAttribute.h"
#include "game/theme/DoNotExportAttribute.h"
#include "game/theme/LibraryDefaultTagsAttribute.h"
#include "game/theme/MyRangeAttribute.h"
#include "game/theme/SameArraySizeAttribute.h"
#include "game/theme/ServiceAttribute.h"

namespace Quillon::GameConstructor {

using FieldAttribute = std::variant<ContentReplaceAttribute, DoNotExportAttribute, LibraryDefaultTagsAttribute,
                                    MyRangeAttribute, SameArraySizeAttribute, ServiceAttribute>;

}  // namespace Quillon::GameConstructor
