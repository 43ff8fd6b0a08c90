#pragma once

// The data layer of the decree and draft lists (TForm_Fee_FiatList): the persons with their latest decree's
// type and insurance, a person's decrees, the delete and approval of one decree, the reads of the group
// issue, group formula and group delete and their statements (run on a worker connection under the waiting
// window), the print's rows and the export's table. The server functions hold the rights below and every
// rule (dbo.SP_Fee_DeleteFiats, dbo.SP_Fee_ApproveFiat, dbo.SP_Fee_FiatGroupIssue, dbo.SP_Fee_FiatSetItem).
// Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class DataSet;

// The decree list's and the draft list's menus; new, change and delete of a decree or draft; a draft's
// approval; the decree print's design.
static constexpr int RightDecreeList = 667, RightDraftList = 760;
static constexpr int RightFiatNew = 668, RightFiatEdit = 669, RightFiatDelete = 670;
static constexpr int RightFiatApprove = 771;
static constexpr int RightFiatPrintDesign = 772;

// «نمايش احکام :», by the window's box.
enum class FiatShow
{
    All = 0,        /**< همه احکام */
    FiscalYear = 1, /**< احکام سال جاري: executed in the fiscal year */
    Latest = 2      /**< آخرين حکم: the latest by issue date */
};

// Which persons the list shows: all 0, active 1, left 2 (the filter box); only those with a decree (draft);
// and those whose latest decree has the insurance, employment type or cost centre given (null: any).
struct FiatPersonsFilter
{
    int state = 0;
    bool withFiatOnly = false;
    QVariant insurance, employee, costCenter;
};

// The persons the filter gives with the type, insurance and cost centre of their latest decree (draft in the
// draft list). Set only.
void pSetFeeFiatPersons(DataSet &list, bool draft, const FiatPersonsFilter &filter);
// The company's cost centres, for the list's filter box.
KeyNames fFeeCostCenterChoices();
// The person's decrees (drafts) the choice shows, with their unit's and post's names. Set only.
void pSetFeeFiats(DataSet &list, bool draft, const QString &person, FiatShow show);

// Deletes one decree or draft; the server's reason when it stays, empty when it went.
QString fFeeDeleteFiat(bool draft, const QVariant &person, const QVariant &fiat);
void pFeeApproveFiat(const QVariant &person, const QVariant &fiat);

// Each person's latest decree with its type, insurance and amounts: PersonelCode, EmployeeCode,
// CodeInsurance, ItemName, Amount (a decree without amounts once with null ones).
SqlStatement fFeeLatestFiatAmounts(const QStringList &persons);
// The formula items (input kinds 6 and 11) of the latest decrees' types and insurances by their settings in
// force at the date: EmployeeCode, CodeInsurance, P<code>, FormulList, FormulCeil, HasCoef.
SqlStatement fFeeGroupFormulaItems(const QStringList &persons, const QString &executeDate);
// The insurances' year coefficients (insurance, coefficient).
QList<QPair<int, QString>> fFeeFiatYearCoefs(int year);
// A new decree or draft for each person from its latest decree, the formula items' amounts given as a JSON
// array: PersonelCode, FiatCode, Reason of each person.
SqlStatement fFeeFiatGroupIssue(bool draft, const QString &exportDate, const QString &executeDate,
                                const QString &expDate, const QStringList &persons, const QString &amounts);

// A person's latest decree (draft).
struct FeeFiatKey
{
    QString person;
    int fiat = 0;
};
QList<FeeFiatKey> fFeeLatestFiats(bool draft, const QStringList &persons);
// The decrees or drafts (a JSON array of personelcode and fiatcode) deleted: PersonelCode, FiatCode, Reason.
SqlStatement fFeeDeleteFiats(bool draft, const QString &fiats);

// An amount of a person's latest decree (draft); item null for a decree without amounts.
struct FeeFiatAmount
{
    QString person;
    int fiat = 0;
    QVariant item;
    QString amount;
};
QList<FeeFiatAmount> fFeeLatestFiatItemAmounts(bool draft, const QStringList &persons);
// One item's amount set on each decree (a JSON array of personelcode, fiatcode, amount): PersonelCode,
// FiatCode, Reason.
SqlStatement fFeeFiatSetItem(bool draft, const QString &item, const QString &amounts);

// True when the company has a decree item.
bool fFeeHasDecreeItems();
// The decree items (P<code>, title) in code order.
KeyNames fFeeDecreeItemChoices();

// The print's rows of the decrees (a JSON array of personelcode and fiatcode), amounts grouped as the
// decree window shows them (dbo.Fun_Fee_PrintFiatRows). Set only.
void pSetFeeFiatPrint(DataSet &print, bool draft, const QString &fiats);
// The template file the decree's employment type names for its print (group: its group print), empty when
// it names none.
QString fFeeFiatTemplateFile(bool draft, const QString &person, int fiat, bool group);
// The company's decrees of the persons the filter keeps, a column per decree item (names P<code> only).
void pOpenFeeFiatExport(DataSet &table, int filter, const QStringList &itemNames);
