#include "picks/pick_engine.h"

#include "draws/distribution.h"
#include "platform/random_source.h"
#include "shell/shared_state.h"

#include <cmath>
#include <exception>

namespace nb {

namespace {

// AppMode goes back to 0 on every way out of the engine, errors included.
struct IdleOnExit {
    SharedState& state;
    ~IdleOnExit() { state.AppMode = Mode::Idle; }
};

// Fills the pool; a result other than Picked ends the run.
PickResult buildPool(SharedState& state, int& poolCount)
{
    const int source = state.PickSource;
    if (source == Source::FullRange) {
        // The whole table is filled; PickHighNum limits what is drawn from it.
        for (int i = 1; i <= Limits::HighestNumber; ++i)
            state.PickPool.at(0, i) = static_cast<qint16>(i);
        poolCount = state.PickHighNum;
        return PickResult::Picked;
    }
    if (source < Source::TopThird || source > Source::BottomThird)
        return PickResult::Picked; // no pool: every draw is rejected

    if (state.RecCount <= 0)
        return PickResult::NoRecords;
    state.AppMode = Mode::RankByCount;
    sortCounts(state);

    const RankRange ranks = thirdRanks(source, state.PickHighNum);
    for (int p = ranks.first; p <= ranks.last; ++p) {
        ++poolCount;
        state.PickPool.at(0, poolCount) = state.SortedCounts.at(0, p);
        if (state.SortedCounts.at(1, p) == 0)
            return PickResult::ThirdNotDrawn;
    }
    return PickResult::Picked;
}

// One candidate: a fresh timer seed, then a value in [0, 1) scaled onto the pool in
// single precision.
int drawCandidate(SharedState& state, RandomSource& random, int poolCount)
{
    random.reseed();
    float r = static_cast<float>(random.next());
    if (!(r < 1.0f)) // a double just below 1 can round up to 1 as a float
        r = std::nextafter(1.0f, 0.0f);
    if (!(r >= 0.0f))
        r = 0.0f;
    int v = static_cast<int>(std::floor(static_cast<float>(poolCount) * r + 1.0f));
    if (poolCount >= 1 && v > poolCount)
        v = poolCount;
    return state.PickPool.at(0, v);
}

// Returns false when the run gave up after MaxRejectedDraws repeats.
bool drawSets(SharedState& state, RandomSource& random, int poolCount)
{
    const int positions = state.PickNumChoices - 1;
    int rejected = 0;
    for (int j = 1; j <= state.PickNumLines; ++j) {
        for (int k = 1; k <= positions;) {
            const int c = drawCandidate(state, random, poolCount);
            // Slot k still holds 0, so an empty pool's 0 is rejected as well.
            bool repeat = false;
            for (int l = 1; l <= k && !repeat; ++l)
                repeat = state.PickSets.at(l, j) == c;
            if (repeat) {
                ++rejected;
            } else {
                state.PickSets.at(k, j) = static_cast<qint16>(c);
                ++k;
            }
            if (rejected >= MaxRejectedDraws)
                return false;
        }
    }
    return true;
}

void sortSets(SharedState& state)
{
    const int positions = state.PickNumChoices - 1;
    for (int j = 1; j <= state.PickNumLines; ++j) {
        for (int pass = 1; pass <= positions; ++pass) {
            for (int l = 1; l <= positions - 1; ++l) {
                qint16& a = state.PickSets.at(l, j);
                qint16& b = state.PickSets.at(l + 1, j);
                if (a >= b)
                    std::swap(a, b);
            }
        }
    }
}

} // namespace

PickResult pickNumbers(SharedState& state, RandomSource& random)
{
    IdleOnExit idle{state};
    try {
        state.PickPool.create(1, Limits::HighestNumber);
        int poolCount = 0;
        if (const PickResult pool = buildPool(state, poolCount); pool != PickResult::Picked)
            return pool;
        if (!drawSets(state, random, poolCount))
            return PickResult::GaveUp; // the sets stay as drawn, unsorted
        sortSets(state);
        return PickResult::Picked;
    } catch (const std::exception&) {
        return PickResult::Failed;
    }
}

} // namespace nb
