#pragma once

#include <cstdint>
#include <random>

// The one source of scatter for the painted pictures. The engine's output is fixed by the C++
// standard; the ranges are mapped here rather than by std distributions, whose results differ
// between library versions, so every build paints the same bytes.
class SeededRandom {
  public:
    explicit SeededRandom(std::uint32_t seed) : engine(seed) {}

    int below(int count) { return static_cast<int>(engine() % static_cast<std::uint32_t>(count)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool percent(int chance) { return below(100) < chance; }

    template <typename Container> const auto &pick(const Container &choices) {
        return choices[static_cast<std::size_t>(below(static_cast<int>(choices.size())))];
    }

  private:
    std::mt19937 engine;
};
