/*
 * Records how classes convert to their bases, follows those links to adjust object pointers, and
 * makes mangled type names readable.
 */
#include "scripting/lua/LuaTypeInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace VorrelEngine::Scripting {

void TypeInfo::AddBase(const BaseLink& link) {
  for (BaseLink& existing : bases) {
    if (existing.base == link.base) {
      // Lookup is only ever switched on: true followed by false stays true.
      existing.lookup = existing.lookup || link.lookup;
      return;
    }
  }
  bases.push_back(link);
}

std::string Demangle(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && text ? std::string(text.get()) : std::string(mangled);
}

void* Upcast(const TypeInfo& from, const TypeInfo& to, void* object) {
  for (const BaseLink& link : from.bases) {
    // Cast at every step, since a base part may lie at another address than the whole object.
    void* part = link.cast(object);
    if (link.base == &to) return part;
    if (void* found = Upcast(*link.base, to, part)) return found;
  }
  return nullptr;
}

}  // namespace VorrelEngine::Scripting
