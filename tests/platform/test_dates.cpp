/*
 * Checks how DateService writes a date in the pattern of a locale, reads typed text back and
 * supplies the current day. The format and parse tests are tables, run once per row, and both pass
 * a fixed today so that the day of the test run cannot change a result. The round trip joins the
 * two directions. The last test moves one service from a fixed day to another and then to the
 * clock.
 */
#include "platform/dates.h"

#include <QTest>

using nb::DateService;

namespace {

// Lets a row name the C locale in the same text column as the others.
QLocale localeNamed(const QString& name)
{
    return name == QLatin1String("C") ? QLocale::c() : QLocale(name);
}

} // namespace

class TestDates : public QObject {
    Q_OBJECT
private slots:
    void format_data();
    void format();
    void parse_data();
    void parse();
    void roundTripEveryDayOfALeapYear();
    void today();
};

void TestDates::format_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");

    // 8 January tells month-first from day-first order, because 01/08 and 08/01 are both valid
    // dates and a swap would go unnoticed by the calendar.
    QTest::newRow("en_US") << "en_US" << "MM/dd/yyyy" << QDate(1997, 1, 8) << "01/08/1997";
    QTest::newRow("en_GB") << "en_GB" << "dd/MM/yyyy" << QDate(1997, 1, 8) << "08/01/1997";
    QTest::newRow("de_DE") << "de_DE" << "dd.MM.yyyy" << QDate(2026, 12, 20) << "20.12.2026";
    // The short date format of the C locale spells the month as letters, so an all-digit pattern,
    // year first with dashes, is expected in its place.
    QTest::newRow("C names months") << "C" << "yyyy-MM-dd" << QDate(1997, 1, 8) << "1997-01-08";
    QTest::newRow("ja_JP year first") << "ja_JP" << "yyyy/MM/dd" << QDate(2001, 2, 3) << "2001/02/03";
    QTest::newRow("nl_NL dash") << "nl_NL" << "dd-MM-yyyy" << QDate(2001, 2, 3) << "03-02-2001";
    QTest::newRow("invalid date") << "en_US" << "MM/dd/yyyy" << QDate() << "";
}

void TestDates::format()
{
    QFETCH(QString, locale);
    QFETCH(QString, pattern);
    QFETCH(QDate, date);
    QFETCH(QString, text);
    const DateService dates(localeNamed(locale), QDate(2026, 12, 20));
    QCOMPARE(dates.pattern(), pattern);
    QCOMPARE(dates.format(date), text);
    // Always fits the 10-character date box.
    QVERIFY(dates.format(QDate(1997, 11, 28)).size() == 10);
}

