#include "analysis/number_set.h"

#include <QRegularExpression>
#include <QStringList>

namespace nb {

NumberSet parseNumberSet(const QString& text, int numbersPerDraw, int highest)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
    NumberSet set;
    const auto refuse = [&set](const QString& why) {
        // A fresh empty list, not clear(): a cleared list keeps its storage, and comparing it
        // with an empty one hands memcmp a null pointer inside Qt (UBSan stops there).
        set.numbers = {};
        set.error = why;
        return set;
    };
    const QStringList parts = text.split(separators, Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return refuse(QStringLiteral("no numbers"));
    for (const QString& part : parts) {
        bool ok = false;
        const qlonglong n = part.toLongLong(&ok);
        if (!ok)
            return refuse(QStringLiteral("\"%1\" is not a whole number").arg(part));
        if (n < 1 || n > highest)
            return refuse(QStringLiteral("%1 is not within 1 to %2").arg(part).arg(highest));
        if (set.numbers.contains(int(n)))
            return refuse(QStringLiteral("%1 is there twice").arg(n));
        set.numbers.append(int(n));
    }
    if (set.numbers.size() != numbersPerDraw)
        return refuse(QStringLiteral("%1 numbers where a draw has %2").arg(set.numbers.size()).arg(numbersPerDraw));
    return set;
}

QString numberSetText(const QList<int>& numbers)
{
    QStringList out;
    for (int n : numbers)
        out << QString::number(n);
    return out.join(QLatin1Char(' '));
}

} // namespace nb
