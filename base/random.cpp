/*
 * Draws numbers from one shared Mersenne Twister, so equal seeds replay equal sequences.
 */
#include "base/random.h"

std::mt19937 g_random(1);
void reset_random() { g_random = std::mt19937(1); }

void seed_random(unsigned seed) { g_random.seed(seed); }
int random_value() { return static_cast<int>(g_random() % 32768u); }
int random_below(int n) { return n > 0 ? random_value() % n : 0; }
