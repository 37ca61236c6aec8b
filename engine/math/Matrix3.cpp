/*
 * Builds, multiplies, inverts and prints 3x3 matrices for 2D transforms. Elements are row-major
 * with the translation in m2 and m5, which suits column vectors, so in A * B the transform B
 * applies first. Translation(5, 0) * Rotation(90) takes (1, 0) to about (0, 1) and then to about
 * (5, 1).
 */
#include "math/Matrix3.h"

#include <cmath>
#include <ostream>

namespace VorrelEngine {

const Matrix3 Matrix3::Identity(1, 0, 0, 0, 1, 0, 0, 0, 1);
const Matrix3 Matrix3::Zero(0, 0, 0, 0, 0, 0, 0, 0, 0);

namespace {
constexpr float DegreesToRadians = 0.017453292f;
}

// The product is built in r and assigned last, so m may be this matrix itself.
Matrix3& Matrix3::operator*=(const Matrix3& m) {
  const float a[9] = {m0, m1, m2, m3, m4, m5, m6, m7, m8};
  const float b[9] = {m.m0, m.m1, m.m2, m.m3, m.m4, m.m5, m.m6, m.m7, m.m8};
  float r[9];
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      float sum = 0.0f;
      for (int k = 0; k < 3; ++k) {
        sum += a[row * 3 + k] * b[k * 3 + col];
      }
      r[row * 3 + col] = sum;
    }
  }
  *this = Matrix3(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]);
  return *this;
}

Matrix3 Matrix3::operator*(const Matrix3& m) const {
  Matrix3 result = *this;
  result *= m;
  return result;
}

// The comparison is exact, so rounding in Rotation can make mathematically equal matrices differ.
bool Matrix3::operator==(const Matrix3& m) const {
  return m0 == m.m0 && m1 == m.m1 && m2 == m.m2 && m3 == m.m3 && m4 == m.m4 && m5 == m.m5 &&
         m6 == m.m6 && m7 == m.m7 && m8 == m.m8;
}

float Matrix3::Determinant() const {
  return m6 * m5 * m1 + m8 * m4 * m0 + m7 * m3 * m2 - m7 * m5 * m0 - m8 * m3 * m1 - m6 * m2 * m4;
}

// Divides the adjugate by the determinant: Scale(2, 4) has determinant 8, giving m0 = 4 / 8 = 0.5,
// m4 = 2 / 8 = 0.25 and m8 = 8 / 8 = 1. A singular matrix yields Zero, which a caller can test
// for. Only an exact zero counts, so a nearly singular matrix can give very large entries.
Matrix3 Matrix3::GetInverse() const {
  float d = Determinant();
  if (d == 0.0f) {
    return Zero;
  }
  // Adjugate: the transposed cofactor matrix.
  return Matrix3((m4 * m8 - m5 * m7) / d, (m2 * m7 - m1 * m8) / d, (m1 * m5 - m2 * m4) / d,
                 (m5 * m6 - m3 * m8) / d, (m0 * m8 - m2 * m6) / d, (m2 * m3 - m0 * m5) / d,
                 (m3 * m7 - m4 * m6) / d, (m1 * m6 - m0 * m7) / d, (m0 * m4 - m1 * m3) / d);
}

Matrix3 Matrix3::Translation(float tx, float ty) { return Matrix3(1, 0, tx, 0, 1, ty, 0, 0, 1); }

Matrix3 Matrix3::Rotation(float degrees) {
  float a = degrees * DegreesToRadians;
  float c = std::cos(a);
  float s = std::sin(a);
  return Matrix3(c, -s, 0, s, c, 0, 0, 0, 1);
}

Matrix3 Matrix3::Scale(float sx, float sy) { return Matrix3(sx, 0, 0, 0, sy, 0, 0, 0, 1); }

std::ostream& operator<<(std::ostream& os, const Matrix3& m) {
  os << m.m0 << ", " << m.m1 << ", " << m.m2 << "\n";
  os << m.m3 << ", " << m.m4 << ", " << m.m5 << "\n";
  os << m.m6 << ", " << m.m7 << ", " << m.m8 << "\n";
  return os;
}

}  // namespace VorrelEngine
