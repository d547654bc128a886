// The namespace-qualified name of a C++ type written the way the game shows
// type names: "Studio.Game.SoundManager".
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// Demangled name of `info` with "::" written as ".".
std::string DottedTypeName(const std::type_info& info);

template <class T>
std::string TypeName() {
  return DottedTypeName(typeid(T));
}

}  // namespace engine
