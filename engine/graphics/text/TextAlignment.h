/*
 * Picks each text line's starting point; TextRenderer saves the number.
 */
#pragma once

namespace VorrelEngine {

enum TextAlignment : int {
  LEFT = 0,
  CENTER = 1,
  RIGHT = 2,
};

}  // namespace VorrelEngine
