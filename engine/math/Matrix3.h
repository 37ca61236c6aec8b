#pragma once
#include <iosfwd>

namespace VorrelEngine {

// 3x3 float matrix, row-major (m0 m1 m2 is the first row), applied to column vectors (x, y, 1):
// x' = m0*x + m1*y + m2, y' = m3*x + m4*y + m5. The translation stands in m2 and m5.
struct Matrix3 {
  float m0, m1, m2;
  float m3, m4, m5;
  float m6, m7, m8;

  // The identity.
  constexpr Matrix3() : m0(1), m1(0), m2(0), m3(0), m4(1), m5(0), m6(0), m7(0), m8(1) {}
  constexpr Matrix3(float a0, float a1, float a2, float a3, float a4, float a5, float a6, float a7,
                    float a8)
      : m0(a0), m1(a1), m2(a2), m3(a3), m4(a4), m5(a5), m6(a6), m7(a7), m8(a8) {}

  // This becomes this x m (row by column, summed in the order k = 0, 1, 2).
  Matrix3& operator*=(const Matrix3& m);
  Matrix3 operator*(const Matrix3& m) const;
  bool operator==(const Matrix3& m) const;

  // m6*m5*m1 + m8*m4*m0 + m7*m3*m2 - m7*m5*m0 - m8*m3*m1 - m6*m2*m4.
  float Determinant() const;
  // The adjugate divided by the determinant; the zero matrix when the determinant is exactly 0.
  Matrix3 GetInverse() const;

  // Elementary transforms (angle in degrees, counter-clockwise).
  static Matrix3 Translation(float tx, float ty);
  static Matrix3 Rotation(float degrees);
  static Matrix3 Scale(float sx, float sy);

  static const Matrix3 Identity;
  static const Matrix3 Zero;
};

// Three lines "m0, m1, m2\n" "m3, m4, m5\n" "m6, m7, m8\n".
std::ostream& operator<<(std::ostream& os, const Matrix3& m);

}  // namespace VorrelEngine
