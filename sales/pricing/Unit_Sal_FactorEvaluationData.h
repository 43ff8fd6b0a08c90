#pragma once

// The sale factors of one sale document as the server values them (Sal.SP_BelongTODetailDocument): the
// document's header values, its sold rows as the caller holds them (in memory, before a save, or the stored
// rows) and what the user chose in the factor windows go in; the factor lines per row and each factor's total
// over the document come back. The sale window, its two factor windows and the save all ask this one routine,
// so a discount typed in a window is weighed again when the document is saved. This is the data layer; the
// gift pickers' windows are Unit_Sal_FactorEvaluation's. Every read throws SqlError.

#include "text/Money.h"

#include <QList>
#include <QString>
#include <optional>

struct SaleFactorDocument
{
    QString Date; // "yyyy/mm/dd"
    int Customer = 0;
    int SaleCenter = 0;
    int SaleMethod = 0;
    int DeliverySite = 0;
    int Process = 0; // with the customer's group, chooses a gift's declared price
    int Form = 0;    // with the process, what the user may change (Sal.Fun_PermissionsAddBelong); 0 unknown
    int CustomerGroup = 0;
};

// A sold row. Key is the caller's own, unique among the rows (the buffer's AutoNumber, a stored DRecNo);
// the lines name their row by it. The texts are for the windows only.
struct SaleFactorRow
{
    int Key = 0;
    int Row = 0;
    int Kind = 1; // 1 goods, 2 service, 3 fixed asset
    int Object = 0;
    int Scruple = 0;
    int PriScruple = 0;
    int ForScruple = 0;
    Money Qty;
    std::optional<Money> PriQty; // Qty when not given
    std::optional<Money> ForQty;
    Money Rate;
    std::optional<Money> Amount; // round(Qty x Rate) when not given
    Decimal CurEqualRate;
    int SaleCenter = 0; // 0: the document's
    int SaleMethod = 0;
    int DeliverySite = 0;
    int DRecNo = 0; // a stored row's key: its locked factor rows keep their amounts
    QString Code;
    QString Name;
    QString ScrupleName;
};

// A choice of the factor windows: Belong alone adds an optional factor; with Parameter and no Key one
// parameter for all its rows; with Key and Parameter that row's parameter; with Key and Gift one gift's
// warehouse, item, unit, quantity (0 drops it) or price.
struct SaleFactorChoice
{
    int Belong = 0;
    int Key = 0;
    std::optional<Decimal> Parameter;
    int Gift = 0;
    int Cellar = 0;
    int Object = 0;
    int Scruple = 0;
    std::optional<Money> Qty;
    std::optional<Money> Rate;
};

struct SaleFactorLine
{
    int LineKind = 0; // 0 the factor's document total, 1 an amount factor of a row, 2 a gift of a sold row
    int RowKey = 0;   // 0 on a document total
    int RefBelong = 0;
    QString BelongCode;
    QString BelongName;
    int IndexType = 0; // 1 addition, 2 deduction, 3 neutral
    int IndexDocumentUse = 0;
    int IndexAmountType = 0;
    int IndexValue = 0;
    int CalOrdering = 0;
    Money SumAmount;
    Decimal Amount; // the parameter: an amount, a percentage, a unit price; a gift's unit price
    Money AmountBelong;
    Money CurAmountBelong;
    bool IsChange = false;
    int Gift = 0;
    int RefCellar = 0;
    int RefObject = 0;
    int KindOfService = 0;
    int RefScruple = 0;
    int PriScruple = 0;
    int ForScruple = 0;
    Money Qty;
    Money PriQty;
    Money ForQty;
    std::optional<Money> RateGift; // none while no price is known
    bool IsLock = false;           // a locked factor's line: it stays as stored
};

// The lines, in calculation order; throws SqlError with the server's refusal (a factor of another company,
// a definitive factor's value, a document amount over rows whose quantities or amounts sum to zero, ...).
QList<SaleFactorLine> fEvaluateSaleFactors(const SaleFactorDocument &document,
                                           const QList<SaleFactorRow> &rows,
                                           const QList<SaleFactorChoice> &choices = {});

// The JSON texts the server function takes (numbers as exact decimal texts).
QString fSaleFactorDocumentJson(const SaleFactorDocument &document);
QString fSaleFactorRowsJson(const QList<SaleFactorRow> &rows);
QString fSaleFactorChoicesJson(const QList<SaleFactorChoice> &choices);

// The signed sum of the amount factors' lines (additions less deductions), and one kind's sum.
Money fSaleFactorsNet(const QList<SaleFactorLine> &lines);
Money fSaleFactorsSum(const QList<SaleFactorLine> &lines, int indexType);

// What a quantity factor's gift may give (Sal.Fun_GiftItems, read as the user): the company's active goods
// (kind 1, with a warehouse only those kept in its places, in a warehouse the user may see) or services (2).
struct SaleGiftItem
{
    int RecNo = 0;
    QString Code;
    QString Name;
    int Scruple = 0; // the main unit
    int SecScruple = 0;
};
// The warehouse a gift is given from, by its code; 0 for none.
int fGiftCellar(const QString &code);
// The gift item of that code; none when the list holds none.
std::optional<SaleGiftItem> fGiftItem(int kind, int cellar, const QString &code);
// The list the gift pickers open: a table expression over Sal.Fun_GiftItems for the kind and warehouse (0
// none), with the session's company.
QString fGiftItemsSource(int kind, int cellar);
