#pragma once

// The comparison of one table between two servers, from their data: each server gives every row of the
// company as its key and a digest of the row (Rep.Fun_TableDigest), and the rows are matched by key; and
// its mending, the second server's rows made the same as the first's.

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

// Makes the second server's rows of the table the same as the first's where the comparison found them
// apart: a row only on the first inserted, a changed row updated, a row only on the second deleted, all in
// one transaction on the second server (Rep.SP_MendRows, right 4041 there). The rows are read from each
// server as the user may read them. The number of rows mended, or -1 with error set.
int fMendTable(const QString &first, const QString &second, int company, int table,
               const QList<RepDifference> &differences, QString *error);
