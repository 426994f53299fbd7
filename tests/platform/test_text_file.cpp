/*
 * Checks a comma-separated text format from both sides: bytes given to a TextReader are compared
 * with the items it yields, and calls on a TextWriter with the bytes found in the file. Small
 * helpers turn items into short strings, so a whole input compares as one string list.
 * Table-driven tests take their rows from a partner whose name ends in _data. Writer tests work in
 * a temporary folder of their own and go through open, item calls and commit; those about failure
 * then check that the target and its folder are as before. The code page and file name helpers are
 * tested last.
 */
#include "platform/text_file.h"
#include "platform/windows1252.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <sys/stat.h>
#include <limits>

using nb::TextItem;
using nb::TextReader;
using nb::TextWriter;

namespace {

// One item as a short string: N:number, T:text, W:word, D:date, D!:bad date, E.
QString describe(const TextItem& item)
{
    switch (item.kind) {
    case TextItem::Kind::Empty:
        return QStringLiteral("E");
    case TextItem::Kind::Number:
        // Seventeen significant digits tell any two doubles apart, so a value parsed wrongly in
        // its last bit still shows up as a different string.
        return QStringLiteral("N:") + QString::number(item.number, 'g', 17);
    case TextItem::Kind::Text:
        return QStringLiteral("T:") + item.text;
    case TextItem::Kind::Word:
        return QStringLiteral("W:") + item.text;
    case TextItem::Kind::Date:
        // A bad date is shown with the raw text from between its # signs: #junk# gives D!:junk.
        return item.date.isValid() ? QStringLiteral("D:") + item.date.toString(Qt::ISODate)
                                   : QStringLiteral("D!:") + item.text;
    }
    // Reached only by a kind outside the five cases. The empty string matches no expected item,
    // since each of those starts with a letter.
    return QString();
}

// Reads from the reader's present position until next() gives nothing. A reader that never
// reported its end would hang here instead of failing a comparison.
QStringList readAll(TextReader& reader)
{
    QStringList items;
    while (auto item = reader.next())
        items.append(describe(*item));
    return items;
}

// Uses a new reader for each call, so no state passes from one input to the next.
QStringList readBytes(const QByteArray& bytes)
{
    TextReader reader;
    reader.setData(bytes);
    return readAll(reader);
}

// The marker for a file that cannot be opened keeps a missing file from comparing equal to an
// empty one.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

// Opening with WriteOnly truncates, so no tail of a longer old file remains. The file is closed
// when f goes out of scope, before the caller looks at it again.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot called x_data is not a test itself:
// it is called before x, which then runs once for each row, so the two names must stay in step.
class TestTextFile : public QObject {
    Q_OBJECT
private slots:
    void reader_data();
    void reader();
    void readerEndsCleanly();
    void readerSurvivesJunk();
    void readerOpen();
    void readWholeFile();
    void toInt16_data();
    void toInt16();

