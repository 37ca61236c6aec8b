/*
 * Checks Matrix3 arithmetic, transforms, inverse and text form. Elements run row by row from m0 to
 * m8, and points are treated as columns, so in a product the rightmost factor acts first. Whole
 * numbers are compared exactly, results that pass through a rotation with a tolerance.
 */
#include "math/Matrix3.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace VorrelEngine;

namespace {

std::string Text(const Matrix3& m) {
  std::ostringstream out;
  out << m;
  return out.str();
}

void ExpectNear(const Matrix3& a, const Matrix3& b) {
  // Walks the nine floats from m0 on, so they must be declared one after another in row order.
  const float* pa = &a.m0;
  const float* pb = &b.m0;
  for (int i = 0; i < 9; ++i) {
    EXPECT_NEAR(pa[i], pb[i], 1e-5f) << "element m" << i;
  }
}

TEST(Matrix3, DefaultAndIdentityConstant) {
  EXPECT_EQ(Matrix3(), Matrix3::Identity);
  EXPECT_EQ(Matrix3::Identity, Matrix3(1, 0, 0, 0, 1, 0, 0, 0, 1));
}

TEST(Matrix3, ProductIsRowByColumn) {
  Matrix3 a(1, 2, 3, 4, 5, 6, 7, 8, 9);
  Matrix3 b(9, 8, 7, 6, 5, 4, 3, 2, 1);
  // The first element is 1*9 + 2*6 + 3*3 = 30; swapping the factors gives 90, which shows that the
  // order matters.
  EXPECT_EQ(a * b, Matrix3(30, 24, 18, 84, 69, 54, 138, 114, 90));
  EXPECT_EQ(b * a, Matrix3(90, 114, 138, 54, 69, 84, 18, 24, 30));
  Matrix3 inPlace = a;
  inPlace *= b;
  EXPECT_EQ(inPlace, a * b);
  inPlace = a;
  inPlace *= Matrix3::Identity;
  EXPECT_EQ(inPlace, a);
}

TEST(Matrix3, TranslationRotationScaleMapAPoint) {
  // Scaled first, then rotated a quarter turn counter-clockwise, then translated.
  Matrix3 trs = Matrix3::Identity;
  trs *= Matrix3::Translation(10, 20);
  trs *= Matrix3::Rotation(90);
  trs *= Matrix3::Scale(2, 3);
  // (1, 1) scales to (2, 3), turns to (-3, 2) and moves to (7, 22).
  const float x = 1, y = 1;
  EXPECT_NEAR(trs.m0 * x + trs.m1 * y + trs.m2, 10 - 3, 1e-5f);
  EXPECT_NEAR(trs.m3 * x + trs.m4 * y + trs.m5, 20 + 2, 1e-5f);
  EXPECT_EQ(trs.m2, 10);
  EXPECT_EQ(trs.m5, 20);
}

TEST(Matrix3, DeterminantAndInverse) {
  Matrix3 m = Matrix3::Translation(3, -2) * Matrix3::Rotation(30) * Matrix3::Scale(2, 0.5f);
  // Translation and rotation leave the determinant at 1, and the scale contributes 2 * 0.5 = 1.
  EXPECT_NEAR(m.Determinant(), 1.0f, 1e-5f);
  ExpectNear(m.GetInverse() * m, Matrix3::Identity);
  ExpectNear(m * m.GetInverse(), Matrix3::Identity);
  EXPECT_EQ(Matrix3(2, 0, 0, 0, 4, 0, 0, 0, 1).GetInverse(), Matrix3(0.5f, 0, 0, 0, 0.25f, 0, 0, 0, 1));
  // A zero scale has no inverse: the zero matrix stands in.
  EXPECT_EQ(Matrix3::Scale(0, 1).Determinant(), 0.0f);
  EXPECT_EQ(Matrix3::Scale(0, 1).GetInverse(), Matrix3::Zero);
}

TEST(Matrix3, TextFormIsThreeLines) {
  EXPECT_EQ(Text(Matrix3::Identity), "1, 0, 0\n0, 1, 0\n0, 0, 1\n");
  // A million has seven digits, more than the stream's default precision of six, hence the
  // exponent.
  EXPECT_EQ(Text(Matrix3(0.5f, -2, 1000000, 0, 0, 0, 0, 0, 1)), "0.5, -2, 1e+06\n0, 0, 0\n0, 0, 1\n");
}

}  // namespace
