/*
 * Lists the inspector fields of the joint and the three solvers. The labels are the same strings
 * that each type's Serialize writes as JSON keys, though the two lists are kept separately.
 */
#include "ik/IKArm.h"
#include "ik/IKJoint.h"
#include "ik/IKSnake.h"
#include "ik/IKTentacle.h"

namespace VorrelEngine {

MetaObject::FieldList IKJoint::GetFields() {
  return MetaObject::Fields().Add("Angle Limit", angleLimit).Add("Bone ID", boneId);
}

MetaObject::FieldList IKArm::GetFields() {
  return MetaObject::Fields()
      .Add("Hand Move Speed", handMoveSpeed)
      .Add("Joint Turn Speed", jointTurnSpeed)
      .Add("Rotate Clockwise", rotateClockwise);
}

MetaObject::FieldList IKSnake::GetFields() {
  return MetaObject::Fields()
      .Add("Speed Bend", speedBend)
      .Add("Magnitude Bend", magnitudeBend)
      .Add("Speed Turn", speedTurn);
}

// Follows the order of the FloatKeys table that handles saving, with the flag last. A setting
// added to that table appears in the inspector only if it is added here too.
MetaObject::FieldList IKTentacle::GetFields() {
  return MetaObject::Fields()
      .Add("Speed Bend", speedBend)
      .Add("Factor Speed Bend Min", factorSpeedBendMin)
      .Add("Factor Speed Bend Max", factorSpeedBendMax)
      .Add("Magnitude Bend", magnitudeBend)
      .Add("Factor Magnitude Bend Min", factorMagnitudeBendMin)
      .Add("Factor Magnitude Bend Max", factorMagnitudeBendMax)
      .Add("Using Skeleton", usingSkeleton);
}

}  // namespace VorrelEngine
