#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The hand-series list "HTYPES.": the series whose files are declarer-play problems.
inline constexpr std::size_t HAND_SERIES_MAX = 50;
inline constexpr std::size_t SERIES_CODE_MAX = 5;
inline constexpr std::size_t SERIES_DESCRIPTION_MAX = 49;

struct HandSeries {
    std::string code;         // at most 5 characters
    std::string description;  // at most 49 characters
};

struct HandSeriesList {
    std::vector<HandSeries> entries;  // at most 50
    int last = -1;                    // index of the last entry, -1 when empty
};

// Read at start-up (shell/saved_position.cpp).
extern HandSeriesList g_hand_series;
void reset_hand_series();
