// GameConstructorError: a theme value could not be read - no field of that
// name, a value of a type the reader cannot use, or an empty collection. The
// message says what went wrong; field() names the field that was asked for.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace Quillon::GameConstructor {

class GameConstructorError : public std::runtime_error {
 public:
  GameConstructorError(std::string field, const std::string& message)
      : std::runtime_error(message), field_(std::move(field)) {}

  // The field name the failed lookup was given, e.g. "gameTitle".
  const std::string& field() const { return field_; }

 private:
  std::string field_;
};

}  // namespace Quillon::GameConstructor