void TestDates::parse_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date"); // invalid = refused

    QTest::newRow("us full") << "en_US" << "01/18/1997" << QDate(1997, 1, 18);
    QTest::newRow("us one-digit parts, two-digit year") << "en_US" << "1/8/97" << QDate(1997, 1, 8);
    QTest::newRow("us blanks around") << "en_US" << "  1/18/1997 \t" << QDate(1997, 1, 18);
    // Two-digit years 00 to 29 belong to 2000..2029 and 30 to 99 to 1930..1999. These rows check
    // both sides of the cut and both ends.
    QTest::newRow("us year 29 is 2029") << "en_US" << "1/1/29" << QDate(2029, 1, 1);
    QTest::newRow("us year 30 is 1930") << "en_US" << "1/1/30" << QDate(1930, 1, 1);
    // Also guards the century: 1900 had no 29 February, so the wrong choice would make the date
    // invalid.
    QTest::newRow("us year 00 is 2000") << "en_US" << "2/29/00" << QDate(2000, 2, 29);
    QTest::newRow("us year 99 is 1999") << "en_US" << "12/31/99" << QDate(1999, 12, 31);
    // The field order comes from the locale alone. 18 cannot be a month, and the text must be
    // refused instead of read with the fields swapped; en_GB accepts the same text below.
    QTest::newRow("us day-first refused") << "en_US" << "18/01/1997" << QDate();
    QTest::newRow("us 02/30") << "en_US" << "02/30/1997" << QDate();
    QTest::newRow("us Feb 29 of a common year") << "en_US" << "2/29/1997" << QDate();
    QTest::newRow("us letters") << "en_US" << "Jan/18/1997" << QDate();
    QTest::newRow("us extra field") << "en_US" << "1/18/1997/5" << QDate();
    QTest::newRow("us two fields") << "en_US" << "1/18" << QDate();
    // A year has two or four digits, a day or month one or two, so a leading zero too many is
    // refused as well.
    QTest::newRow("us three-digit year") << "en_US" << "1/18/997" << QDate();
    QTest::newRow("us three-digit day") << "en_US" << "1/018/1997" << QDate();
    // Qt's own text-to-number conversion accepts a sign and leading blanks, so these rows need a
    // stricter check of the digits. Blanks are allowed only around the whole text.
    QTest::newRow("us sign") << "en_US" << "+1/18/1997" << QDate();
    QTest::newRow("us inner blank") << "en_US" << "1/ 18/1997" << QDate();
    // Slash, dash and period work whatever separator the locale itself uses, as long as both in
    // the text are the same. A comma is refused.
    QTest::newRow("us dashes") << "en_US" << "1-18-2027" << QDate(2027, 1, 18);
    QTest::newRow("us periods") << "en_US" << "1.18.97" << QDate(1997, 1, 18);
    QTest::newRow("us mixed separators") << "en_US" << "1-18/1997" << QDate();
    QTest::newRow("us other separator") << "en_US" << "1,18,1997" << QDate();
    QTest::newRow("us empty") << "en_US" << "" << QDate();
    QTest::newRow("us month 13") << "en_US" << "13/01/1997" << QDate();
    QTest::newRow("us day 0") << "en_US" << "1/0/1997" << QDate();

    QTest::newRow("gb full") << "en_GB" << "18/01/1997" << QDate(1997, 1, 18);
    QTest::newRow("gb short") << "en_GB" << "8/1/02" << QDate(2002, 1, 8);
    QTest::newRow("gb 30/02") << "en_GB" << "30/02/2002" << QDate();

    QTest::newRow("de full") << "de_DE" << "18.01.1997" << QDate(1997, 1, 18);
    QTest::newRow("de short") << "de_DE" << "1.2.35" << QDate(1935, 2, 1);
    QTest::newRow("de slashes, day first") << "de_DE" << "18/01/1997" << QDate(1997, 1, 18);
    QTest::newRow("de dashes") << "de_DE" << "1-2-35" << QDate(1935, 2, 1);

    QTest::newRow("C full") << "C" << "1997-01-18" << QDate(1997, 1, 18);
    // The year comes first in this locale, so 97 is the year and 8 the day.
    QTest::newRow("C short") << "C" << "97-1-8" << QDate(1997, 1, 8);
    // Read year first, 1997 would have to be the day, so the text is refused.
    QTest::newRow("C day-last only") << "C" << "18-01-1997" << QDate();
    QTest::newRow("C slashes") << "C" << "1997/1/18" << QDate(1997, 1, 18);
}

void TestDates::parse()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QDate, date);
    const DateService dates(localeNamed(locale), QDate(2026, 12, 20));
    const QDate parsed = dates.parse(text);
    // Validity is compared first, so a text wrongly accepted or refused shows up as such before
    // any date is compared.
    QCOMPARE(parsed.isValid(), date.isValid());
    if (date.isValid())
        QCOMPARE(parsed, date);
}

void TestDates::roundTripEveryDayOfALeapYear()
{
    for (const char* name : {"en_US", "en_GB", "de_DE", "C"}) {
        const DateService dates(localeNamed(QString::fromLatin1(name)));
        // 2028 takes in 29 February, and the loop ends when adding a day reaches 2029. The
        // patterns write four-digit years, so no century has to be chosen on the way back.
        for (QDate d(2028, 1, 1); d.year() == 2028; d = d.addDays(1))
            QCOMPARE(dates.parse(dates.format(d)), d);
    }
}

void TestDates::today()
{
    DateService dates(QLocale::c(), QDate(2026, 12, 20));
    QCOMPARE(dates.today(), QDate(2026, 12, 20));
    dates.setToday(QDate(2001, 5, 6));
    QCOMPARE(dates.today(), QDate(2001, 5, 6));
    // Drops the day set above; from here on today() follows the system clock.
    dates.followClock();
    // A clock running across midnight during the test may see either day.
    const QDate before = QDate::currentDate();
    // Must be read after `before`: then it is the same day or the next. In the opposite order it
    // could be a day earlier and fail the check.
    const QDate seen = dates.today();
    QVERIFY(seen == before || seen == before.addDays(1));
}

// Runs without an application object, as the date and locale classes used here need none.
QTEST_APPLESS_MAIN(TestDates)
#include "test_dates.moc"
