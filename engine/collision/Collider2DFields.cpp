#include "collision/BoxCollider2D.h"
#include "collision/CircleCollider2D.h"
#include "collision/LineCollider2D.h"
#include "collision/PolygonCollider2D.h"

namespace VorrelEngine {

// The box and the circle list the trigger flag first, the line and the polygon last.

MetaObject::FieldList BoxCollider2D::GetFields() {
  return MetaObject::Fields().Add("Is Trigger", isTrigger).Add("Size", scale).Add("OffSet", offSet);
}

MetaObject::FieldList CircleCollider2D::GetFields() {
  return MetaObject::Fields().Add("Is Trigger", isTrigger).Add("Size", scale).Add("OffSet", offSet);
}

MetaObject::FieldList LineCollider2D::GetFields() {
  return MetaObject::Fields().Add("Size", scale).Add("Is Trigger", isTrigger);
}

MetaObject::FieldList PolygonCollider2D::GetFields() {
  return MetaObject::Fields().Add("Size", scale).Add("Is Trigger", isTrigger);
}

}  // namespace VorrelEngine
