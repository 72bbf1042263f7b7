/*
 * Each draw depends only on the tick count at the call, since reseeding discards the generator's
 * earlier state.
 */
#include "core/voice/BirdCallDraw.h"

#include <chrono>

int BirdCallDraw::operator()() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    generator_.seed(static_cast<std::mt19937::result_type>(ticks));
    std::uniform_int_distribution<int> range(0, 59);
    return range(generator_);
}
