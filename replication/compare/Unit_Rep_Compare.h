#pragma once

// The comparison of one table between two servers, from their data: each server gives every row of the
// company as its key and a digest of the row (Rep.Fun_TableDigest), and the rows are matched by key.

#include <QList>
#include <QString>

struct RepDifference
{
    enum Side
    {
        OnlyFirst = 1,
        OnlySecond = 2,
        Changed = 3
    };
    QString key; // the key's columns joined by "|"
    Side side;
};

// The rows of dictionary table table (Main.Tbl_DicTable) of the company that differ between the servers of
// the connections first and second, in key order. Empty with error set when either server refused.
QList<RepDifference> fCompareTable(const QString &first, const QString &second, int company, int table,
                                   QString *error);
