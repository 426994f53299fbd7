// One libFuzzer target per file kind; NB_FUZZ_CHECK names the round-trip check.
#include "fuzz/round_trip.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString problem = nb::test::NB_FUZZ_CHECK(bytes);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "round trip broken: %s\n", qPrintable(problem));
        std::abort(); // libFuzzer keeps the input
    }
    return 0;
}