    void writerLines();
    void numberForms_data();
    void numberForms();
    void textForms_data();
    void textForms();
    void failedCommitLeavesNothing();
    void failedWriteKeepsOldFile();
    void commitReplacesOldFile();
    void fullDiskKeepsOldFile_data();
    void fullDiskKeepsOldFile();
    void roundTrip();
    void windows1252();
    void fileNamePart_data();
    void fileNamePart();
};

// Each row pairs raw bytes with the strings describe() should give. A row's columns must be
// streamed in the order and with the exact types declared by addColumn.
void TestTextFile::reader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("draws header")
        << QByteArray("2,8,49,\"Weekly Draw\",3,4,4\r\n")
        << QStringList{"N:2", "N:8", "N:49", "T:Weekly Draw", "N:3", "N:4", "N:4"};
    QTest::newRow("record line")
        << QByteArray("1,#1997-01-15#,3,11,0\r\n")
        << QStringList{"N:1", "D:1997-01-15", "N:3", "N:11", "N:0"};
    // A line end separates items just as a comma does. The last line starts with a comma, so an
    // empty item comes before the 4.
    QTest::newRow("lines do not matter")
        << QByteArray("1,2\r\n3\r\n,4") << QStringList{"N:1", "N:2", "N:3", "E", "N:4"};
    QTest::newRow("CR without LF") << QByteArray("1\r2\r") << QStringList{"N:1", "N:2"};
    QTest::newRow("lone LF") << QByteArray("1\n2\n") << QStringList{"N:1", "N:2"};
    // Only CR followed by LF counts as one line end. Here LF ends the line of the 1, and CR then
    // ends an empty line, which gives the E.
    QTest::newRow("LF CR is two line ends") << QByteArray("1\n\r2") << QStringList{"N:1", "E", "N:2"};
    QTest::newRow("empty line") << QByteArray("\r\n") << QStringList{"E"};
    QTest::newRow("empty line between") << QByteArray("1\r\n\r\n2\r\n") << QStringList{"N:1", "E", "N:2"};
    QTest::newRow("only a comma") << QByteArray(",\r\n") << QStringList{"E", "E"};
    // A comma announces one more item even if the file stops there, whereas a line end at the end
    // of the file announces none.
    QTest::newRow("comma at end of file") << QByteArray("5,") << QStringList{"N:5", "E"};
    QTest::newRow("description without amount")
        << QByteArray("\"BlankLine\",\r\n\"Tickets\",-10\r\n")
        << QStringList{"T:BlankLine", "E", "T:Tickets", "N:-10"};
    QTest::newRow("empty text") << QByteArray("\"\",\"$\"") << QStringList{"T:", "T:$"};
    QTest::newRow("blanks before items")
        << QByteArray("  5,\t\"x\",  \t#2000-02-29#") << QStringList{"N:5", "T:x", "D:2000-02-29"};
    // Trailing blanks are cut from numbers and words, and a line of nothing but blanks is one
    // empty item.
    QTest::newRow("blanks after unquoted items")
        << QByteArray("5  ,abc \t\r\n  \r\n") << QStringList{"N:5", "W:abc", "E"};
    QTest::newRow("blanks inside a text kept")
        << QByteArray("\" a b \"") << QStringList{"T: a b "};
    // After the closing quote the reader skips to the next separator, so the second quoted piece
    // is dropped with the rest.
    QTest::newRow("junk after closing quote dropped")
        << QByteArray("\"ab\"cd \"e\",5") << QStringList{"T:ab", "N:5"};
    QTest::newRow("text holds commas and line ends")
        << QByteArray("\"a,b\r\nc\",1") << QStringList{"T:a,b\r\nc", "N:1"};
    QTest::newRow("unterminated quote runs to end")
        << QByteArray("1,\"abc,def\r\n2,3\r\n") << QStringList{"N:1", "T:abc,def\r\n2,3\r\n"};
    QTest::newRow("lone quote at end") << QByteArray("1,\"") << QStringList{"N:1", "T:"};
    // The fractions used here are exact in binary. A value such as 0.1 would come out of
    // describe() as 0.10000000000000001.
    QTest::newRow("number forms")
        << QByteArray("-10,25.5,.5,5.,+3,1e3,2.5E-1,-0,007")
        << QStringList{"N:-10", "N:25.5", "N:0.5", "N:5", "N:3", "N:1000", "N:0.25", "N:0", "N:7"};
    // An item is a number only if the whole of it parses and fits a double. 1e400 overflows, and
    // "1 2" keeps its inner blank as a word.
    QTest::newRow("not numbers")
        << QByteArray("1e400,0x10,1.2.3,--1,1e,.,-,inf,nan,1 2,e5,12abc")
        << QStringList{"W:1e400", "W:0x10", "W:1.2.3", "W:--1", "W:1e", "W:.", "W:-", "W:inf",
                       "W:nan", "W:1 2", "W:e5", "W:12abc"};
    QTest::newRow("not a real day")
        << QByteArray("#1997-02-30#,#junk#,##,#1997-13-01#")
        << QStringList{"D!:1997-02-30", "D!:junk", "D!:", "D!:1997-13-01"};
    QTest::newRow("unclosed date is a word") << QByteArray("#1997-01-15") << QStringList{"W:#1997-01-15"};
    QTest::newRow("Latin-1 text") << QByteArray("\"Caf\xe9 \xa3\"") << QStringList{QStringLiteral("T:Caf\u00e9 \u00a3")};
    QTest::newRow("Windows-1252 signs")
        << QByteArray("\"\x80 5 \x93hi\x94 \x96 \x9f\",\x80") << QStringList{QStringLiteral("T:\u20ac 5 \u201chi\u201d \u2013 \u0178"), QStringLiteral("W:\u20ac")};
    // The length is passed because the data starts with a NUL byte, where the constructor would
    // otherwise stop and leave the array empty.
    QTest::newRow("binary junk")
        << QByteArray("\x00\xff\x01,\x7f", 5)
        << QStringList{QStringLiteral("W:") + QString::fromLatin1("\x00\xff\x01", 3), "W:\x7f"};
    // The longest text is 64 KiB; a longer one ends the reading as the end of the file would.
    const QByteArray longest(64 * 1024, 'x');
    // The two quotes do not count towards the limit: exactly 65536 characters between them still
    // pass.
    QTest::newRow("64 KiB text") << "1,\"" + longest + "\",2" << QStringList{"N:1", "T:" + QString::fromLatin1(longest), "N:2"};
    // The blanks around a word do not count towards the limit either.
    QTest::newRow("64 KiB word") << "1,  " + longest + " ,2" << QStringList{"N:1", "W:" + QString::fromLatin1(longest), "N:2"};
    // One character over the limit loses the text and also the 2 after it, because reading stops
    // there for good.
    QTest::newRow("text beyond 64 KiB") << "1,\"" + longest + "x\",2" << QStringList{"N:1"};
    QTest::newRow("word beyond 64 KiB") << "1," + longest + "x,2" << QStringList{"N:1"};
    QTest::newRow("unclosed text beyond 64 KiB") << "1,\"" + longest + "x" << QStringList{"N:1"};
}

