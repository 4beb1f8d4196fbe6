// Rotations. The game is 2D, so a rotation is kept as its z angle in degrees; the type
// exists so that rotations read as rotations in game code (Quaternion.Euler(0, 0, a), rotation * v).
#pragma once
#include "engine/math/Vector.h"

namespace engine {

struct Quaternion {
    float z = 0;  // degrees about the z axis
    static Quaternion identity() { return {}; }
    static Quaternion Euler(float, float, float zDeg) { return Quaternion{zDeg}; }
    static Quaternion Euler(Vector3 e) { return Quaternion{e.z}; }
    static Quaternion AngleAxis(float deg, Vector3 axis) { return Quaternion{axis.z >= 0 ? deg : -deg}; }
    Vector3 eulerAngles() const { return {0, 0, Mathf::NormalizeAngle360(z)}; }
    Quaternion operator*(Quaternion o) const { return Quaternion{z + o.z}; }
    Vector3 operator*(Vector3 v) const {
        float r = z * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
        return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
    }
    Quaternion Inverse() const { return Quaternion{-z}; }
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return Quaternion{Mathf::LerpAngle(a.z, b.z, t)}; }
    static float Angle(Quaternion a, Quaternion b) { return Mathf::Abs(Mathf::DeltaAngle(a.z, b.z)); }
    bool operator==(Quaternion o) const { return Mathf::Abs(Mathf::DeltaAngle(z, o.z)) < 1e-3f; }
};

}  // namespace engine
