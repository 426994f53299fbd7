#pragma once

#include <QtGlobal>

namespace nb {

// Random numbers for the pick engine.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Re-seeds from the timer before a draw, mixing it into the running state so that
    // two draws within one timer tick still differ.
    virtual void reseed() = 0;
    // The next value in [0, 1).
    virtual double next() = 0;
};

// The real source: a 64-bit generator whose state takes in the high-resolution clock at
// every reseed().
class TimerRandom final : public RandomSource {
public:
    TimerRandom();
    void reseed() override;
    double next() override;

private:
    quint64 m_state[4];
};

} // namespace nb
