#include "platform/random_source.h"

#include <QSet>
#include <QTest>

#include <cmath>

class TestRandom : public QObject {
    Q_OBJECT
private slots:
    void valuesInRangeAndUniform();
    void reseedsInOneTickDiffer();
};

void TestRandom::valuesInRangeAndUniform()
{
    nb::TimerRandom rng;
    rng.reseed();
    constexpr int Draws = 200000;
    constexpr int Buckets = 20;
    int counts[Buckets] = {};
    double sum = 0;
    bool finerThan32Bits = false;
    for (int i = 0; i < Draws; ++i) {
        const double v = rng.next();
        QVERIFY2(v >= 0.0 && v < 1.0, qPrintable(QString::number(v, 'g', 17)));
        sum += v;
        ++counts[int(v * Buckets)];
        const double scaled = v * 4294967296.0;
        if (scaled != std::floor(scaled))
            finerThan32Bits = true;
    }
    QVERIFY(std::fabs(sum / Draws - 0.5) < 0.005);
    // Chi-square with 19 degrees of freedom; 50 is far beyond the 0.1 % point (43.8).
    const double expected = double(Draws) / Buckets;
    double chi2 = 0;
    for (int c : counts)
        chi2 += (c - expected) * (c - expected) / expected;
    QVERIFY2(chi2 < 50, qPrintable(QString::number(chi2)));
    QVERIFY(finerThan32Bits);
}

void TestRandom::reseedsInOneTickDiffer()
{
    // The pick engine reseeds before every draw, often many times within one clock tick;
    // the sequences after each reseed must still differ.
    nb::TimerRandom rng;
    QSet<QString> starts;
    constexpr int Reseeds = 2000;
    for (int i = 0; i < Reseeds; ++i) {
        rng.reseed();
        QString key;
        for (int k = 0; k < 3; ++k)
            key += QString::number(rng.next(), 'g', 17) + QLatin1Char(' ');
        starts.insert(key);
    }
    QCOMPARE(starts.size(), Reseeds);

    // Two generators made and reseeded at the same moment do not share a sequence.
    nb::TimerRandom a, b;
    a.reseed();
    b.reseed();
    QVERIFY(a.next() != b.next());
}

QTEST_APPLESS_MAIN(TestRandom)
#include "test_random.moc"
