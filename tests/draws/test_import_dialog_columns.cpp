#include "draws/import_dialog.h"
#include "support/fake_platform.h"
#include "support/started_state.h"
#include "support/widget_helpers.h"

#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

#include <functional>

using namespace nb;
using namespace nb::test;

namespace {

QByteArray fixture(const QString& name)
{
    QFile f(QStringLiteral(NB_TEST_DATA "/results/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return f.readAll();
}

QString heading(QDialog& d, int column)
{
    return child<QTableWidget>(d, "rows")->horizontalHeaderItem(column)->text();
}

} // namespace

class ImportDialogColumnsTest : public QObject {
    Q_OBJECT
private slots:
    void everyColumnShowsItsRole();
    void rolesChangedFromTheKeyboard();
    void aRoleRefusedIsToldAndUndone();
    void aHeadingChoosesItsColumn();
    void controlsHaveNames();
};

void ImportDialogColumnsTest::everyColumnShowsItsRole()
{
    const SharedState s = startedState();
    FakePlatform p;
    ImportDialog d(s, p.dates(), QStringLiteral("draws.csv"), fixture(QStringLiteral("comma_iso_header.csv")), false);
    auto* column = child<QComboBox>(d, "column");
    QCOMPARE(column->count(), 9);
    QCOMPARE(column->itemText(0), QStringLiteral("1 (Date): date"));
    QCOMPARE(column->itemText(6), QStringLiteral("7 (Ball 6): main number 6"));
    QCOMPARE(column->itemText(7), QStringLiteral("8 (Bonus Ball): left out"));
    QCOMPARE(heading(d, 1), QStringLiteral("Ball 1\n[main number 1]"));
    QCOMPARE(heading(d, 8), QStringLiteral("Jackpot\n[left out]"));
    QVERIFY(!child<QPushButton>(d, "recognised")->isEnabled());
}

void ImportDialogColumnsTest::rolesChangedFromTheKeyboard()
{
    // An extra ball no heading names is taken as a seventh number; the user leaves it out.
    const SharedState s = startedState();
    FakePlatform p;
    ImportDialog d(s, p.dates(), QStringLiteral("draws.csv"), fixture(QStringLiteral("unnamed_extra_ball.csv")), false);
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    auto* column = child<QComboBox>(d, "column");
    auto* role = child<QComboBox>(d, "role");
    QCOMPARE(d.plan().numbers, 7);
    QCOMPARE(column->itemText(7), QStringLiteral("8 (X): main number 7"));

    QTest::keyClick(&d, Qt::Key_L, Qt::AltModifier);
    QVERIFY(column->hasFocus());
    QTest::keyClick(column, Qt::Key_End);
    QCOMPARE(role->currentText(), QStringLiteral("main number"));
    QTest::keyClick(&d, Qt::Key_T, Qt::AltModifier);
    QVERIFY(role->hasFocus());
    QTest::keyClick(role, Qt::Key_End); // left out
    QCOMPARE(d.plan().numbers, 6);
    QCOMPARE(child<QSpinBox>(d, "numbers")->value(), 6);
    QCOMPARE(column->currentIndex(), 7);
    QCOMPARE(column->itemText(7), QStringLiteral("8 (X): left out"));
    QCOMPARE(heading(d, 7), QStringLiteral("X\n[left out]"));
    QVERIFY2(child<QLabel>(d, "counts")->text().startsWith(QStringLiteral("Draws to add: 5 ")),
             qPrintable(child<QLabel>(d, "counts")->text()));
    QVERIFY(child<QPushButton>(d, "recognised")->isEnabled());

    // OK imports with the roles chosen.
    QTest::keyClick(role, Qt::Key_Return);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.plan().table.rows.first().numbers, (QList<int>{3, 11, 19, 27, 38, 45}));
}

void ImportDialogColumnsTest::aRoleRefusedIsToldAndUndone()
{
    const SharedState s = startedState();
    FakePlatform p;
    ImportDialog d(s, p.dates(), QStringLiteral("draws.csv"), fixture(QStringLiteral("comma_iso_header.csv")), false);
    auto* column = child<QComboBox>(d, "column");
    auto* role = child<QComboBox>(d, "role");
    // The date left out: refused, and told, with the roles still shown as given.
    column->setCurrentIndex(0);
    role->setCurrentIndex(role->findText(QStringLiteral("left out")));
    emit role->activated(role->currentIndex());
    QCOMPARE(child<QLabel>(d, "message")->text(), QStringLiteral("The columns given name no date column."));
    QVERIFY(!child<QPushButton>(d, "ok")->isEnabled());
    QCOMPARE(column->itemText(0), QStringLiteral("1 (Date): left out"));

    // Another column as the date moves it there.
    column->setCurrentIndex(8);
    role->setCurrentIndex(role->findText(QStringLiteral("date")));
    emit role->activated(role->currentIndex());
    // "$1,000,000" is no date: every row goes.
    QVERIFY(child<QLabel>(d, "counts")->text().startsWith(QStringLiteral("Draws to add: 0 ")));
    QCOMPARE(column->itemText(8), QStringLiteral("9 (Jackpot): date"));
    column->setCurrentIndex(0);
    role->setCurrentIndex(role->findText(QStringLiteral("date")));
    emit role->activated(role->currentIndex());
    QCOMPARE(column->itemText(8), QStringLiteral("9 (Jackpot): left out"));
    QVERIFY(child<QPushButton>(d, "ok")->isEnabled());
    QCOMPARE(d.plan().table.rows.size(), 4);

    // As recognised takes the file's own roles again.
    column->setCurrentIndex(2);
    role->setCurrentIndex(role->findText(QStringLiteral("left out")));
    emit role->activated(role->currentIndex());
    QCOMPARE(d.plan().numbers, 5);
    child<QPushButton>(d, "recognised")->click();
    QCOMPARE(d.plan().numbers, 6);
    QCOMPARE(column->itemText(2), QStringLiteral("3 (Ball 2): main number 2"));
    QVERIFY(!child<QPushButton>(d, "recognised")->isEnabled());
}

void ImportDialogColumnsTest::aHeadingChoosesItsColumn()
{
    const SharedState s = startedState();
    FakePlatform p;
    ImportDialog d(s, p.dates(), QStringLiteral("draws.csv"), fixture(QStringLiteral("comma_iso_header.csv")), false);
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QHeaderView* header = child<QTableWidget>(d, "rows")->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(3) + 4, 4));
    QCOMPARE(child<QComboBox>(d, "column")->currentIndex(), 3);
    QVERIFY(child<QComboBox>(d, "role")->hasFocus());
    QCOMPARE(child<QComboBox>(d, "role")->currentText(), QStringLiteral("main number"));
}

