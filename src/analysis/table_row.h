#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

namespace nb {

// A row of a table the user can sort: the texts of its cells and the values they sort by.
struct TableRow {
    QStringList cells;
    QList<QVariant> keys;
};

} // namespace nb
