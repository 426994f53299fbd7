#include "wheels/wheel_search.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <limits>
#include <memory>

namespace nb {

namespace {

// splitmix64: small, fast and the same on every platform (the standard distributions are not).
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in 0..n-1.
    int below(int n) { return int((unsigned __int128)next() * unsigned(n) >> 64); }

private:
    std::uint64_t m_state;
};

// Colex ranks of the m-subsets of 0..v-1: rank = sum of C(e_i, i + 1) over the sorted e_i.
class SubsetRank {
public:
    SubsetRank(int v, int m) : m_v(v), m_m(m), m_c(std::size_t((v + 1) * (m + 2)), 0)
    {
        for (int n = 0; n <= v; ++n)
            for (int r = 0; r <= m + 1; ++r)
                m_c[std::size_t(n * (m + 2) + r)] = binomial(n, r);
    }
    std::uint64_t c(int n, int r) const { return m_c[std::size_t(n * (m_m + 2) + r)]; }
    std::uint32_t count() const { return std::uint32_t(c(m_v, m_m)); }
    std::uint32_t rank(const int* sorted) const
    {
        std::uint64_t r = 0;
        for (int i = 0; i < m_m; ++i)
            r += c(sorted[i], i + 1);
        return std::uint32_t(r);
    }
    void unrank(std::uint32_t rank, int* out) const
    {
        std::uint64_t r = rank;
        int e = m_v - 1;
        for (int i = m_m; i >= 1; --i) {
            while (c(e, i) > r)
                --e;
            out[i - 1] = e;
            r -= c(e, i);
            --e;
        }
    }

private:
    int m_v;
    int m_m;
    std::vector<std::uint64_t> m_c;
};

// Calls f(chosen) for every r-subset of items[0..n) (ascending when items are).
template<typename F>
void forEachSubset(const int* items, int n, int r, F&& f)
{
    int index[24] = {};
    int chosen[24] = {};
    if (r > n || r < 0)
        return;
    if (r == 0) {
        f(chosen);
        return;
    }
    for (int i = 0; i < r; ++i)
        index[i] = i;
    for (;;) {
        for (int i = 0; i < r; ++i)
            chosen[i] = items[index[i]];
        f(static_cast<const int*>(chosen));
        int i = r - 1;
        while (i >= 0 && index[i] == n - r + i)
            --i;
        if (i < 0)
            return;
        ++index[i];
        for (int j = i + 1; j < r; ++j)
            index[j] = index[j - 1] + 1;
    }
}

// The union of sorted a[0..na) and b[0..nb) and one more number, sorted, into out.
inline void mergeInto(const int* a, int na, const int* b, int nb, int extra, int* out)
{
    int i = 0, j = 0, o = 0;
    bool extraDone = false;
    while (i < na || j < nb || !extraDone) {
        int next = std::numeric_limits<int>::max();
        int from = 0;
        if (i < na && a[i] < next)
            next = a[i], from = 1;
        if (j < nb && b[j] < next)
            next = b[j], from = 2;
        if (!extraDone && extra < next)
            next = extra, from = 3;
        out[o++] = next;
        if (from == 1)
            ++i;
        else if (from == 2)
            ++j;
        else
            extraDone = true;
    }
}

// A cyclic permutation of 0..v-1: `cycles` cycles of equal length, then `fixed` fixed points.
struct Group {
    int order = 1;
    std::vector<std::vector<int>> power; // power[j][x] = g^j(x)
};

Group cyclicGroup(int v, int cycles, int fixed)
{
    Group g;
    const int length = (v - fixed) / cycles;
    g.order = length;
    g.power.assign(std::size_t(length), std::vector<int>(std::size_t(v)));
    for (int j = 0; j < length; ++j)
        for (int x = 0; x < v; ++x)
            g.power[std::size_t(j)][std::size_t(x)] =
                x >= cycles * length ? x : (x / length) * length + (x % length + j) % length;
    return g;
}

// Ends the whole search: the clock, the step budget and the stop flag.
struct Limits {
    std::chrono::steady_clock::time_point start;
    double seconds = 0;
    std::uint64_t maxSteps = 0;
    const std::atomic<bool>* stop = nullptr;
    std::uint64_t steps = 0;
    double phaseSeconds = 0;      // an earlier end for a first phase, 0: none
    std::uint64_t phaseSteps = 0; // likewise
    bool over = false;
    bool stopped = false;

