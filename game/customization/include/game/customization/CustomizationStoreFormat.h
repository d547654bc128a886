// CustomizationStoreFormat: the text of the customization store.
//
// Written without spaces or line breaks: an object with the members "Stick",
// "Puck", "Background" in that order, each an array of one element per cell
// in cell order, each element {"indexPack":i,"price":p,"isLocked":b,
// "selected":b} in that order. Read back in any member order, with any
// category missing; element members are matched by name and a missing one
// reads as 0 or false. Anything else - not JSON, another top level, an
// unknown category, a value of the wrong kind or outside 32 bits - is not the
// store's form, and nothing of it is used.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/customization/CustomizableModel.h"
#include "game/customization/CustomizationType.h"

namespace Quillon::Glidepuck {

class CustomizationStoreFormat {
 public:
  // The categories in the order they were read, each with its elements.
  using Pages = std::vector<std::pair<CustomizationType, std::vector<CustomizableModel>>>;
  // Why a text is not the store's form.
  enum class Refusal {
    None,
    NotJson,
    NotAnObject,      // another top level
    UnknownCategory,  // a member that names no category
    WrongType,        // a page that is no list, an element no object, a value of the wrong kind
    OutOfRange,       // a whole number outside 32 bits
  };
  // A refused text: the kind, and the words for the log ("\"Puck\" is not an array").
  struct ReadError {
    Refusal kind = Refusal::None;
    std::string text;
  };

  static std::string Write(const std::vector<CustomizableModel>& sticks, const std::vector<CustomizableModel>& pucks,
                           const std::vector<CustomizableModel>& backgrounds);
  // Reads `text` into `pages` (empty for a JSON null). False, with `error`
  // saying what is wrong, when the text is not the store's form; `pages` is then empty.
  static bool Read(const std::string& text, Pages& pages, ReadError& error);
};

}  // namespace Quillon::Glidepuck
