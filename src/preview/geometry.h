#pragma once

namespace kelvaro {

/// A point or direction in LDraw's coordinates (-y up, -z the front).
struct Vec3 {
  double x = 0;
  double y = 0;
  double z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(double s, Vec3 a) { return {s * a.x, s * a.y, s * a.z}; }
inline double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

/// A type-1 line's placement: p' = rows * p + offset.
struct Transform {
  double rows[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 offset;

  Vec3 Apply(Vec3 p) const {
    return {rows[0][0] * p.x + rows[0][1] * p.y + rows[0][2] * p.z + offset.x,
            rows[1][0] * p.x + rows[1][1] * p.y + rows[1][2] * p.z + offset.y,
            rows[2][0] * p.x + rows[2][1] * p.y + rows[2][2] * p.z + offset.z};
  }

  /// This placement applied after the inner one (a part placed inside a placed file).
  Transform Then(const Transform& inner) const {
    Transform result;
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) {
        result.rows[r][c] =
            rows[r][0] * inner.rows[0][c] + rows[r][1] * inner.rows[1][c] + rows[r][2] * inner.rows[2][c];
      }
    }
    result.offset = Apply(inner.offset);
    return result;
  }
};

/// Negative where the placement mirrors what it places.
inline double Determinant(const Transform& t) {
  const auto& m = t.rows;
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

}  // namespace kelvaro
