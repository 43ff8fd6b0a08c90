#pragma once

// The data layer of the payment-method window (TForm_Fee_FeePayType) and its bank filter
// (TForm_Fee_FilterPayType). Each call throws SqlError with the server's words. dbo.Fun_Fee_PayTypeList
// gives a run's persons with their method and the bank account a bank file pays (the active account
// first); dbo.SP_Fee_UpdatePayType sets the method and the date paid of chosen persons of one calculation
// kind, under the right of the payment's own work (the payslip's 699).

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class DataSet;

// The window's "Tag": which run's payments it lists.
enum class PayTypeSource
{
    Payslip = 0,
    ExtendedPay = 1, /**< a payment outside the work record, with its "OrderCode" */
    Tide = 2,
    Years = 3,
    Vacation = 4
};
// PayType of the payslips and payments.
enum class PayTypeIndex
{
    None = 0,
    Bank = 1,
    CashBox = 2,
    SalaryPayable = 3,
    AnyMethod = 4 /**< the report's choice of every row with a method */
};

// What the lists are narrowed to: the payroll period's month, the insurance and employment type (0 all),
// the payment outside the work record.
struct FeePayTypeScope
{
    PayTypeSource source = PayTypeSource::Payslip;
    int year = 0, month = 0, insurance = 0, employee = 0, orderCode = 0;
};
// A person of the run's list.
struct FeePayTypeRow
{
    QString code, firstName, lastName, pay;
    int payType = 0;
    QString payTypeName;
    int indexKind = 0;
    QString bank, arm, account;
};
QList<FeePayTypeRow> fFeePayTypeRows(const FeePayTypeScope &scope);
// Sets the method (0 none) of the persons of one calculation kind, paid on date.
void pSetFeePayType(const FeePayTypeScope &scope, int indexKind, const QStringList &persons, int payType,
                    const QString &date);
// The list of a method (AnyMethod: every row with one) of a bank (0 all) and branch (empty all), the
// preferred account or every account.
void pOpenFeePayTypeReport(DataSet &rows, const FeePayTypeScope &scope, int payType, int bank,
                           const QString &arm, bool preferred);
// The item of a payment outside the work record.
QString fFeeExtendedPayItemName(int orderCode);

// The company's banks, and a bank's branches.
KeyNames fFeeBanks();
KeyNames fFeeBankArms(int bank);
