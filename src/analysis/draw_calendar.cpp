#include "analysis/draw_calendar.h"

#include "platform/dates.h"

namespace nb {

namespace {

// The draw days after a dated draw: offsets first, first + second, 2·period + first ...
// with period = first + second (7, or 14 for a weekly lottery taken as 7 + 7).
struct Steps {
    int first = 7;
    int second = 7;
    int period() const { return first + second; }

    // Draw days strictly between the draw and `days` later.
    int countBefore(int days) const
    {
        const int p = period();
        const int onFirst = days > first ? (days - 1 - first) / p + 1 : 0;
        const int onPeriod = (days - 1) / p;
        return onFirst + onPeriod;
    }
    // 1: `days` later is a first-step day, 2: a period day, 0: no draw day.
    int landing(int days) const
    {
        if (days >= first && (days - first) % period() == 0)
            return 1;
        if (days > 0 && days % period() == 0)
            return 2;
        return 0;
    }
    // The largest draw-day offset below `days` (days > first).
    int lastBefore(int days) const
    {
        const int p = period();
        const int a = first + ((days - 1 - first) / p) * p;
        const int b = ((days - 1) / p) * p;
        return std::max(a, b);
    }
};

} // namespace

QList<CalendarBreak> drawCalendar(const DrawList& list, int autoDateAdd)
{
    const int a = autoDateAdd >= 1 && autoDateAdd <= 6 ? autoDateAdd : 0;
    const int stepOf[2] = {a == 0 ? 7 : a, a == 0 ? 7 : 7 - a};
    int phase = -1; // which step follows the previous draw; -1 while the dates do not tell

    QList<CalendarBreak> out;
    const Draw* prev = nullptr;
    for (const Draw& d : list.draws) {
        CalendarBreak b;
        b.record = d.record;
        b.date = d.date;
        if (!d.date.isValid()) {
            b.kind = CalendarBreak::Kind::NoDate;
            out.append(b);
            continue;
        }
        if (!prev) {
            prev = &d;
            continue;
        }
        b.previous = prev->date;
        const qint64 days64 = prev->date.daysTo(d.date);
        prev = &d;
        if (days64 <= 0) {
            b.kind = days64 == 0 ? CalendarBreak::Kind::Repeated : CalendarBreak::Kind::OutOfOrder;
            out.append(b);
            if (days64 < 0)
                phase = -1;
            continue;
        }
        const int days = int(std::min<qint64>(days64, 1 << 28));

        // Where only one order of the two steps lands on this date, that is the order.
        const Steps asIs{stepOf[0], stepOf[1]};
        const Steps swapped{stepOf[1], stepOf[0]};
        const bool landsAsIs = asIs.landing(days) != 0;
        const bool landsSwapped = swapped.landing(days) != 0;
        int use = phase >= 0 ? phase : 0;
        if (landsAsIs != landsSwapped)
            use = landsAsIs ? 0 : 1;
        const Steps steps{stepOf[use], stepOf[use ^ 1]};

        const int missing = steps.countBefore(days);
        if (missing > 0) {
            b.kind = CalendarBreak::Kind::Missing;
            b.missing = missing;
            b.firstMissing = b.previous.addDays(steps.first);
            b.lastMissing = b.previous.addDays(steps.lastBefore(days));
            out.append(b);
        }
        // Landing on a first-step day means the second step comes next, and so on.
        switch (steps.landing(days)) {
        case 1:
            phase = use ^ 1;
            break;
        case 2:
            phase = use;
            break;
        default:
            phase = -1;
            break;
        }
    }
    return out;
}

QString calendarBreakText(const CalendarBreak& b, const DateService& dates)
{
    const QString head = b.date.isValid()
                             ? QStringLiteral("Record %1 (%2): ").arg(b.record).arg(dates.format(b.date))
                             : QStringLiteral("Record %1: ").arg(b.record);
    switch (b.kind) {
    case CalendarBreak::Kind::NoDate:
        return head + QStringLiteral("no date");
    case CalendarBreak::Kind::Repeated:
        return head + QStringLiteral("same date as the record before it");
    case CalendarBreak::Kind::OutOfOrder:
        return head + QStringLiteral("earlier than the record before it (%1)").arg(dates.format(b.previous));
    case CalendarBreak::Kind::Missing:
        if (b.missing == 1)
            return head + QStringLiteral("1 draw missing after %1 (%2)")
                              .arg(dates.format(b.previous), dates.format(b.firstMissing));
        return head + QStringLiteral("%1 draws missing after %2 (%3 to %4)")
                          .arg(b.missing)
                          .arg(dates.format(b.previous), dates.format(b.firstMissing), dates.format(b.lastMissing));
    }
    return head;
}

} // namespace nb
