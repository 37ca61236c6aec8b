/*
 * Describes a dialogue's line list as one inspector field.
 */
#include "dialogue/Dialogue.h"

namespace VorrelEngine {

MetaObject::FieldList Dialogue::GetFields() { return MetaObject::Fields().Add("Lines", lines); }

}  // namespace VorrelEngine
