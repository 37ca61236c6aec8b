/*
 * Draws a list of field models, which notes the values that changed, and then copies just those
 * values into a second list.
 */
#include "object/MetaObject.h"

#include <algorithm>

namespace VorrelEngine {
namespace MetaObject {

void DrawFields(const FieldList& fields) {
  for (const auto& [name, model] : fields) model->Draw(name.c_str());
}

void CopyChangedFields(const FieldList& from, const FieldList& to) {
  // Extra entries in the longer list are left alone.
  const std::size_t count = std::min(from.size(), to.size());
  for (std::size_t i = 0; i < count; ++i) to[i].second->CopyFrom(from[i].second);
}

}  // namespace MetaObject
}  // namespace VorrelEngine
