#pragma once

// The data layer of the monthly tax summary of an office (TForm_Fee_ShortReportTaxFee). Each call throws
// SqlError. Users write the summaries only through dbo.SP_Fee_SaveShortReportTaxFee and
// dbo.SP_Fee_DeleteShortReportTaxFee: rights 713-715, the session's company, the figures the server's
// (dbo.Fun_Fee_TaxSummaryFigures over dbo.Fun_Fee_TaxArmPersons and dbo.Fun_Fee_TaxMonthRows), a month
// neither made nor deleted while a later month's summary of the office exists (under a lock on the office,
// dbo.Fun_Fee_TaxSummaryLaterGuard), only a personal cheque keeping a serial and date. The persons of an
// office are those whose personnel record in force at the month's end (item 86) names it (item 285) with a
// tax group (item 70) of code below 15; the offices' sums add up to the company's.

#include <QJsonObject>
#include <QSqlRecord>
#include <QStringList>

#include <optional>

class DataSet;

static constexpr int RightTaxSummaryNew = 713, RightTaxSummaryEdit = 714, RightTaxSummaryDelete = 715;

// The company's offices with their city, by CodeArm.
void pOpenFeeTaxSummaryOffices(DataSet &offices);
// The benefit items no line of the tax file names ("<latin> <title>"), which the files would leave out.
QStringList fFeeTaxItemsOutsideLines();
// The office's saved summary of the month with its record version (RecordVersionColumn), none when it has
// none.
std::optional<QSqlRecord> fFeeTaxSummary(int year, int month, int codeArm);
// The office's figures of the month as the server computes them now.
std::optional<QSqlRecord> fFeeTaxSummaryFigures(int year, int month, int codeArm);
// Whether the office has a summary of a later month.
bool fFeeTaxSummaryLater(int year, int month, int codeArm);
// Saves the summary's typed values (column -> plain text) as the server's function takes them, with the
// version of the summary as read (a change's).
void pSaveFeeTaxSummary(int year, int month, int codeArm, bool isNew, const QJsonObject &values,
                        const QVariant &version);
void pDeleteFeeTaxSummary(int year, int month, int codeArm);
// The office's saved summary as its print reads it, with the bank's and payment's names and the title.
void pOpenFeeTaxSummaryPrint(DataSet &rows, int year, int month, int codeArm, const QString &bank,
                             const QString &payType, const QString &title);
// The month's percentage-taxed pay and tax per person, titled by title.
void pOpenFeePercentTaxList(DataSet &rows, int year, int month, const QString &title);
