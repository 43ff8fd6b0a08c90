#pragma once

// The default booklet: a template of pages, their elements and the sums between them, merged into a
// booklet. The template's lines keep the layout the statement designer has always used for it: a page line
// "PageName,NoteNumber,PaperKind,PageOrientation,PageNo,DefFontName,DefFontSize,DefFontColor,DefFontStyle,
// PageTitle", an element line ",key,PageNo,cClassName,cLeft,cTop,cWidth,cHeight,cName,cCaption,cHint,
// cFontName,cFontSize,cFontStyle,cFontColor,cConstValue,cLineStyle,cGroupID,IsRadix,Refrence_cID_Radix,
// IsCompareYear," and a sum line "result key,item key,Add_Minus," (keys are the template's own). The
// template the system ships has the statutory booklet's 35 pages; their elements are those of the balance
// sheet and the income statement (ours, their amounts summed) and page 11's, the account formulas left to
// the accountant.
//
// The merge runs in one transaction with bound values, the booklet locked against a second merge: a page
// number the booklet has keeps its page and the template's page of that number is left out with its
// elements and the sums that name them; note references are carried to the new copies where the server
// takes them.

#include <QList>
#include <QString>

struct TFinPage
{
    int ReportID = 0;
    QString PageName, NoteNumber, PaperKind, PageOrientation;
    int PageNo = 0;
    QString DefFontName;
    int DefFontSize = 0, DefFontColor = 0;
    QString DefFontStyle, PageTitle;
};

struct TFinComponent
{
    int CurrentComponentID = 0; // the template key
    int PageNo = 0;
    QString cClassName;
    int cLeft = 0, cTop = 0, cWidth = 0, cHeight = 0;
    QString cName, cCaption, cHint, cFontName;
    int cFontSize = 0;
    QString cFontStyle;
    int cFontColor = 0;
    qint64 cConstValue = 0;
    QString cLineStyle;
    qint64 cGroupID = 0;
    bool IsRadix = false;
    int Refrence_cID_Radix = 0; // a template key, 0 for none
    bool IsCompareYear = false;
};

struct TFinTemplateSum
{
    int result = 0, item = 0, addMinus = 1;
};

struct TFinTemplate
{
    QList<TFinPage> pages;
    QList<TFinComponent> components;
    QList<TFinTemplateSum> sums;
};

// One line read; numbers are 0 when empty or not numbers, flags "1" or "True".
TFinPage pParseDefaultPage(const QString &line);
TFinComponent pParseDefaultComponent(const QString &line);
// The three texts of a template, a line each (empty lines skipped); a sum line with a non-number key is
// left out.
TFinTemplate fParseDefaultTemplate(const QString &pages, const QString &components, const QString &sums);
// The template the system ships.
TFinTemplate fDefaultBookletTemplate();

struct TFinMergeResult
{
    int pages = 0, elements = 0, sums = 0;
    QString error; // the server's reason when nothing was merged
};

// Merges the template into the booklet; false with result->error when refused (nothing is then written).
bool pCreateDefaultBooklet(int reportId, const TFinTemplate &layout, TFinMergeResult *result);