    double elapsed() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double fraction() const
    {
        if (maxSteps > 0 && seconds <= 0)
            return std::min(1.0, double(steps) / double(maxSteps));
        const double byTime = seconds > 0 ? elapsed() / seconds : 0;
        const double bySteps = maxSteps > 0 ? double(steps) / double(maxSteps) : 0;
        return std::min(1.0, std::max(byTime, bySteps));
    }
    bool check()
    {
        if (stop && stop->load(std::memory_order_relaxed))
            over = stopped = true;
        if ((maxSteps > 0 && steps >= maxSteps) || (phaseSteps > 0 && steps >= phaseSteps))
            over = true;
        if ((seconds > 0 || phaseSeconds > 0) && !over) {
            const double now = elapsed();
            over = (seconds > 0 && now >= seconds) || (phaseSeconds > 0 && now >= phaseSeconds);
        }
        return over;
    }
};

// The orbits of the subsets that `ranks` ranks under the group: rank -> orbit id, each
// orbit's first rank and its size.
struct Orbits {
    std::vector<std::uint32_t> of;
    std::vector<std::uint32_t> first;
    std::vector<int> size;
};

Orbits orbitsOf(const SubsetRank& ranks, int size, const Group& group)
{
    constexpr std::uint32_t None = std::numeric_limits<std::uint32_t>::max();
    Orbits o;
    const std::uint32_t count = ranks.count();
    o.of.assign(count, None);
    int set[24];
    int image[24];
    for (std::uint32_t r = 0; r < count; ++r) {
        if (o.of[r] != None)
            continue;
        const std::uint32_t id = std::uint32_t(o.first.size());
        o.first.push_back(r);
        o.size.push_back(0);
        ranks.unrank(r, set);
        for (int j = 0; j < group.order; ++j) {
            for (int i = 0; i < size; ++i)
                image[i] = group.power[std::size_t(j)][std::size_t(set[i])];
            std::sort(image, image + size);
            const std::uint32_t ir = ranks.rank(image);
            if (o.of[ir] == None) {
                o.of[ir] = id;
                ++o.size.back();
            }
        }
    }
    return o;
}

// One search: a design whose tickets are the orbits of `reps` under the group (the plain
// search has the group of one element). The m-sets fall into orbits too ("classes"): an
// orbit of m-sets is covered by the orbits of tickets when any one of its m-sets is covered
// by one of the representatives themselves, so the whole cost lives on the representatives.
class Engine {
public:
    Engine(const DesignShape& shape, const SubsetRank& ranks, Group group, std::uint64_t seed)
        : m_v(shape.v), m_k(shape.k), m_t(shape.t), m_m(shape.m), m_ranks(ranks), m_group(std::move(group)),
          m_random(seed), m_planes(std::bit_width(unsigned(shape.m)))
    {
        const std::uint32_t count = ranks.count();
        if (m_group.order > 1) {
            Orbits orbits = orbitsOf(ranks, m_m, m_group);
            m_class = std::move(orbits.of);
            m_classRep = std::move(orbits.first);
            m_classWeight = std::move(orbits.size);
        }
        const std::size_t classes = m_group.order > 1 ? m_classRep.size() : count;
        m_cover.assign(classes, 0);
        m_weight.resize(classes);
        for (std::uint32_t c = 0; c < classes; ++c)
            m_weight[c] = weight(c);
        m_where.resize(classes);
        m_uncovered.resize(classes);
        for (std::uint32_t c = 0; c < classes; ++c) {
            m_uncovered[c] = c;
            m_where[c] = c;
            m_uncoveredWeight += weight(c);
        }
    }

    int order() const { return m_group.order; }
    int reps() const { return int(m_reps.size()) / m_k; }
    bool complete() const { return m_uncovered.empty(); }
    bool started() const { return m_started; }

    // Starts from the given design (plain search only); false when it is not complete.
    bool startFrom(const std::vector<Ticket>& design)
    {
        for (const Ticket& ticket : design) {
            int rep[24];
            for (int i = 0; i < m_k; ++i)
                rep[i] = ticket[std::size_t(i)] - 1;
            addRep(rep);
        }
        m_started = true;
        if (complete())
            return true;
        while (reps() > 0)
            removeRep(reps() - 1);
        m_started = false;
        return false;
    }

    // A greedy complete design: a random uncovered m-set's class, a ticket through it filled
    // with the numbers that close most uncovered sets, until every class is covered; then
    // tickets that became redundant are dropped.
    void startGreedy()
    {
        m_started = true;
        int set[24];
        int rep[24];
        int best[24];
        while (!m_uncovered.empty()) {
            // Of a few tickets so built the one that covers most (coverings only: for lotto
            // designs counting what a ticket covers costs too much).
            int bestGain = -1;
            for (int attempt = 0; attempt < (m_m == m_t ? GreedyTries : 1); ++attempt) {
                buildGreedyTicket(set, rep);
                int gain = 0;
                if (m_m == m_t)
                    forEachCovered(rep, [&](std::uint32_t rank) { gain += m_cover[classOf(rank)] == 0; });
                if (gain > bestGain) {
                    bestGain = gain;
                    std::copy(rep, rep + m_k, best);
                }
            }
            addRep(best);
        }
        std::vector<int> order(static_cast<std::size_t>(reps()));
        for (int i = 0; i < reps(); ++i)
            order[std::size_t(i)] = i;
        for (int i = reps() - 1; i > 0; --i)
            std::swap(order[std::size_t(i)], order[std::size_t(m_random.below(i + 1))]);
        // Drop redundant tickets, last positions first so the indices stay valid.
        std::sort(order.begin(), order.end(), std::greater<>());
        for (int i : order) {
            std::vector<int> kept(m_reps.begin() + i * m_k, m_reps.begin() + (i + 1) * m_k);
            removeRep(i);
            if (!complete())
                addRep(kept.data());
        }
    }

    // A random uncovered m-set's class, t of its numbers, then the numbers that close most
    // uncovered sets, into rep (sorted).
    void buildGreedyTicket(int* set, int* rep)
    {
        const std::uint32_t c = m_uncovered[std::size_t(m_random.below(int(m_uncovered.size())))];
        m_ranks.unrank(classRep(c), set);
        for (int i = m_m - 1; i > 0; --i)
            std::swap(set[i], set[m_random.below(i + 1)]);
        int size = m_t;
        std::copy(set, set + m_t, rep);
        std::sort(rep, rep + size);
        while (size < m_k) {
            int bestNumber = -1;
            int bestScore = -1;
            int ties = 0;
            for (int y = 0; y < m_v; ++y) {
                if (std::find(rep, rep + size, y) != rep + size)
                    continue;
                const int score = m_m == m_t ? closedBy(rep, size, y) : 0;
                if (score > bestScore) {
                    bestScore = score, bestNumber = y, ties = 1;
                } else if (score == bestScore && m_random.below(++ties) == 0) {
                    bestNumber = y;
                }
            }
            rep[size++] = bestNumber;
            std::sort(rep, rep + size);
        }
    }

    // Drops the representative whose loss uncovers least, to search one size lower.
    void dropOne()
    {
        int best = -1;
        std::int64_t bestLoss = std::numeric_limits<std::int64_t>::max();
        int ties = 0;
        for (int i = 0; i < reps(); ++i) {
            const std::int64_t loss = lossWithout(i);
            if (loss < bestLoss) {
                bestLoss = loss, best = i, ties = 1;
            } else if (loss == bestLoss && m_random.below(++ties) == 0) {
                best = i;
            }
        }
        if (best >= 0)
            removeRep(best);
    }