void TestTextFile::reader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, items);
    QCOMPARE(readBytes(bytes), items);
}

void TestTextFile::readerEndsCleanly()
{
    TextReader reader;
    reader.setData("1,\r\n");
    QVERIFY(!reader.atEnd());
    QVERIFY(reader.next().has_value());
    // The reader now stands before the final line end. That line end closes the empty item and
    // does not start another.
    QVERIFY(!reader.atEnd()); // the empty item after the comma is still to come
    QCOMPARE(reader.next()->kind, TextItem::Kind::Empty);
    QVERIFY(reader.atEnd());
    QVERIFY(!reader.next().has_value());
    // Asking again after the end must keep giving nothing, not start over or fail.
    QVERIFY(!reader.next().has_value());

    // The reader has run to its end, so this also shows that setData can be called on a used
    // reader.
    reader.setData("");
    QVERIFY(reader.atEnd());
}

void TestTextFile::readerSurvivesJunk()
{
    // Random bytes, heavy in separators and quotes: every read must end, and no read can
    // give more items than there are bytes plus one.
    QRandomGenerator rng(4711);
    const char alphabet[] = {',', '\r', '\n', '"', '#', ' ', '\t', '0', '1', 'e', '.', '-', '\0', '\xff'};
    // Odd rounds draw from all 256 byte values, even rounds from the short alphabet. The seed is
    // fixed, so a failing round comes back on the next run.
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes;
        const int size = int(rng.bounded(200));
        for (int i = 0; i < size; ++i)
            bytes += round % 2 ? char(rng.bounded(256)) : alphabet[rng.bounded(int(sizeof alphabet))];
        // Each separator takes at least one byte, so n bytes can part at most n + 1 items. A
        // single comma reaches that bound with two.
        QVERIFY(readBytes(bytes).size() <= bytes.size() + 1);
    }
    // A large file of junk without a closing quote would be one text, with no separators
    // one word: either is too long to be read at all.
    QByteArray big(8 * 1024 * 1024, 'x');
    big[0] = '"';
    QCOMPARE(readBytes(big).size(), 0);
    // The fill overwrites the quote as well, so the input is now one unquoted word of 8 MiB.
    big.fill('\0');
    QCOMPARE(readBytes(big).size(), 0);
}

void TestTextFile::readerOpen()
{
    QTemporaryDir dir;
    TextReader reader;
    QVERIFY(!reader.open(dir.filePath("missing.lto")));
    // After a failed open the reader is at its end, so a caller that ignores the result reads no
    // items.
    QVERIFY(reader.atEnd());
    QVERIFY(!reader.open(dir.path())); // a folder

    const QString path = dir.filePath("ok.inv");
    QVERIFY(writeBytes(path, "3\r\n\"Tickets\",-10\r\n"));
    QVERIFY(reader.open(path));
    QCOMPARE(readAll(reader), (QStringList{"N:3", "T:Tickets", "N:-10"}));

    // A failed open leaves nothing of the previous file behind.
    QVERIFY(reader.open(path));
    // The three items of ok.inv are still unread here; one that leaked through would show in the
    // next check.
    QVERIFY(!reader.open(dir.filePath("missing.lto")));
    QVERIFY(!reader.next().has_value());
}

