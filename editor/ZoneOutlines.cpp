/*
 * Keeps a process-wide list of type names paired with size functions, in order of first
 * registration.
 */
#include "ZoneOutlines.h"

namespace VorrelEditor {

namespace {

std::vector<std::pair<std::string, ZoneSize>>& Table() {
  static std::vector<std::pair<std::string, ZoneSize>> table;
  return table;
}

}  // namespace

void RegisterZoneOutline(const std::string& typeName, ZoneSize size) {
  for (auto& entry : Table()) {
    if (entry.first == typeName) {
      // Replacing in place keeps the entry's position in the list.
      entry.second = size;
      return;
    }
  }
  Table().emplace_back(typeName, size);
}

const std::vector<std::pair<std::string, ZoneSize>>& ZoneOutlines() { return Table(); }

}  // namespace VorrelEditor
