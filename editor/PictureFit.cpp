/*
 * Compares the scaled side with the area: ratio 2 in 100 by 80 gives 100 by 50.
 */
#include "PictureFit.h"

namespace VorrelEditor {

ImVec2 FitPicture(float ratio, ImVec2 area) {
  const float a = area.x;
  const float b = area.y;
  if (a > b) return ratio * b > a ? ImVec2(a, a / ratio) : ImVec2(ratio * b, b);
  return a / ratio > b ? ImVec2(ratio * b, b) : ImVec2(a, a / ratio);
}

}  // namespace VorrelEditor