void TestTextFile::readWholeFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("results.csv");
    QVERIFY(writeBytes(path, "2024-12-16,1,2,3\r\n"));
    QCOMPARE(nb::readFileBytes(path), std::optional<QByteArray>("2024-12-16,1,2,3\r\n"));

    QString error;
    QVERIFY(!nb::readFileBytes(dir.filePath("missing.csv"), &error));
    QCOMPARE(error, QStringLiteral("No such file or directory"));
    QVERIFY(!nb::readFileBytes(dir.path(), &error));
    QVERIFY(!error.isEmpty());
    // A pipe with no writer would block an open for ever: it is refused unopened.
    const QString pipe = dir.filePath("pipe.csv");
    // mkfifo is a POSIX call that takes the path as bytes in the file system's encoding, hence
    // encodeName. It returns 0 on success.
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QVERIFY(!nb::readFileBytes(pipe, &error));
    QCOMPARE(error, QStringLiteral("not a regular file"));
}

// The marker -99999 lies outside the 16-bit range of -32768 to 32767, so it cannot be mistaken for
// a converted value.
void TestTextFile::toInt16_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("value"); // -99999 = none

    QTest::newRow("plain") << QByteArray("49") << 49;
    QTest::newRow("negative") << QByteArray("-7") << -7;
    QTest::newRow("largest") << QByteArray("32767") << 32767;
    QTest::newRow("smallest") << QByteArray("-32768") << -32768;
    QTest::newRow("too large") << QByteArray("32768") << -99999;
    QTest::newRow("too small") << QByteArray("-32769") << -99999;
    QTest::newRow("fraction") << QByteArray("3.5") << -99999;
    // The value decides, not the spelling: 3.0 and 1e2 are whole numbers and convert, while 3.5
    // does not.
    QTest::newRow("whole with point") << QByteArray("3.0") << 3;
    QTest::newRow("exponent") << QByteArray("1e2") << 100;
    // Quotes make the item a text, and a text does not convert even if it holds only digits.
    QTest::newRow("quoted digits") << QByteArray("\"5\"") << -99999;
    QTest::newRow("word") << QByteArray("5x") << -99999;
    QTest::newRow("empty") << QByteArray("") << -99999;
}

void TestTextFile::toInt16()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, value);
    TextReader reader;
    // The added comma makes the empty row yield an item: no bytes at all give no item, but a lone
    // comma gives an empty one first.
    reader.setData(bytes + ",");
    const auto item = reader.next();
    QVERIFY(item.has_value());
    const auto v = item->toInt16();
    // value_or keeps a missing result from throwing. It would then compare as -1, which no row
    // expects, so the test fails with a readable message.
    if (value == -99999)
        QVERIFY(!v.has_value());
    else
        QCOMPARE(int(v.value_or(-1)), value);
}

void TestTextFile::writerLines()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Weekly.lto");
    TextWriter w(path);
    QVERIFY(w.open());
    // The writer puts commas between the items of a line itself, none before the first and none
    // after the last.
    w.integer(2);
    w.integer(8);
    w.integer(49);
    w.text("Weekly Draw");
    w.integer(3);
    w.number(4);
    w.number(4);
    w.endLine();
    w.integer(1);
    w.date(QDate(1997, 1, 15));
    for (double v : {3.0, 11.0, 19.0, 27.0, 38.0, 45.0, 0.0, 0.0, 0.0, 0.0})
        w.number(v);
    w.endLine();
    w.text("BlankLine");
    // An empty item adds only the comma before it, so the line ends in a comma. The two empty
    // items further down give a line with a single comma.
    w.empty();
    w.endLine();
    w.empty();
    w.empty();
    w.endLine();
    // An empty text is written as two quotes and so stays distinct from an empty item, which has
    // no characters of its own.
    w.text("");
    w.endLine();
    // Ending a line that has no items writes a bare CR LF, which the reader gives back as one
    // empty item.
    w.endLine();
    QVERIFY(w.commit());
    QCOMPARE(fileBytes(path), QByteArray("2,8,49,\"Weekly Draw\",3,4,4\r\n"
                                         "1,#1997-01-15#,3,11,19,27,38,45,0,0,0,0\r\n"
                                         "\"BlankLine\",\r\n"
                                         ",\r\n"
                                         "\"\"\r\n"
                                         "\r\n"));
}