void ImportDialogColumnsTest::controlsHaveNames()
{
    // What a screen reader reads for each control of the preview.
    const SharedState s = startedState();
    FakePlatform p;
    ImportDialog d(s, p.dates(), QStringLiteral("draws.csv"), fixture(QStringLiteral("comma_iso_header.csv")), false);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // The tree a screen reader walks, as tools/check_accessible_names.py does on the screens.
    QStringList unnamed;
    QStringList seen;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* a) {
        static const QList<QAccessible::Role> named = {QAccessible::ComboBox, QAccessible::PushButton,
                                                        QAccessible::SpinBox, QAccessible::Table,
                                                        QAccessible::EditableText};
        if (named.contains(a->role())) {
            seen << (a->object() ? a->object()->objectName() : QString());
            if (a->text(QAccessible::Name).isEmpty())
                unnamed << (a->object() ? a->object()->objectName() : QString::number(int(a->role())));
        }
        for (int i = 0; i < a->childCount(); ++i)
            if (QAccessibleInterface* c = a->child(i); c && a->role() != QAccessible::Table)
                walk(c);
    };
    walk(QAccessible::queryAccessibleInterface(&d));
    QVERIFY2(seen.contains(QStringLiteral("column")) && seen.contains(QStringLiteral("role")), qPrintable(seen.join(',')));
    QCOMPARE(unnamed.join(QLatin1Char(',')), QString());
}

QTEST_MAIN(ImportDialogColumnsTest)
#include "test_import_dialog_columns.moc"
