/*
 * Labels the two scroll factors for the inspector and its edits.
 */
#include "game/ParallaxBackground.h"

VorrelEngine::MetaObject::FieldList ParallaxBackground::GetFields() {
  return VorrelEngine::MetaObject::Fields()
      .Add("Factor Displacement", factorDisplacement)
      .Add("Factor Child", factorChild);
}