    // Searches for up to `budget` steps; true when the design became complete.
    bool improve(std::uint64_t budget, Limits& limits)
    {
        for (std::uint64_t s = 0; s < budget; ++s) {
            if (m_uncovered.empty())
                return true;
            if ((limits.steps & 0xFF) == 0 && limits.check())
                return false;
            ++limits.steps;
            step();
        }
        return m_uncovered.empty();
    }

    // The design as tickets on 1..v, without repeats, sorted.
    std::vector<Ticket> design() const
    {
        std::vector<Ticket> out;
        out.reserve(std::size_t(reps() * m_group.order));
        for (int i = 0; i < reps(); ++i) {
            for (int j = 0; j < m_group.order; ++j) {
                Ticket ticket(static_cast<std::size_t>(m_k));
                for (int e = 0; e < m_k; ++e) {
                    const int x = m_reps[std::size_t(i * m_k + e)];
                    ticket[std::size_t(e)] = (m_group.order > 1 ? m_group.power[std::size_t(j)][std::size_t(x)] : x) + 1;
                }
                std::sort(ticket.begin(), ticket.end());
                out.push_back(std::move(ticket));
            }
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

private:
    std::uint32_t classOf(std::uint32_t rank) const { return m_group.order > 1 ? m_class[rank] : rank; }
    std::uint32_t classRep(std::uint32_t c) const { return m_group.order > 1 ? m_classRep[c] : c; }
    int weight(std::uint32_t c) const { return m_group.order > 1 ? m_classWeight[c] : 1; }

    void cover(std::uint32_t c)
    {
        if (m_cover[c]++ == 0) {
            const std::uint32_t at = m_where[c];
            const std::uint32_t last = m_uncovered.back();
            m_uncovered[at] = last;
            m_where[last] = at;
            m_uncovered.pop_back();
            m_uncoveredWeight -= weight(c);
        }
    }
    void uncover(std::uint32_t c)
    {
        if (--m_cover[c] == 0) {
            m_where[c] = std::uint32_t(m_uncovered.size());
            m_uncovered.push_back(c);
            m_uncoveredWeight += weight(c);
        }
    }

    // Every m-set that the sorted ticket `rep` meets in t or more numbers.
    template<typename F>
    void forEachCovered(const int* rep, F&& f) const
    {
        int outside[128];
        int n = 0;
        for (int x = 0, i = 0; x < m_v; ++x) {
            if (i < m_k && rep[i] == x)
                ++i;
            else
                outside[n++] = x;
        }
        int set[24];
        for (int inside = m_t; inside <= std::min(m_k, m_m); ++inside) {
            forEachSubset(rep, m_k, inside, [&](const int* a) {
                forEachSubset(outside, n, m_m - inside, [&](const int* b) {
                    std::merge(a, a + inside, b, b + (m_m - inside), set);
                    f(m_ranks.rank(set));
                });
            });
        }
    }

    // The m-sets that the sorted ticket `rep` stops meeting in t when x leaves it for y
    // (lose) and those it starts meeting (gain): A + x + B and A + y + B, A a (t-1)-subset
    // of the ticket without x, B an (m-t)-subset of the numbers outside the ticket and y.
    template<typename Lose, typename Gain>
    void forEachCrossing(const int* rep, int x, int y, Lose&& lose, Gain&& gain) const
    {
        int rest[24];
        int nr = 0;
        for (int i = 0; i < m_k; ++i)
            if (rep[i] != x)
                rest[nr++] = rep[i];
        int outside[128];
        int no = 0;
        if (m_m > m_t) {
            for (int z = 0, i = 0; z < m_v; ++z) {
                while (i < m_k && rep[i] < z)
                    ++i;
                if ((i < m_k && rep[i] == z) || z == y)
                    continue;
                outside[no++] = z;
            }
        }
        int set[24];
        forEachSubset(rest, nr, m_t - 1, [&](const int* a) {
            forEachSubset(outside, no, m_m - m_t, [&](const int* b) {
                mergeInto(a, m_t - 1, b, m_m - m_t, x, set);
                lose(classOf(m_ranks.rank(set)));
                mergeInto(a, m_t - 1, b, m_m - m_t, y, set);
                gain(classOf(m_ranks.rank(set)));
            });
        });
    }

    // The uncovered sets closed by adding y to the partial ticket (m == t): y with each
    // (t-1)-subset of it.
    int closedBy(const int* rep, int size, int y) const
    {
        int score = 0;
        int set[24];
        forEachSubset(rep, size, m_t - 1, [&](const int* a) {
            mergeInto(a, m_t - 1, a, 0, y, set);
            if (m_cover[classOf(m_ranks.rank(set))] == 0)
                ++score;
        });
        return score;
    }

    void setHolds(int x, int i, bool on)
    {
        std::uint64_t& word = m_holds[std::size_t(x * m_words + i / 64)];
        const std::uint64_t bit = std::uint64_t(1) << (i % 64);
        word = on ? word | bit : word & ~bit;
    }

    void addRep(const int* sortedRep)
    {
        const int i = reps();
        if (i >= m_words * 64) {
            // Room for twice as many representatives in the incidence rows.
            const int words = std::max(1, m_words * 2);
            std::vector<std::uint64_t> grown(std::size_t(m_v * words), 0);
            for (int x = 0; x < m_v; ++x)
                std::copy_n(m_holds.begin() + x * m_words, m_words, grown.begin() + x * words);
            m_holds = std::move(grown);
            m_words = words;
        }
        for (int e = 0; e < m_k; ++e) {
            m_reps.push_back(sortedRep[e]);
            setHolds(sortedRep[e], i, true);
        }
        forEachCovered(sortedRep, [&](std::uint32_t rank) { cover(classOf(rank)); });
    }

    void removeRep(int i)
    {
        forEachCovered(&m_reps[std::size_t(i * m_k)], [&](std::uint32_t rank) { uncover(classOf(rank)); });
        const int last = reps() - 1;
        for (int e = 0; e < m_k; ++e)
            setHolds(m_reps[std::size_t(i * m_k + e)], i, false);
        if (i != last) {
            for (int e = 0; e < m_k; ++e) {
                const int x = m_reps[std::size_t(last * m_k + e)];
                setHolds(x, last, false);
                setHolds(x, i, true);
            }
            std::copy(m_reps.begin() + last * m_k, m_reps.begin() + (last + 1) * m_k, m_reps.begin() + i * m_k);
        }
        m_reps.resize(std::size_t(last * m_k));
    }

    std::int64_t lossWithout(int i)
    {
        const std::int64_t before = m_uncoveredWeight;
        const int* rep = &m_reps[std::size_t(i * m_k)];
        forEachCovered(rep, [&](std::uint32_t rank) { uncover(classOf(rank)); });
        const std::int64_t loss = m_uncoveredWeight - before;
        forEachCovered(rep, [&](std::uint32_t rank) { cover(classOf(rank)); });
        return loss;
    }

    void moveNumber(int i, int x, int y)
    {
        int* rep = &m_reps[std::size_t(i * m_k)];
        forEachCrossing(rep, x, y, [&](std::uint32_t c) { uncover(c); }, [&](std::uint32_t c) { cover(c); });
        int* at = std::find(rep, rep + m_k, x);
        *at = y;
        std::sort(rep, rep + m_k);
        setHolds(x, i, false);
        setHolds(y, i, true);
    }

    // How many numbers of `set` (m of them) each representative holds, bit-sliced: plane p
    // of word w holds bit p of the counts of representatives 64w..64w+63.
    void countMeets(const int* set)
    {
        const int planes = m_planes;
        m_counts.assign(std::size_t(m_words * planes), 0);
        for (int e = 0; e < m_m; ++e) {
            const std::uint64_t* row = &m_holds[std::size_t(set[e] * m_words)];
            for (int w = 0; w < m_words; ++w) {
                std::uint64_t carry = row[w];
                std::uint64_t* plane = &m_counts[std::size_t(w * planes)];
                for (int p = 0; p < planes && carry; ++p) {
                    const std::uint64_t next = plane[p] & carry;
                    plane[p] ^= carry;
                    carry = next;
                }
            }
        }
    }
    std::uint64_t atLevel(int level, int w) const
    {
        const std::uint64_t* plane = &m_counts[std::size_t(w * m_planes)];
        std::uint64_t eq = ~std::uint64_t(0);
        for (int p = 0; p < m_planes; ++p)
            eq &= (level >> p) & 1 ? plane[p] : ~plane[p];
        const int valid = reps() - w * 64;
        if (valid < 64)
            eq &= valid <= 0 ? 0 : (std::uint64_t(1) << valid) - 1;
        return eq;
    }
    bool anyAtLevel(int level) const
    {
        for (int w = 0; w < m_words; ++w)
            if (atLevel(level, w))
                return true;
        return false;
    }
    std::uint64_t countAtLevel(int level) const
    {
        std::uint64_t n = 0;
        for (int w = 0; w < m_words; ++w)
            n += std::uint64_t(std::popcount(atLevel(level, w)));
        return n;
    }
    int nthAtLevel(int level, int n) const
    {
        for (int w = 0; w < m_words; ++w) {
            std::uint64_t bits = atLevel(level, w);
            const int here = std::popcount(bits);
            if (n >= here) {
                n -= here;
                continue;
            }
            while (n-- > 0)
                bits &= bits - 1;
            return w * 64 + std::countr_zero(bits);
        }
        return -1;
    }

    void step()
    {
        // An uncovered class and one of its m-sets; the tickets nearest to it are weighed.
        const std::uint32_t c = m_uncovered[std::size_t(m_random.below(int(m_uncovered.size())))];
        int set[24];
        m_ranks.unrank(classRep(c), set);
        if (m_group.order > 1) {
            groupStep(c, set);
            return;
        }
        countMeets(set);
        // The most numbers any ticket shares with the set (fewer than t: it is uncovered).
        int level = m_t - 1;
        while (level > 0 && !anyAtLevel(level))
            --level;
        plainStep(c, set, level);
    }

    // The uncovered weight that moving x to y on the representative adds (negative: removes),
    // classes shared by several changed m-sets counted once.
    std::int64_t weightedDelta(const int* rep, int x, int y)
    {
        m_changes.clear();
        forEachCrossing(rep, x, y, [&](std::uint32_t lost) { m_changes.push_back({lost, -1}); },
                        [&](std::uint32_t gained) { m_changes.push_back({gained, 1}); });
        std::sort(m_changes.begin(), m_changes.end());
        std::int64_t delta = 0;
        for (std::size_t i = 0; i < m_changes.size();) {
            const std::uint32_t c = m_changes[i].first;
            int net = 0;
            for (; i < m_changes.size() && m_changes[i].first == c; ++i)
                net += m_changes[i].second;
            const bool was = m_cover[c] == 0;
            const bool now = m_cover[c] + net == 0;
            delta += (std::int64_t(now) - std::int64_t(was)) * m_weight[c];
        }
        return delta;
    }

    // The plain step's rule (below) for a search with a group: the (representative, image of the
    // set) pairs that meet in most numbers, a sample of them, every number that could leave.
    void groupStep(std::uint32_t target, const int* set)
    {
        constexpr int MaxCandidates = 8;
        int candRep[MaxCandidates];
        int candImage[MaxCandidates];
        int found = 0;
        int seen = 0;
        int bestLevel = -1;
        int image[24];
        for (int j = 0; j < m_group.order; ++j) {
            for (int e = 0; e < m_m; ++e)
                image[e] = m_group.power[std::size_t(j)][std::size_t(set[e])];
            countMeets(image);
            int level = m_t - 1;
            for (; level > bestLevel; --level)
                if (anyAtLevel(level))
                    break;
            if (level < bestLevel || level < 0)
                continue;
            if (level > bestLevel) {
                bestLevel = level;
                found = seen = 0;
            }
            for (int w = 0; w < m_words; ++w) {
                for (std::uint64_t bits = atLevel(level, w); bits; bits &= bits - 1) {
                    const int i = w * 64 + std::countr_zero(bits);
                    ++seen;
                    int slot = found < MaxCandidates ? found++ : m_random.below(seen);
                    if (slot < MaxCandidates)
                        candRep[slot] = i, candImage[slot] = j;
                }
            }
        }
        std::int64_t bestDelta = std::numeric_limits<std::int64_t>::max();
        int bestRep = -1, bestX = 0, bestY = 0, ties = 0;
        for (int c = 0; c < found; ++c) {
            for (int e = 0; e < m_m; ++e)
                image[e] = m_group.power[std::size_t(candImage[c])][std::size_t(set[e])];
            const int* rep = &m_reps[std::size_t(candRep[c] * m_k)];
            int in[24];
            int ni = 0;
            for (int e = 0; e < m_m; ++e)
                if (std::find(rep, rep + m_k, image[e]) == rep + m_k)
                    in[ni++] = image[e];
            if (ni == 0)
                continue;
            const int y = in[m_random.below(ni)];
            for (int e = 0; e < m_k; ++e) {
                const int x = rep[e];
                if (std::find(image, image + m_m, x) != image + m_m)
                    continue;
                const std::int64_t delta = weightedDelta(rep, x, y);
                if (delta < bestDelta) {
                    bestDelta = delta, bestRep = candRep[c], bestX = x, bestY = y, ties = 1;
                } else if (delta == bestDelta && m_random.below(++ties) == 0) {
                    bestRep = candRep[c], bestX = x, bestY = y;
                }
            }
        }
        if (bestRep < 0)
            return;
        if (bestDelta <= 0 || m_random.below(NoiseOneIn) == 0)
            moveNumber(bestRep, bestX, bestY);
        else
            m_weight[target] += weight(target);
    }

    // The plain search weighs its moves: of the tickets nearest to the uncovered set (a
    // sample of them when there are many), each number that could leave for one of the set's
    // missing numbers; the move that uncovers least against what it covers is made, and when
    // even that one loses, the set weighs more instead (but for one time in NoiseOneIn). The
    // counts of countMeets() are those of `set`.
    void plainStep(std::uint32_t target, const int* set, int level)
    {
        constexpr int MaxCandidates = 8;
        int candidates[MaxCandidates];
        int found = 0;
        int seen = 0;
        for (int w = 0; w < m_words; ++w) {
            for (std::uint64_t bits = atLevel(level, w); bits; bits &= bits - 1) {
                const int i = w * 64 + std::countr_zero(bits);
                ++seen;
                if (found < MaxCandidates)
                    candidates[found++] = i;
                else if (const int slot = m_random.below(seen); slot < MaxCandidates)
                    candidates[slot] = i;
            }
        }
        int bestDelta = std::numeric_limits<int>::max();
        int bestRep = -1, bestX = 0, bestY = 0, ties = 0;
        for (int c = 0; c < found; ++c) {
            const int* rep = &m_reps[std::size_t(candidates[c] * m_k)];
            int in[24];
            int ni = 0;
            for (int e = 0; e < m_m; ++e)
                if (std::find(rep, rep + m_k, set[e]) == rep + m_k)
                    in[ni++] = set[e];
            if (ni == 0)
                continue;
            const int y = in[m_random.below(ni)];
            for (int e = 0; e < m_k; ++e) {
                const int x = rep[e];
                if (std::find(set, set + m_m, x) != set + m_m)
                    continue;
                int delta = 0;
                forEachCrossing(rep, x, y, [&](std::uint32_t lost) { delta += m_cover[lost] == 1 ? m_weight[lost] : 0; },
                                [&](std::uint32_t gained) { delta -= m_cover[gained] == 0 ? m_weight[gained] : 0; });
                if (delta < bestDelta) {
                    bestDelta = delta, bestRep = candidates[c], bestX = x, bestY = y, ties = 1;
                } else if (delta == bestDelta && m_random.below(++ties) == 0) {
                    bestRep = candidates[c], bestX = x, bestY = y;
                }
            }
        }
        if (bestRep < 0)
            return;
        if (bestDelta <= 0 || m_random.below(NoiseOneIn) == 0)
            moveNumber(bestRep, bestX, bestY);
        else
            ++m_weight[target];
    }

    // A move that uncovers more weight than it covers is still made once in NoiseOneIn;
    // otherwise the uncovered set weighs one more, so the search leaves the local minimum.
    static constexpr int NoiseOneIn = 50;
    static constexpr int GreedyTries = 8; // candidate tickets per greedy choice

    int m_v, m_k, m_t, m_m;
    const SubsetRank& m_ranks;
    Group m_group;
    Random m_random;
    bool m_started = false;

    std::vector<std::uint32_t> m_class;     // m-set rank -> class (with a group)
    std::vector<std::uint32_t> m_classRep;  // class -> rank of one of its m-sets
    std::vector<int> m_classWeight;         // class -> its m-sets
    std::vector<int> m_cover;               // class -> (representative, m-set) pairs covering it
    std::vector<int> m_weight;              // class -> weight of leaving it uncovered
    std::vector<std::pair<std::uint32_t, int>> m_changes; // scratch of weightedDelta()
    std::vector<std::uint32_t> m_uncovered; // the classes no representative covers
    std::vector<std::uint32_t> m_where;     // class -> its place in m_uncovered
    std::int64_t m_uncoveredWeight = 0;     // uncovered m-sets of the whole design
    std::vector<int> m_reps;                // k numbers (0-based, ascending) per representative
    int m_words = 0;                        // 64-bit words per row of m_holds
    std::vector<std::uint64_t> m_holds;     // number x, word w: bit i set when representative i holds x
    int m_planes = 1;                       // bits of a count of 0..m
    std::vector<std::uint64_t> m_counts;    // scratch of countMeets()
};

constexpr std::uint64_t MaxGroupTargets = 1'500'000;
constexpr std::uint64_t MaxExactSets = 400'000; // k-sets enumerated for an exact cover
constexpr std::uint64_t ExactNodes = 200'000;   // nodes of one exact-cover search

bool isPrime(int n)
{
    if (n < 2)
        return false;
    for (int d = 2; d * d <= n; ++d)
        if (n % d == 0)
            return false;
    return true;
}

// On `cycles` copies of Z_p (p prime) and `fixed` fixed numbers: the maps x -> a x + b with
// a in the subgroup of order d of the units mod p.
Group affineGroup(int v, int cycles, int fixed, int d)
{
    const int p = (v - fixed) / cycles;
    int root = 2;
    for (; root < p; ++root) {
        int order = 1;
        for (int x = root; x != 1; x = x * root % p)
            ++order;
        if (order == p - 1)
            break;
    }
    int step = 1;
    for (int i = 0; i < (p - 1) / d; ++i)
        step = step * root % p;
    Group g;
    g.order = p * d;
    for (int i = 0, a = 1; i < d; ++i, a = a * step % p) {
        for (int b = 0; b < p; ++b) {
            std::vector<int> map(static_cast<std::size_t>(v));
            for (int x = 0; x < v; ++x)
                map[std::size_t(x)] = x >= cycles * p ? x : (x / p) * p + (a * (x % p) + b) % p;
            g.power.push_back(std::move(map));
        }
    }
    return g;
}

// The groups tried beside the plain search: cyclic ones whose orbits are at least 3 long
// and, where the cycles are of prime length p, the affine maps x -> a x + b of orders 2p,
// 3p and 4p.
std::vector<Group> groupsFor(const DesignShape& s)
{
    std::vector<Group> out;
    if (binomial(s.v, s.m) > MaxGroupTargets)
        return out;
    for (int cycles = 1; cycles <= 3; ++cycles) {
        for (int fixed = 0; fixed <= 1; ++fixed) {
            const int length = (s.v - fixed) / cycles;
            if ((s.v - fixed) % cycles != 0 || length < 3)
                continue;
            out.push_back(cyclicGroup(s.v, cycles, fixed));
            if (!isPrime(length) || length < 5)
                continue;
            for (int d = 2; d <= 4; ++d)
                if ((length - 1) % d == 0)
                    out.push_back(affineGroup(s.v, cycles, fixed, d));
        }
    }
    return out;
}


// A Steiner system (every t-set on exactly one ticket) that the group maps onto itself, by
// exact cover of the t-set orbits with k-set orbits (Knuth's algorithm X, fewest choices
// first). Only for groups whose t-set orbits are all whole; gives up after `budget` nodes.
class ExactCover {
public:
    ExactCover(const DesignShape& s, const Group& group, std::uint64_t seed)
        : m_s(s), m_group(group), m_random(seed)
    {
    }

    std::vector<Ticket> solve(std::uint64_t budget, Limits& limits)
    {
        const SubsetRank tRanks(m_s.v, m_s.t);
        const Orbits tOrbits = orbitsOf(tRanks, m_s.t, m_group);
        for (int size : tOrbits.size)
            if (size != m_group.order)
                return {};
        const int items = int(tOrbits.first.size());
        const int perTicket = int(binomial(m_s.k, m_s.t));
        if (items % perTicket != 0)
            return {};
        m_need = items / perTicket;

        // The k-set orbits of full length whose t-subsets fall in distinct orbits, each by
        // its least member.
        const SubsetRank kRanks(m_s.v, m_s.k);
        const std::vector<Ticket> all = fullDesign(m_s.v, m_s.k);
        m_itemOptions.assign(std::size_t(items), {});
        for (const Ticket& ticket : all) {
            int set[24];
            for (int i = 0; i < m_s.k; ++i)
                set[i] = ticket[std::size_t(i)] - 1;
            const std::uint32_t own = kRanks.rank(set);
            bool least = true;
            for (int j = 1; j < m_group.order && least; ++j) {
                int image[24];
                for (int i = 0; i < m_s.k; ++i)
                    image[i] = m_group.power[std::size_t(j)][std::size_t(set[i])];
                std::sort(image, image + m_s.k);
                least = kRanks.rank(image) > own;
            }
            if (!least)
                continue;
            std::vector<int> hits;
            bool distinct = true;
            forEachSubset(set, m_s.k, m_s.t, [&](const int* sub) {
                const int item = int(tOrbits.of[tRanks.rank(sub)]);
                distinct = distinct && std::find(hits.begin(), hits.end(), item) == hits.end();
                hits.push_back(item);
            });
            if (!distinct)
                continue;
            const int option = int(m_options.size());
            m_options.push_back(std::move(hits));
            m_reps.push_back(std::vector<int>(set, set + m_s.k));
            for (int item : m_options.back())
                m_itemOptions[std::size_t(item)].push_back(option);
        }
        for (auto& list : m_itemOptions)
            for (int i = int(list.size()) - 1; i > 0; --i)
                std::swap(list[std::size_t(i)], list[std::size_t(m_random.below(i + 1))]);
        m_alive.assign(m_options.size(), 1);
        m_count.resize(std::size_t(items));
        for (int i = 0; i < items; ++i)
            m_count[std::size_t(i)] = int(m_itemOptions[std::size_t(i)].size());
        m_covered.assign(std::size_t(items), 0);
        m_budget = budget;
        m_limits = &limits;
        if (!search(0))
            return {};
        std::vector<Ticket> out;
        for (int option : m_chosen) {
            for (int j = 0; j < m_group.order; ++j) {
                Ticket ticket;
                for (int x : m_reps[std::size_t(option)])
                    ticket.push_back(m_group.power[std::size_t(j)][std::size_t(x)] + 1);
                std::sort(ticket.begin(), ticket.end());
                out.push_back(std::move(ticket));
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    bool search(int depth)
    {
        if (depth == m_need)
            return true;
        if (m_budget == 0 || ((++m_limits->steps & 0x3FF) == 0 && m_limits->check()))
            return false;
        --m_budget;
        int item = -1;
        for (int i = 0; i < int(m_count.size()); ++i)
            if (!m_covered[std::size_t(i)] && (item < 0 || m_count[std::size_t(i)] < m_count[std::size_t(item)]))
                item = i;
        if (item < 0 || m_count[std::size_t(item)] == 0)
            return false;
        for (int option : m_itemOptions[std::size_t(item)]) {
            if (!m_alive[std::size_t(option)])
                continue;
            // Take the option: its items are covered, every option meeting them dies.
            std::vector<int> killed;
            for (int covered : m_options[std::size_t(option)]) {
                m_covered[std::size_t(covered)] = 1;
                for (int other : m_itemOptions[std::size_t(covered)]) {
                    if (!m_alive[std::size_t(other)])
                        continue;
                    m_alive[std::size_t(other)] = 0;
                    killed.push_back(other);
                    for (int hit : m_options[std::size_t(other)])
                        --m_count[std::size_t(hit)];
                }
            }
            m_chosen.push_back(option);
            if (search(depth + 1))
                return true;
            m_chosen.pop_back();
            for (int other : killed) {
                m_alive[std::size_t(other)] = 1;
                for (int hit : m_options[std::size_t(other)])
                    ++m_count[std::size_t(hit)];
            }
            for (int covered : m_options[std::size_t(option)])
                m_covered[std::size_t(covered)] = 0;
            if (m_budget == 0 || m_limits->over)
                return false;
        }
        return false;
    }

    DesignShape m_s;
    const Group& m_group;
    Random m_random;
    int m_need = 0;
    std::vector<std::vector<int>> m_options;     // option -> the t-orbits it covers
    std::vector<std::vector<int>> m_reps;        // option -> its k-set (0-based)
    std::vector<std::vector<int>> m_itemOptions; // t-orbit -> the options covering it
    std::vector<char> m_alive;
    std::vector<int> m_count;                    // t-orbit -> live options covering it
    std::vector<char> m_covered;
    std::vector<int> m_chosen;
    std::uint64_t m_budget = 0;
    Limits* m_limits = nullptr;
};

} // namespace

QString searchRefusal(const DesignShape& s)
{
    if (s.t < 1 || s.t > s.m || s.m > s.k || s.k > s.v || s.v > MaxWheelNumber)
        return QStringLiteral("No wheel has this shape.");
    if (s.k > 20)
        return QStringLiteral("Tickets of more than 20 numbers cannot be wheeled.");
    if (s.t == s.k) {
        if (binomial(s.v, s.k) > MaxFullWheelTickets)
            return QStringLiteral("A full wheel of %1 numbers on tickets of %2 has more than %3 tickets.")
                .arg(s.v)
                .arg(s.k)
                .arg(MaxFullWheelTickets);
        return {};
    }
    if (binomial(s.v, s.m) > MaxSearchTargets)
        return QStringLiteral("Too many draws to cover: wheel fewer numbers or ask for less.");
    return {};
}

namespace {

SearchResult searchAtDepth(const DesignShape& shape, const SearchOptions& options, int depth);

// The parts of the construction C(v,k,t) <= C(v-1,k,t) + C(v-1,k-1,t-1): a design on 1..v-1
// for the m-sets without v, and one of tickets of k-1 for the rest of those with v, each
// ticket completed by v (an m-set with v meets such a ticket in t - 1 of its other numbers
// and in v). Lotto designs split the same way, m going down with t.
constexpr int MaxSplitDepth = 2;

bool canSplit(const DesignShape& s, int depth)
{
    return depth < MaxSplitDepth && s.t >= 2 && s.k - 1 >= s.m - 1 && s.v - 1 >= s.k;
}

} // namespace

SearchResult searchDesign(const DesignShape& shape, const SearchOptions& options)
{
    return searchAtDepth(shape, options, 0);
}

namespace {

SearchResult searchAtDepth(const DesignShape& shape, const SearchOptions& options, int depth)
{
    SearchResult result;
    result.bound = lowerBound(shape);
    result.error = searchRefusal(shape);
    if (!result.error.isEmpty())
        return result;
    if (shape.t == shape.k) {
        result.tickets = fullDesign(shape.v, shape.k);
        return result;
    }

    Limits limits;
    limits.start = std::chrono::steady_clock::now();
    limits.seconds = options.seconds;
    limits.maxSteps = options.maxSteps;
    limits.stop = options.stop;
    const std::uint64_t bound = result.bound.kind == LowerBound::Kind::None ? 1 : result.bound.value;

    const SubsetRank ranks(shape.v, shape.m);
    std::vector<std::unique_ptr<Engine>> engines;
    engines.push_back(std::make_unique<Engine>(shape, ranks, Group{}, options.seed));
    for (Group& group : groupsFor(shape))
        engines.push_back(std::make_unique<Engine>(shape, ranks, std::move(group),
                                                   options.seed + 0x632BE59BD9B4E019ull * engines.size()));

    bool fromStart = false;
    if (!options.start.empty()) {
        bool fits = true;
        for (const Ticket& ticket : options.start) {
            Ticket sorted = ticket;
            std::sort(sorted.begin(), sorted.end());
            fits = fits && int(sorted.size()) == shape.k && std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()
                   && sorted.front() >= 1 && sorted.back() <= shape.v;
        }
        fromStart = fits && engines.front()->startFrom(options.start);
    }
    if (!fromStart)
        engines.front()->startGreedy();
    result.tickets = engines.front()->design();

    double lastReport = -1;
    const auto report = [&](bool always) {
        if (!options.progress)
            return;
        const double now = limits.elapsed();
        if (always || now - lastReport >= 0.1) {
            lastReport = now;
            options.progress(int(result.tickets.size()), limits.fraction());
        }
    };
    report(true);

    // Where the bound would be a Steiner system, an exact cover over each group's orbits.
    const bool budgeted = options.seconds > 0 || options.maxSteps > 0;
    if (budgeted && shape.m == shape.t && result.bound.kind == LowerBound::Kind::Schoenheim
        && binomial(shape.v, shape.t) == bound * binomial(shape.k, shape.t) && binomial(shape.v, shape.k) <= MaxExactSets) {
        for (const Group& group : groupsFor(shape)) {
            if (limits.over || result.tickets.size() <= bound)
                break;
            if (bound % std::uint64_t(group.order) != 0)
                continue;
            ExactCover cover(shape, group, options.seed + std::uint64_t(group.order));
            std::vector<Ticket> found = cover.solve(ExactNodes, limits);
            if (found.size() == bound) {
                result.tickets = std::move(found);
                report(true);
            }
        }
    }

    // The split into two smaller designs, each searched with a share of the budget, when
    // the parts' bounds leave room for a smaller design than the present one.
    const auto trySplit = [&] {
        const DesignShape without{shape.v - 1, shape.k, shape.t, shape.m};
        const DesignShape with{shape.v - 1, shape.k - 1, shape.t - 1, shape.m - 1};
        const std::uint64_t partsBound = lowerBound(without).value + lowerBound(with).value;
        if (searchRefusal(without).isEmpty() && searchRefusal(with).isEmpty() && partsBound < result.tickets.size()) {
            std::vector<Ticket> parts[2];
            const DesignShape shapes[2] = {without, with};
            const double shares[2] = {0.3, 0.15};
            for (int p = 0; p < 2 && !limits.over; ++p) {
                SearchOptions sub;
                sub.seconds = options.seconds > 0 ? std::max(0.0, options.seconds - limits.elapsed()) * shares[p] : 0;
                sub.maxSteps = options.maxSteps > 0 ? std::uint64_t(double(options.maxSteps - std::min(options.maxSteps, limits.steps)) * shares[p]) : 0;
                if (sub.seconds <= 0 && sub.maxSteps == 0)
                    break;
                if (sub.seconds <= 0)
                    sub.seconds = options.seconds; // steps alone end it
                sub.seed = options.seed * 31 + std::uint64_t(p + 1);
                sub.stop = options.stop;
                sub.progress = [&](int, double) { report(false); };
                const SearchResult part = searchAtDepth(shapes[p], sub, depth + 1);
                limits.steps += part.steps;
                parts[p] = part.tickets;
                limits.check();
            }
            if (!parts[0].empty() && !parts[1].empty() && parts[0].size() + parts[1].size() < result.tickets.size()) {
                std::vector<Ticket> joined = parts[0];
                for (Ticket ticket : parts[1]) {
                    ticket.push_back(shape.v);
                    joined.push_back(std::move(ticket));
                }
                std::sort(joined.begin(), joined.end());
                engines.front() = std::make_unique<Engine>(shape, ranks, Group{}, options.seed ^ 0x5851F42D4C957F2Dull);
                if (engines.front()->startFrom(joined)) {
                    result.tickets = std::move(joined);
                    report(true);
                } else {
                    engines.front()->startGreedy(); // cannot happen: the parts are complete
                }
            }
        }
    };

    // Without a budget of time or steps the greedy design is the answer.
    if (options.seconds <= 0 && options.maxSteps == 0)
        limits.over = true;
    std::uint64_t slice = 20'000;
    const auto runEngines = [&] {
    while (!limits.over && result.tickets.size() > bound) {
        for (auto& engine : engines) {
            if (limits.over || result.tickets.size() <= bound)
                break;
            // A group's designs come in whole orbits: skip it once none could be smaller.
            const std::uint64_t order = std::uint64_t(engine->order());
            if ((bound + order - 1) / order * order >= result.tickets.size() && engine.get() != engines.front().get())
                continue;
            if (!engine->started()) {
                engine->startGreedy();
                if (engine->design().size() < result.tickets.size()) {
                    result.tickets = engine->design();
                    report(true);
                }
            }
            // A plain step weighs several moves: it gets fewer steps, about as much time.
            std::uint64_t left = engine.get() == engines.front().get() ? slice / 4 : slice;
            while (left > 0 && !limits.over) {
                if (engine->complete()) {
                    if (engine->reps() <= 1)
                        break;
                    engine->dropOne();
                }
                const std::uint64_t before = limits.steps;
                const bool done = engine->improve(left, limits);
                left -= std::min(left, limits.steps - before);
                if (done) {
                    std::vector<Ticket> found = engine->design();
                    if (found.size() < result.tickets.size()) {
                        result.tickets = std::move(found);
                        report(true);
                        if (result.tickets.size() <= bound)
                            break;
                    }
                } else {
                    break;
                }
                report(false);
            }
            report(false);
        }
        slice = std::min<std::uint64_t>(slice + slice / 4, 5'000'000);
    }
    };
    if (canSplit(shape, depth) && !limits.over) {
        // The engines alone for a quarter of the budget first: most designs need no split.
        limits.phaseSeconds = limits.seconds / 4;
        limits.phaseSteps = limits.maxSteps / 4;
        runEngines();
        limits.phaseSeconds = 0;
        limits.phaseSteps = 0;
        limits.over = limits.stopped;
        if (!limits.over && result.tickets.size() > bound)
            trySplit();
    }
    runEngines();
    result.steps = limits.steps;
    result.stopped = limits.stopped;
    report(true);
    return result;
}

} // namespace

} // namespace nb
