// flume_units.h -- the conversion factors of an SI run.
//
// Glossary:
//   kFootInMetres   metres in a foot
//   kCfsInCms       cubic metres per second in a cfs, as the classic
//                   program rounded it (0.3048^3 = 0.02831685)
#pragma once

namespace flume {

inline constexpr float kFootInMetres = 0.3048f;
inline constexpr float kCfsInCms = 0.0283f;

}  // namespace flume