// Numbers are rounded to 15 significant digits, apart from the largest double below. They are
// written without an exponent from 1e-7 up to 1e20; 1.5e-8 and 1e21 get one.
void TestTextFile::numberForms_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("minus zero") << -0.0 << "0";
    QTest::newRow("whole") << 49.0 << "49";
    QTest::newRow("negative whole") << -10.0 << "-10";
    QTest::newRow("amount") << 25.5 << "25.5";
    QTest::newRow("cents") << 1234.56 << "1234.56";
    QTest::newRow("negative cents") << -0.05 << "-0.05";
    QTest::newRow("sum error") << 0.30000000000000004 << "0.3";
    // In doubles this product is about 7.999999999999999, just under 8. Rounding to 15 digits
    // removes the error.
    QTest::newRow("sum of cents") << (0.1 + 0.7) * 10 << "8";
    QTest::newRow("two thirds") << 2.0 / 3.0 << "0.666666666666667";
    QTest::newRow("15 digits kept") << 123456789.123456789 << "123456789.123457";
    QTest::newRow("round up carries") << 9.9999999999999999e5 << "1000000";
    QTest::newRow("1e15") << 1e15 << "1000000000000000";
    // The first 15 digits are kept, rounded up from ...345 to ...346, and four zeros fill the
    // places up to the units.
    QTest::newRow("large whole") << 1234567890123456789.0 << "1234567890123460000";
    QTest::newRow("1e20") << 1e20 << "100000000000000000000";
    QTest::newRow("1e21 needs exponent") << 1e21 << "1e21";
    QTest::newRow("huge") << -1.5e300 << "-1.5e300";
    // 15 digits would round up past the largest double and read back as no number.
    QTest::newRow("largest double") << -std::numeric_limits<double>::max() << "-1.7976931348623157e+308";
    QTest::newRow("small plain") << 1e-7 << "0.0000001";
    QTest::newRow("tiny") << 1.5e-8 << "1.5e-8";
    QTest::newRow("largest 16-bit") << 32767.0 << "32767";
}

void TestTextFile::numberForms()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(TextWriter::formatNumber(value), text);
    // Whatever is written reads back as the same number, to 15 digits.
    TextReader reader;
    reader.setData(text.toLatin1());
    const auto item = reader.next();
    QVERIFY(item.has_value());
    QCOMPARE(item->kind, TextItem::Kind::Number);
    // Rounding to 15 digits moves a value by at most 5e-15 of its size, which is within the 1e-14
    // allowed. For zero both sides are 0, so the comparison has to be <= and not <.
    QVERIFY(std::fabs(item->number - value) <= std::fabs(value) * 1e-14);
}

void TestTextFile::textForms_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("plain") << "Weekly Draw" << QByteArray("\"Weekly Draw\"\r\n");
    // The reader ends a text at the next quote, so a quote written as it stands would cut the text
    // short on reading.
    QTest::newRow("quote becomes apostrophe") << "Say \"hi\"" << QByteArray("\"Say 'hi'\"\r\n");
    // CR and LF are replaced one by one, which is why two spaces stand between a and b but only
    // one between b and c.
    QTest::newRow("line breaks become spaces") << "a\r\nb\nc" << QByteArray("\"a  b c\"\r\n");
    QTest::newRow("comma kept") << "a,b" << QByteArray("\"a,b\"\r\n");
    QTest::newRow("Latin-1 as one byte") << QStringLiteral("Caf\u00e9 \u00a3") << QByteArray("\"Caf\xe9 \xa3\"\r\n");
    // The expected literal is split after \x80 because a hex escape takes in all hex digits that
    // follow, and the 5 would become part of it.
    QTest::newRow("Windows-1252 signs") << QStringLiteral("\u20ac5 \u201eso\u201c \u2014 \u0152\u2122")
                                        << QByteArray("\"\x80" "5 \x84so\x93 \x97 \x8c\x99\"\r\n");
    // The emoji is two UTF-16 units but becomes a single question mark. The character U+0080 is
    // replaced too, since byte 0x80 stands for the euro sign.
    QTest::newRow("outside Windows-1252") << QStringLiteral("\u03a95 \U0001F600! \u0080")
                                          << QByteArray("\"?5 ?! ?\"\r\n");
}

