#pragma once

// The data layer of the savings fund windows (Unit_Fee_Depository): funds, members, a member's contribution
// rows and the fund report. Every call throws SqlError. The server's functions write every row and hold the
// rules: dbo.SP_Fee_SaveDepository, dbo.SP_Fee_DeleteDepository (a fund with members stays),
// dbo.SP_Fee_SaveEnrolDepository, dbo.SP_Fee_DeleteEnrolDepository, dbo.SP_Fee_SavePaymentDepository and
// dbo.SP_Fee_DeletePaymentDepository (a row the payslip made, System 1, or counted, IsPrice 1, is not
// changed); the report's shares come through dbo.Fun_Fee_DepositoryReport (right 752).
//
// A fund's title is unique without its spaces, and a fund a membership or a loan names stays. Its share
// formulas per employment type and side are kept by the formula window (dbo.SP_Fee_SaveDepositoryFormula: one
// row a fund, type and side; a share does not read a fund). A membership has its opening row (month 0 of year
// 0), starts after the member's latest payslip and, settled, ends at the later of its start and that payslip.
// Hand rows (System 0, IsPrice 0) lie within the membership, not before the latest payslip, one a month. The
// report gives a fund's DM<n> and DE<n> of a month of the fiscal year (its own year) per person with the
// decree's cost centre. Edit right 14120 since 746 names the fiscal years.

#include "data/Unit_Sql.h"
#include "month/Unit_Fee_MonthChoicesData.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class DataSet;

// Defray of Tbl_Fee_EnrolDepository; the members' list filters by it, or takes both.
enum class FundMemberDefray
{
    Any = -1, /**< the list's «تمامي پس انداز هاي»: not stored */
    Active = 0,
    Settled = 1
};

// A list with no rows yet, keyed by RecNo.
void pOpenNoRows(DataSet &rows);

// The company's funds, by key.
KeyNames fFeeFunds();
bool fAnyFund();
// The funds, each with its record version (RecordVersionColumn), as are the members and the money rows.
void pOpenFunds(DataSet &funds);
// Saves a fund (recNo 0 for a new one) with the version its window read; its key.
int fSaveFund(int recNo, const QString &name, qint64 pay, bool active, const QVariant &version);
void pDeleteFund(int recNo);

// The company's persons (code, name), by code.
KeyNames fFeePersons();
// The members of a fund (0: every fund) in the state, with what each has saved and how many rows.
void pOpenFundMembers(DataSet &members, int fund, FundMemberDefray state);
// Saved, settled, lent and repaid over the same members; none when the read gives no row.
struct FundSums
{
    qint64 saved = 0, settled = 0, lent = 0, repaid = 0;
};
std::optional<FundSums> fFundSums(int fund, FundMemberDefray state);
// Saves a membership (recNo 0 for a new one) of the fund from its fields, with the version its window
// read; its key.
int fSaveFundMember(int recNo, int fund, const QJsonObject &fields, const QVariant &version);
void pDeleteFundMember(int recNo);

// A membership's contribution rows by year and month.
void pOpenMemberPayments(DataSet &payments, int enrol);
struct FundPayment
{
    int enrol = 0, recNo = 0, year = 0, month = 0;
    qint64 employee = 0, master = 0, count = 0;
    QVariant version; // of a stored row, as its window read it
};
// Saves a contribution row (recNo 0 for a new one); its key.
int fSaveMemberPayment(const FundPayment &payment);
void pDeleteMemberPayment(int recNo);

// The month's shares of the fund on the payslips, one row a person.
void pOpenFundReport(DataSet &report, int fund, int year, int month);
