#pragma once

// The comparison of one table between two servers, from their data: each server gives every row of the
// company as its key and a digest of the row (Rep.Fun_TableDigest), and the rows are matched by key; and
// its mending, the second server's rows made the same as the first's.

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>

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

// Whether a column, a table's structure or a row agrees between the two servers; the numbers are the
// comparison's status codes.
enum class RepStatus
{
    Same = 1,       // the same on both
    OnlyFirst = 2,  // only on the first server (a missing row, «رکورد کم»)
    OnlySecond = 3, // only on the second (an additional row, «رکورد اضافي»)
    Different = 4   // on both, not the same
};

struct RepColumn
{
    QString name;
    QString type; // as the catalogue writes it, with its length, precision and scale
    bool nullable = true;
};

struct RepColumnPair
{
    RepStatus status = RepStatus::Same;
    RepColumn first, second;
};

// One table of the all-tables comparison: its structure (column pass) and, where the structure agrees on
// both servers, its row counts and the rows apart.
struct RepTableSummary
{
    int table = 0; // Main.Tbl_DicTable
    QString schema, name, title;
    RepStatus structure = RepStatus::Same;
    QList<RepColumnPair> columns;
    bool compared = false; // rows compared (the structure agrees and both servers gave them)
    int same = 0, different = 0, missing = 0, additional = 0;
    QString error; // why the rows were not compared, when a server refused
    QList<RepDifference> differences;
    bool differs() const { return different + missing + additional > 0; }
};

// Every comparable table of the company on the two servers (all of them when tables is empty): the column
// pass over both servers' catalogues (Rep.Fun_CompareColumns), then the rows of each table whose columns
// agree. A table one server refuses keeps its error and the others go on; progress(done, count) follows
// the row pass. Empty with error set when the structure of either server cannot be read.
QList<RepTableSummary> fCompareTables(const QString &first, const QString &second, int company,
                                      const QList<int> &tables, QString *error,
                                      const std::function<void(int, int)> &progress = {});

// The rows of the keys, each whole as JSON by lower-case column name, read as the user may read them
// (Rep.Fun_TableRows). False with error set when the server refused.
bool fTableRows(const QString &connection, int company, int table, const QStringList &keys,
                QMap<QString, QJsonObject> *rows, QString *error);

// The rows of dictionary table table (Main.Tbl_DicTable) of the company that differ between the servers of
// the connections first and second, in key order. Empty with error set when either server refused.
QList<RepDifference> fCompareTable(const QString &first, const QString &second, int company, int table,
                                   QString *error);

// Makes the second server's rows of the tables (differences by table) the same as the first's where the
// comparison found them apart: a row only on the first inserted, a changed row updated, a row only on the
// second deleted, in one call on the second server (Rep.SP_MendRows, right 4041 there), which mends a
// document whole or not at all and only as the user could change it there. The rows are read from each
// server as the user may read them. The number of rows mended, with each row refused in refused under
// "table|key" and its reason; -1 with error set when a server refused the call.
int fMendTables(const QString &first, const QString &second, int company,
                const QMap<int, QList<RepDifference>> &differences, QMap<QString, QString> *refused,
                QString *error);