void TestTextFile::textForms()
{
    QFETCH(QString, value);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath("t.inv");
    TextWriter w(path);
    QVERIFY(w.open());
    w.text(value);
    w.endLine();
    QVERIFY(w.commit());
    QCOMPARE(fileBytes(path), bytes);
}

void TestTextFile::failedCommitLeavesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("no/such/folder/x.lto");
    TextWriter w(path);
    QVERIFY(!w.open());
    // Item calls after a failed open must do no harm, and commit must still report the failure.
    w.integer(1);
    w.endLine();
    QVERIFY(!w.commit());
    QVERIFY(!w.errorString().isEmpty());
    QVERIFY(!QFile::exists(path));
    // The empty listing shows that neither the missing folders nor a temporary file were created.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});
}

void TestTextFile::failedWriteKeepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Old.lto");
    const QByteArray old("1,4,9,\"Old\",0,7,7\r\n");

    // Values the format cannot hold fail the whole write; the old file stays whole.
    for (int bad = 0; bad < 2; ++bad) {
        // The old file is written anew in each round, so damage done in the first cannot affect
        // the second.
        QVERIFY(writeBytes(path, old));
        {
            // The inner scope destroys the writer before the file is compared, so the effects of
            // its destructor are checked as well.
            TextWriter w(path);
            QVERIFY(w.open());
            w.integer(2);
            if (bad == 0)
                w.date(QDate());
            else
                w.number(std::numeric_limits<double>::quiet_NaN());
            w.endLine();
            QVERIFY(!w.commit());
        }
        QCOMPARE(fileBytes(path), old);
    }
    // A writer dropped before commit leaves the old file too.
    {
        TextWriter w(path);
        QVERIFY(w.open());
        w.integer(5);
        w.endLine();
    }
    QCOMPARE(fileBytes(path), old);
    // Three writers have been dropped without a successful commit by now, and none may leave a
    // temporary file beside the old one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Old.lto"});
}

void TestTextFile::commitReplacesOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("x.inv");
    // The old content is longer than the new, so a write in place without truncation would leave a
    // visible tail.
    QVERIFY(writeBytes(path, "a much longer old content\r\n"));
    TextWriter w(path);
    w.integer(3); // commit opens the file when open() was not called
    w.endLine();
    QVERIFY(w.commit());
    QCOMPARE(fileBytes(path), QByteArray("3\r\n"));
}

void TestTextFile::fullDiskKeepsOldFile_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("limit");
    // Below the save file's 16 KiB buffer the failure shows only at the flush.
    QTest::newRow("12 KiB, nothing fits") << 12 * 1024 << 0;
    QTest::newRow("12 KiB, 8 KiB fit") << 12 * 1024 << 8 * 1024;
    QTest::newRow("16 KiB less one byte") << 16 * 1024 - 1 << 100;
    // This text is larger than the buffer, so part of it has to reach the disk before the final
    // flush.
    QTest::newRow("40 KiB, 8 KiB fit") << 40 * 1024 << 8 * 1024;
}

