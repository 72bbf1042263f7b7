#pragma once

#include <random>

// The bird-call draw: a number from 0 to 59, from a generator seeded afresh from a
// high-resolution clock on every draw.
class BirdCallDraw {
  public:
    int operator()();

  private:
    std::mt19937 generator_;
};
