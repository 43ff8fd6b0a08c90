#pragma once

// The data layer of the payments outside the work record (TForm_Fee_PayExitMonth). Each call throws
// SqlError with the server's words.
// - dbo.SP_Fee_SaveExtendedPay stores a payment of one item, date, employment type and insurance to a list
//   of persons, numbering a new one, and takes the tax itself: P x G / 100 to a whole rial (halves to
//   even), then less the person's exemption, T - T x E / 100, not rounded again; net = gross - tax
//   (dbo.Fun_Fee_ExtendedPayTax, which the window shows before). It refuses an invalid pay date or one
//   outside the company's fiscal years, an unknown item, an empty list, a person without a decree of the
//   type and insurance in the month (a code read from a workbook is a bound value, never SQL), a gross that
//   is not whole rials, a new row for a person with the month's regular payslip; an edit of a payment whose
//   row is posted (posting stamps the rows) or whose persons' payslip of the month is issued, or whose date
//   and item another session's payroll voucher holds (dbo.Fun_Fee_ExtendedPayRefusal), or that another
//   writer changed since the window read it (the version). Rows are replaced in place, so a row keeps its
//   payment method and voucher number.
// - dbo.SP_Fee_DeleteExtendedPay removes a payment under the same refusals (any payslip row of the month).
// Users have no write grant on Tbl_Fee_HeaderExtendedPay and Tbl_Fee_DetailExtendedPay.
// dbo.SP_Fee_PayTypeSet sets a payment's rows' method ('Extended', right 703).

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

#include <optional>

class DataSet;

static constexpr int RightExtendedPayNew = 702, RightExtendedPayEdit = 703, RightExtendedPayDelete = 704;

struct FeeKeyText
{
    QVariant key;
    QString text;
};
// The monthly rial items (work-record input) of the type and insurance that are switched on.
QList<FeeKeyText> fFeeExtendedPayItems(int employee, int insurance);

// A payment of the fiscal year: its number, date, item, "معاف از مالیات"/"مشمول مالیات" and percentage.
struct FeeExtendedPayHead
{
    int order = 0;
    QString payDate, item, taxed, cent;
};
QList<FeeExtendedPayHead> fFeeExtendedPays(int employee, int insurance);
// The persons who may be paid on the date (dbo.SP_Fee_MonthInfo mode 3).
struct FeeExtendedPayCandidate
{
    QString code, name, costCenter, single;
    int fiat = 0;
};
QList<FeeExtendedPayCandidate> fFeeExtendedPayCandidates(int employee, int insurance, const QString &date);

// A stored payment with its rows.
struct FeeExtendedPayRow
{
    QString person, name, price, tax, pay;
    int fiat = 0;
};
struct FeeExtendedPay
{
    QString payDate;
    int item = 0;
    bool taxed = false;
    QString cent;
    QList<FeeExtendedPayRow> rows;
    QVariant version; // of the payment as read ('fee.extendedpay'), its save sends it
};
std::optional<FeeExtendedPay> fFeeExtendedPay(int order, int employee, int insurance);

// Whether the person has a payslip row of the date's month.
bool fFeeHasPayslipOfMonth(const QString &person, const QString &date);
// Whether the person's row of the payment is posted.
bool fFeeExtendedPayRowPosted(int order, const QString &person);
// The tax and net of each row (person, fiat, price) as the save would take them; cent null when exempt.
struct FeeExtendedPayTax
{
    QString person, tax, pay;
};
QList<FeeExtendedPayTax> fFeeExtendedPayTaxes(const QJsonArray &rows, int employee, const QString &date,
                                              const QVariant &cent);
// Whether the text is a valid solar date to the server.
bool fFeeValidSolarDate(const QString &date);
// Throws the server's refusal of changing (or removing) the payment.
void pCheckFeeExtendedPayChange(int order, bool remove);
// Stores the payment (a new one when order is null) and returns its number; version is the stored
// payment's as its window read it (FeeExtendedPay::version).
int fSaveFeeExtendedPay(const QVariant &order, int employee, int insurance, const QString &payDate, int item,
                        const QVariant &cent, const QJsonObject &automatic, const QJsonArray &rows,
                        const QVariant &version);
void pDeleteFeeExtendedPay(int order);
// The persons paid the item on the date by another payment than order.
QSet<QString> fFeePaidElsewhere(const QString &payDate, int item, int order);
// The payment's rows as its slip prints them.
void pOpenFeeExtendedPayPrint(DataSet &rows, int order);
