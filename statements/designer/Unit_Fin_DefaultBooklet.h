#pragma once

// The default booklet: a template of pages, their elements, the sums between them and the account lines of
// its value boxes, merged into a booklet. The template's lines keep the layout the statement designer has
// always used for it: a page line "PageName,NoteNumber,PaperKind,PageOrientation,PageNo,DefFontName,
// DefFontSize,DefFontColor,DefFontStyle,PageTitle", an element line ",key,PageNo,cClassName,cLeft,cTop,
// cWidth,cHeight,cName,cCaption,cHint,cFontName,cFontSize,cFontStyle,cFontColor,cConstValue,cLineStyle,
// cGroupID,IsRadix,Refrence_cID_Radix,IsCompareYear," and a sum line "result key,item key,Add_Minus," (keys
// are the template's own). The template the system ships has the statutory booklet's 35 pages; the balance
// sheet (page 2) and the income statement (page 3) are laid out from the company's chart: a section per
// group, a row per general account reading its Moeins, the sections' and sides' totals, and on the balance
// sheet the year's profit from the income statement, so the sheet balances before the year is closed.
// Page 11 keeps the three lines the booklet is known by; the other notes are the accountant's.
//
// The merge runs in one transaction with bound values, the booklet locked against a second merge: a page
// number the booklet has keeps its page and the template's page of that number is left out with its
// elements and the sums that name them; note references are carried to the new copies where the server
// takes them; account lines on a Moein get, as the booklet's detail-line refresh gives them, the detail
// accounts used on Moeins that require them.

#include <QList>
#include <QString>
#include <QStringList>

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

// An account line of a value box: the box reads the Moein's balance, the debit side for 1, the credit for -1.
struct TFinTemplateLine
{
    int element = 0;
    QString codeTotal, codeMoein;
    int addMinus = 1;
};

struct TFinTemplate
{
    QList<TFinPage> pages;
    QList<TFinComponent> components;
    QList<TFinTemplateSum> sums;
    QList<TFinTemplateLine> lines;
};

// A company's chart as the default booklet reads it: its balance-sheet and profit-and-loss groups in code
// order, each with its general accounts that have Moeins. A balance-sheet group stands on the credit side
// (liabilities and equity) when more of its accounts are of creditor nature than of debtor nature.
struct TFinChartAccount
{
    QString codeTotal, nameTotal;
    QStringList moeins;
};
struct TFinChartGroup
{
    QString name;
    bool profitAndLoss = false;
    bool creditSide = false;
    bool natureGiven = true; // false: a balance-sheet group none of whose accounts has a nature
    QList<TFinChartAccount> accounts;
};
QList<TFinChartGroup> fStatementChart(int company);
// The balance-sheet groups of the booklet's company laid on the assets side for want of a nature.
QStringList fGroupsWithoutNature(int reportId);

// One line read; numbers are 0 when empty or not numbers, flags "1" or "True".
TFinPage pParseDefaultPage(const QString &line);
TFinComponent pParseDefaultComponent(const QString &line);
// The three texts of a template, a line each (empty lines skipped); a sum line with a non-number key is
// left out.
TFinTemplate fParseDefaultTemplate(const QString &pages, const QString &components, const QString &sums);
// The template the system ships, its balance sheet and income statement laid out from the chart; the
// statements' pages (those without a note number after the first) headed with the booklet's first and
// last title lines around the page's name, the notes with the booklet's title.
TFinTemplate fDefaultBookletTemplate(const QList<TFinChartGroup> &chart, const QString &bookletTitle);
// The same for a booklet: its company's chart and its title.
TFinTemplate fDefaultBookletTemplate(int reportId);

struct TFinMergeResult
{
    int pages = 0, elements = 0, sums = 0, lines = 0;
    QString error; // the server's reason when nothing was merged
};

// Merges the template into the booklet; false with result->error when refused (nothing is then written).
bool pCreateDefaultBooklet(int reportId, const TFinTemplate &layout, TFinMergeResult *result);
