/*
 * Holds the shared layout and card sizes, and restores their defaults.
 */
#include "base/table_geometry.h"

DealWindowLayout g_layout;
CardMetrics g_cards;

void reset_layout() {
    g_layout = DealWindowLayout{};
    g_cards = CardMetrics{};
}
