#pragma once

// The program's one source of randomness, seeded from the clock at start-up and fixed in tests.
void seed_random(unsigned seed);
// 0 to 32767, as the classic generator gives.
int random_value();
// 0 to n - 1 (0 when n is not positive).
int random_below(int n);
