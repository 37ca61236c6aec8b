#pragma once
#include <cstdint>

namespace VorrelEngine::Scripting {

// Customisation point for script equality. By default two script values are
// equal when they hold the same object. A class hierarchy whose objects carry
// an id specialises this, and then any two values of that hierarchy compare
// by id, whatever class each value was pushed as:
//
//   template <class T>
//   struct Identity<T, std::enable_if_t<std::is_base_of_v<Object, T>>> {
//     static constexpr bool enabled = true;
//     static std::uint64_t Of(const T& o) { return o.GetObjectID(); }
//   };
//
// The specialisation must be visible wherever the classes are bound.
template <class T, class Enable = void>
struct Identity {
  static constexpr bool enabled = false;
};

}  // namespace VorrelEngine::Scripting
