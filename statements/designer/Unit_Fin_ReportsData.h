#pragma once

// The data layer of the statement designer's booklets, which the booklet list and its dialog call. Reads
// open lists or give typed rows; the writes report a failure as their result, the server's text then in
// fLastSqlError(). A booklet's pages, elements and definitions go with it in one statement; a copy is one
// server function (dbo.SP_Fin_CopyReport), and so is the refresh of every page's detail lines
// (dbo.SP_Fin_RefreshDetailLines).

#include "data/Unit_Sql.h"

// The session's company's booklets of the session's fiscal year, with their years and unit texts.
SqlStatement fFinBookletList();
// Whether the booklet has pages (it is then not changed).
bool fFinBookletHasPages(int booklet);
// Whether an element of the booklet is added by a sum of another booklet (it is then kept).
bool fFinBookletSummedElsewhere(int booklet);
bool fFinDeleteBooklet(int booklet);
// False when the server refused (its text in fLastSqlError()).
bool fFinRefreshBookletDetailLines(int booklet);

struct FinFiscalYear
{
    int recNo = 0;
    QString name, start, end;
};
// The company's fiscal years, the latest first.
QList<FinFiscalYear> fFinFiscalYears();

struct FinBooklet
{
    bool found = false;
    QString name;
    int base = 0, fiscalYear = 0;
    QString endDate, titles; // titles: three lines, each ended by '#'
};
FinBooklet fFinBooklet(int booklet);
// The booklet's fields in the order: name, base currency, fiscal year, previous fiscal year, end date
// (yyyymmdd), titles. A new booklet (0), the booklet changed, or (copy) a copy of it; the saved
// booklet's key, or 0 when the server refused.
int fFinSaveBooklet(int booklet, bool copy, const QVariantList &values);
