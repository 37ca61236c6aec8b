/*
 * Publishes the clip list under the same key that Serialize writes.
 */
#include "graphics/animation/Animator.h"

namespace VorrelEngine {

MetaObject::FieldList Animator::GetFields() { return MetaObject::Fields().Add("Animations", clips); }

}  // namespace VorrelEngine
