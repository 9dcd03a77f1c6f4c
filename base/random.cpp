#include "base/random.h"

#include <random>

namespace {
std::mt19937& engine() {
    static std::mt19937 e(1);
    return e;
}
}  // namespace

void seed_random(unsigned seed) { engine().seed(seed); }
int random_value() { return static_cast<int>(engine()() % 32768u); }
int random_below(int n) { return n > 0 ? random_value() % n : 0; }
