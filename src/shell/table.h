#pragma once

#include <stdexcept>
#include <vector>

namespace nb {

// A two-dimensional array with inclusive bounds 0..maxFirst, 0..maxSecond, indexed
// [first, second] (column first for the draw table). Starts unallocated.
template <typename T>
class Table {
public:
    // Allocates with every element reset, discarding earlier contents. The storage itself
    // waits for the first write: start-up creates the draw table (three quarters of a MiB)
    // long before a screen fills it, and until then every element reads as reset.
    void create(int maxFirst, int maxSecond)
    {
        m_first = maxFirst + 1;
        m_second = maxSecond + 1;
        m_cells.clear();
    }
    void release()
    {
        m_cells.clear();
        m_cells.shrink_to_fit();
        m_first = m_second = 0;
    }
    bool isAllocated() const { return m_first > 0; }
    int maxFirst() const { return m_first - 1; }
    int maxSecond() const { return m_second - 1; }

    // Out-of-range access throws std::out_of_range ("subscript out of range").
    T& at(int first, int second)
    {
        const size_t i = index(first, second);
        if (m_cells.empty())
            m_cells.resize(static_cast<size_t>(m_first) * m_second);
        return m_cells[i];
    }
    const T& at(int first, int second) const
    {
        const size_t i = index(first, second);
        if (m_cells.empty()) {
            static const T reset{};
            return reset;
        }
        return m_cells[i];
    }
    T& operator()(int first, int second) { return at(first, second); }
    const T& operator()(int first, int second) const { return at(first, second); }

private:
    size_t index(int first, int second) const
    {
        if (first < 0 || first >= m_first || second < 0 || second >= m_second)
            throw std::out_of_range("subscript out of range");
        return static_cast<size_t>(second) * m_first + first;
    }
    int m_first = 0;
    int m_second = 0;
    std::vector<T> m_cells;
};

// A one-dimensional array with inclusive bounds 0..max.
template <typename T>
class Array1 {
public:
    void create(int max) { m_cells.assign(static_cast<size_t>(max) + 1, T{}); }
    void release()
    {
        m_cells.clear();
        m_cells.shrink_to_fit();
    }
    bool isAllocated() const { return !m_cells.empty(); }
    int max() const { return static_cast<int>(m_cells.size()) - 1; }
    T& at(int i)
    {
        check(i);
        return m_cells[static_cast<size_t>(i)];
    }
    const T& at(int i) const
    {
        check(i);
        return m_cells[static_cast<size_t>(i)];
    }
    T& operator()(int i) { return at(i); }
    const T& operator()(int i) const { return at(i); }

private:
    void check(int i) const
    {
        if (i < 0 || i >= static_cast<int>(m_cells.size()))
            throw std::out_of_range("subscript out of range");
    }
    std::vector<T> m_cells;
};

} // namespace nb
