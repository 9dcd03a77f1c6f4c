#pragma once
#include <random>

// The program's one source of randomness, seeded from the clock at start-up and fixed in tests.
void seed_random(unsigned seed);
// 0 to 32767, as the classic generator gives.
int random_value();
// 0 to n - 1 (0 when n is not positive).
int random_below(int n);

// The generator behind them; seed 1 until something seeds it.
extern std::mt19937 g_random;
void reset_random();
