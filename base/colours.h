/*
 * Named constants in red, green, blue order, inline so that many sources can include them without
 * clashing definitions.
 */
#pragma once
#include "platform/geometry.h"

// The plain colours the painters share.
inline constexpr platform::Color BLACK{0, 0, 0};
inline constexpr platform::Color WHITE{255, 255, 255};
inline constexpr platform::Color RED{255, 0, 0};
inline constexpr platform::Color GREY{128, 128, 128};
inline constexpr platform::Color LIGHT_GREY{192, 192, 192};