void TestTextFile::fullDiskKeepsOldFile()
{
    QFETCH(int, size);
    QFETCH(int, limit);
    QTemporaryDir dir;
    const QString path = dir.filePath("Full.lto");
    const QByteArray old("1,4,9,\"Old\",0,7,7\r\n");
    // The old file has to be written before the limit is set, because under a limit of 0 this
    // write would fail too.
    QVERIFY(writeBytes(path, old));
    {
        // Declared before the writer so that it is destroyed after it: the limit still holds while
        // the writer cleans up. The scope ends before the old file is read again.
        nb::test::FileSizeLimit full(limit);
        QVERIFY(full.active());
        TextWriter w(path);
        QVERIFY(w.open());
        const QString line(size - 4, QLatin1Char('x')); // quotes and CR LF make `size`
        w.text(line);
        w.endLine();
        QVERIFY(!w.commit());
    }
    QCOMPARE(fileBytes(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Full.lto"});
}

void TestTextFile::roundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("round.inv");
    const QList<double> numbers{0, -10, 25.5, 0.1, 1e-8, -1234.56, 1e300, 2.0 / 3.0};
    // The texts cover what a careless reader would lose: the empty text, a comma inside a text,
    // letters beyond ASCII, and blanks at both ends.
    const QStringList texts{"", "Sub Total", QStringLiteral("\u00e9t\u00e9, 5"), " lead and trail "};
    // Besides an ordinary day, these are a leap day and the first and last days of the years 1 to
    // 9999.
    const QList<QDate> dates{QDate(1997, 1, 15), QDate(2000, 2, 29), QDate(1, 1, 1), QDate(9999, 12, 31)};
    {
        TextWriter w(path);
        QVERIFY(w.open());
        for (double n : numbers)
            w.number(n);
        w.endLine();
        for (const QString& t : texts) {
            w.text(t);
            // The empty item after each text checks that the two kinds stay apart, above all next
            // to the empty text.
            w.empty();
            w.endLine();
        }
        for (const QDate& d : dates)
            w.date(d);
        w.endLine();
        QVERIFY(w.commit());
    }
    TextReader r;
    QVERIFY(r.open(path));
    // The reader does not report line ends, so the items come back as one sequence and are checked
    // in the order written.
    for (double n : numbers) {
        const auto item = r.next();
        QVERIFY(item && item->kind == TextItem::Kind::Number);
        QVERIFY(std::fabs(item->number - n) <= std::fabs(n) * 1e-14);
    }
    for (const QString& t : texts) {
        const auto item = r.next();
        QVERIFY(item && item->kind == TextItem::Kind::Text);
        QCOMPARE(item->text, t);
        QCOMPARE(r.next()->kind, TextItem::Kind::Empty);
    }
    for (const QDate& d : dates) {
        const auto item = r.next();
        QVERIFY(item && item->kind == TextItem::Kind::Date);
        QCOMPARE(item->date, d);
    }
    // The last line end must not leave an extra empty item behind.
    QVERIFY(r.atEnd());
}

void TestTextFile::windows1252()
{
    // Every byte reads as one character and writes back as the same byte, the five the
    // code page leaves unassigned included.
    QByteArray all;
    // The counter is an int because a char could never reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const QString text = nb::fromWindows1252(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(nb::toWindows1252(text), all);
    for (QChar c : text)
        QVERIFY2(nb::isWindows1252(c), qPrintable(QString::number(c.unicode(), 16)));
    // Bytes below 0x80 and from 0xA0 are Latin-1: files written before read the same.
    QCOMPARE(text.mid(0xA0), QString::fromLatin1(all.mid(0xA0)));
    // Byte 0x80 becomes the euro sign, while 0x81, one of the unassigned bytes, keeps its own
    // value as its character code.
    QCOMPARE(text.at(0x80), QChar(0x20AC));
    QCOMPARE(text.at(0x81), QChar(0x81));

    // As characters, 0x80 and 0x9F have no byte, since those bytes stand for other signs. 0x100
    // and 0x3A9 are not in the code page, and 0xD83D is only half of a surrogate pair.
    for (char16_t c : {char16_t(0x80), char16_t(0x9F), char16_t(0x100), char16_t(0x3A9), char16_t(0xD83D)})
        QVERIFY2(!nb::isWindows1252(QChar(c)), qPrintable(QString::number(c, 16)));
}

// Both the slash and the backslash separate folders, whatever the platform, and the name is what
// follows the last of them. A path that ends in a separator therefore has an empty name.
void TestTextFile::fileNamePart_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("unix") << "/home/ann/Weekly.lto" << "Weekly.lto";
    QTest::newRow("windows") << "C:\\DATA\\MINE.INV" << "MINE.INV";
    QTest::newRow("bare") << "Sample.INV" << "Sample.INV";
    QTest::newRow("mixed") << "C:/data\\sub/x.lto" << "x.lto";
    QTest::newRow("folder") << "/home/ann/" << "";
    QTest::newRow("empty") << "" << "";
}

void TestTextFile::fileNamePart()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(nb::fileNamePart(path), name);
}

// Runs the tests without creating an application object, which is enough for work on files and
// strings alone. The moc file is included below because a class with Q_OBJECT is defined in this
// source file.
QTEST_APPLESS_MAIN(TestTextFile)
#include "test_text_file.moc"
