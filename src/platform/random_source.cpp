#include "platform/random_source.h"

#include <QDateTime>

#include <chrono>

namespace nb {

namespace {

quint64 splitmix64(quint64& x)
{
    quint64 z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

quint64 rotl(quint64 x, int k)
{
    return (x << k) | (x >> (64 - k));
}

quint64 clockNoise()
{
    const auto ns = std::chrono::high_resolution_clock::now().time_since_epoch();
    const quint64 nanos = quint64(std::chrono::duration_cast<std::chrono::nanoseconds>(ns).count());
    const quint64 millis = quint64(QDateTime::currentMSecsSinceEpoch());
    return nanos ^ rotl(millis, 32);
}

} // namespace

TimerRandom::TimerRandom()
{
    quint64 seed = clockNoise() ^ quint64(reinterpret_cast<quintptr>(this));
    for (quint64& s : m_state)
        s = splitmix64(seed);
}

void TimerRandom::reseed()
{
    // Mixed into the running state, not replacing it: two reseeds within one clock tick
    // still lead to different sequences because the state has moved on.
    quint64 seed = clockNoise() ^ m_state[0];
    for (quint64& s : m_state)
        s ^= splitmix64(seed);
    if ((m_state[0] | m_state[1] | m_state[2] | m_state[3]) == 0)
        m_state[0] = 0x9E3779B97F4A7C15ULL; // the generator must never be all zero
}

double TimerRandom::next()
{
    // xoshiro256**
    const quint64 result = rotl(m_state[1] * 5, 7) * 9;
    const quint64 t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = rotl(m_state[3], 45);
    return double(result >> 11) * (1.0 / 9007199254740992.0); // 53 bits into [0, 1)
}

} // namespace nb
