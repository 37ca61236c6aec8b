#pragma once
#include "collision/BC.h"
#include "collision/CollisionInfo2D.h"
#include "collision/LineSegment.h"
#include "math/Vector2.h"

namespace VorrelEngine {

// The tests between shapes that are not members of a bounding volume. Each starts from the
// default record and sets only the flag.

// The distance from the centre to the infinite line through the segment, measured with the
// segment's stored direction: a circle past either end but near the line's extension collides,
// and a segment without direction touches no circle.
CollisionInfo2D TestCircleLine(const BC& circle, const LineSegment& line);

// Whether the two segments share a point (ends included). Parallel segments never touch, even
// when they overlap along one line.
CollisionInfo2D TestLineLine(const LineSegment& first, const LineSegment& second);

// Two circles moving by their velocities over one step: contact when they touch at some time of
// the step (from 0 to 1 of the movement), none when they move apart. Logs "collided" on contact.
CollisionInfo2D TestSweptCircles(const BC& a, Vector2 velocityA, const BC& b, Vector2 velocityB);

}  // namespace VorrelEngine
