#pragma once

// The income-tax files of a tax office and month: the summary line (WK, 14 fields), a salary-list line
// (WH, 39 fields) and a salary-earner line (WP, 22 fields and a closing ",") per employee row of
// dbo.Fun_Fee_TaxFileRows, the 34 amounts of a WH line valued by the tax file's lines in force in the
// month (the newest version dated on or before its last day), each read left to right ("/" by 0 gives
// 0) and rounded to a whole rial with halves to even. An item measured in hours and minutes, or of a kind
// with no rial value, refuses the run with a message naming the line and the item. The files are
// UTF-16 little-endian with a byte-order mark, CR LF after every line, fields separated by "," (a value
// holding one refuses the run), written whole or not at all. A WH line carries the national code, "1", the
// service-place state, "1", "84", "1", then lines 1 to 29 and 31 to 34. The rows include the leavers who
// are only on the month's insurance list (dbo.Fun_Fee_TaxLeavers: their last decree of the year, no
// amounts). Lines 17, 21 and 22 fall back to the bonus, years and leave paid at the end of activity when
// their formula gives nothing; line 29 is the net less lines 27 and 28.

#include "formula/Formula.h"
#include "text/Money.h"

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>

struct TaxItemKind
{
    int behoofType = 0;
    int inType = 0;
};
// The company's salary items by operand ("@P5").
using TaxItemKinds = QHash<QString, TaxItemKind>;
TaxItemKinds fTaxItemKinds();
// The reason an item may not stand in a line's money formula (hours and minutes, a kind without a rial
// value), empty when it may.
QString fTaxItemRefusal(const QString &operand, const TaxItemKind &kind);
// Left to right, "/" by 0 gives 0, a list that begins with an operator starts from 0.
formula::TokenReading fTaxLineReading();

// A month's summary of the office as its files carry it.
struct TaxSummary
{
    QString fileNo;
    int year = 0;
    int month = 0;
    QString fThisMonth, lOldMonth, dateNews, serialMoney, dateMoney, armName, account, payPrice;
    QString aThisMonth, bThisMonth, cThisMonth, dThisMonth, eThisMonth, gOldMonth, hOldMonth, iOldMonth,
        jOldMonth, kOldMonth, totalPersonel, externalPersonel;
    int payType = 1;
    int indexBank = 0; // 1 to 29, 0 for none
};
// The summary row of the company, month and office (empty fields when there is none).
TaxSummary fTaxSummary(int year, int month, int codeArm);

struct TaxEmployeeRow
{
    QString person;
    QHash<QString, Exact> items; // by item name ("P5", "P119", "HP11")
    Exact bonusPrice = Exact(Money());
    Exact yearsPrice = Exact(Money());
    Exact vacationPrice = Exact(Money());
    QJsonObject info;
};
QList<TaxEmployeeRow> fTaxEmployeeRows(int year, int month, int codeArm);
// The lines' token lists in force in the month, by line number.
QHash<int, QStringList> fTaxLines(int year, int month);

struct TaxFiles
{
    QStringList wk, wh, wp; // the lines, fields joined by ","
    // The salary list as it is printed and exported: a row an employee with the person, CountMonth,
    // StatusA, DateSatrt, DateEnd and Tax1 to Tax34 (Tax30 too, which the file leaves out).
    QList<QJsonObject> list;
    // The salary list's and the earners' review records (TaxReview's WH and WP fields, in order).
    QList<QStringList> whRecords, wpRecords;
    QStringList warnings; // an employee without a status, once per row
    QString error;        // the run refused: nothing to write
};
// The three files' lines from the summary, the rows and the lines' formulas.
TaxFiles fTaxFiles(const TaxSummary &summary, const QList<TaxEmployeeRow> &rows,
                   const QHash<int, QStringList> &lines, const TaxItemKinds &kinds);
// The 34 amounts of a row (index 1 to 34; index 0 unused), or the error of the line that does not read.
QList<Exact> fTaxAmounts(const TaxEmployeeRow &row, const QHash<int, QStringList> &lines,
                         const TaxItemKinds &kinds, QString *error);
// "WK" + tail etc. in the folder, tail = year, the two-digit month and ".TXT"; empty or the error.
QString fTaxFileTail(int year, int month);
QString fWriteTaxFiles(const QString &folder, int year, int month, const TaxFiles &files);
// A number as the files write it: plain decimal text, a whole number without a point.
QString fTaxNumber(const Exact &value);
