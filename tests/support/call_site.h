#pragma once

namespace nb::test {

// Where a test helper was called from, so that its failure points at the test's line.
// std::source_location would do, but clang 14 cannot build it with libstdc++ 12.
class CallSite {
public:
    static constexpr CallSite current(const char* file = __builtin_FILE(), int line = __builtin_LINE()) noexcept
    {
        return CallSite(file, line);
    }
    constexpr const char* file_name() const noexcept { return m_file; }
    constexpr int line() const noexcept { return m_line; }

private:
    constexpr CallSite(const char* file, int line) noexcept : m_file(file), m_line(line) {}
    const char* m_file;
    int m_line;
};

} // namespace nb::test
