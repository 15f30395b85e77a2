#pragma once
// Keyframes of shakes and punches: offsets from the rest value at evenly spaced times. The first
// and last offsets are zero, so a vibration starts and ends at rest.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Uses the shared random stream.
std::vector<Vector3> ShakeOffsets(float duration, Vector3 strength, int vibrato, float randomness,
                                  bool fadeOut);
std::vector<Vector3> PunchOffsets(float duration, Vector3 punch, int vibrato, float elasticity);
// The offset at progress t in [0, 1], straight lines between keyframes.
Vector3 SampleOffsets(const std::vector<Vector3>& offsets, float t);

}  // namespace engine
