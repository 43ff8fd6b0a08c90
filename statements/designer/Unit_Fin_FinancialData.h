#pragma once

// The data layer of a booklet's pages, which the page list and its dialog call. The writes report a failure
// as their result, the server's text then in fLastSqlError(). A page's elements and definitions go with
// it in one statement; a page with an element that a sum of another page adds is kept (the server refuses
// it as well).

#include "data/Unit_Sql.h"

// The booklet's pages in page order, the orientation as text.
SqlStatement fFinPageList(int booklet);
bool fFinPageSummedElsewhere(const QVariant &page);
bool fFinDeletePage(const QVariant &page);
// Moves a page's elements right and down so that none lies left of or above the sheet (the leftmost and
// the topmost then at 10); a page without negative coordinates is unchanged.
bool fFinBringPageOntoSheet(int page);

// What the page dialog shows of its booklet: year, start, end date, base currency, titles.
struct FinBookletHead
{
    bool found = false;
    QString fiscalYear, start, endDate;
    int base = 0;
    QString titles;
};
FinBookletHead fFinBookletHead(int booklet);
QString fFinBookletTitles(int booklet);

struct FinPage
{
    bool found = false;
    QString name, noteNumber, orientation;
    int pageNo = 0;
    QString fontName;
    int fontSize = 0, fontColor = 0;
    QString fontStyle, titles;
};
FinPage fFinPage(int page);
// The page's fields in the order: name, note number, orientation, page number, font name, size, colour,
// style, titles. A new page of the booklet (page 0) or the page changed (a blank note number keeps the
// stored one); the saved page's key, or 0 when the server refused.
int fFinSavePage(int booklet, int page, const QVariantList &values);
