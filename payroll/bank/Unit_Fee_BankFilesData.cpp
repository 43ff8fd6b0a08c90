#include "bank/Unit_Fee_BankFilesData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

void pSetBankAccountList(DataSet &list)
{
    QString names;
    for (const QString &name : fBankFormatListNames())
        names += (names.isEmpty() ? QString() : QStringLiteral(", ")) + fQuoted(name);
    list.setSql(QStringLiteral("SELECT RecNo, NameAccount, IndexAccount, (ARRAY[%1])[IndexAccount + 1]"
                               " AS Account FROM Tbl_Fee_DefineAccount WHERE Company = ? ORDER BY RecNo")
                    .arg(names),
                {Session.CompanyCode});
}

int fNewBankAccount(const QString &name, int format)
{
    const int recNo = fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Fee_DefineAccount"));
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Fee_DefineAccount (Company, RecNo, NameAccount, IndexAccount)"
                            " VALUES (?, ?, ?, ?)"),
             {Session.CompanyCode, recNo, name, format});
    return recNo;
}

void pSaveBankAccount(int recNo, const QString &name, int format)
{
    pExecSQL(QStringLiteral("UPDATE Tbl_Fee_DefineAccount SET NameAccount = ?, IndexAccount = ?"
                            " WHERE Company = ? AND RecNo = ?"),
             {name, format, Session.CompanyCode, recNo});
}

void pDeleteBankAccount(int recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Fee_DefineAccount WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, recNo});
}

KeyNames fBankAccounts()
{
    return fKeyNames(
        QStringLiteral(
            "SELECT RecNo, NameAccount FROM Tbl_Fee_DefineAccount WHERE Company = ? ORDER BY RecNo"),
        {Session.CompanyCode});
}

int fBankAccountFormat(const QVariant &account)
{
    const QVariant format = fFeeValue(
        QStringLiteral("SELECT IndexAccount FROM Tbl_Fee_DefineAccount WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, account});
    return format.isNull() ? -1 : format.toInt();
}

void pSetBankPayments(DataSet &list, bool split)
{
    list.setSql(QStringLiteral("SELECT * FROM dbo.SP_FeeBankFilesListPay(?, ?, ?, ?)"),
                {Session.CompanyCode, Session.FiscalYearStart, Session.FiscalYearEnd, split ? 1 : 0});
}

void pSetBankFileLines(DataSet &lines)
{
    lines.setSql(QStringLiteral("SELECT l.RowNo, l.PersonelName, l.AccountNumber, round(l.Pay) AS Pay, "
                                "l.NationalCode, l.NamePersonel,"
                                " l.FamilyPersonel, d.NameAccount, round(sum(l.Pay) OVER ()) AS SumPay"
                                " FROM Tbl_Fee_BankFileLines l LEFT JOIN Tbl_Fee_DefineAccount d"
                                " ON d.Company = l.Company AND d.RecNo = l.RNAccount"
                                " WHERE l.Company = ? AND l.UserID = ? ORDER BY l.RowNo"),
                 {Session.CompanyCode, Session.UserCode});
}

BankPayment fBankPayment(const DataSet &list, int row)
{
    const auto value = [&](const char *field) { return list.valueAt(row, QLatin1String(field)); };
    return {value("KindIndex"), value("Year"),         value("Month"),        value("PayDate"),
            value("OrderCode"), value("EmployeeCode"), value("CodeInsurance")};
}

void pSetBankHistory(DataSet &history, const BankPayment *payment, bool split)
{
    const BankPayment none;
    const BankPayment &p = payment ? *payment : none;
    history.setSql(
        QStringLiteral(
            "SELECT h.InsertDate, h.PersonelCode, n.PersonelName, n.NationalCode, h.Pay"
            " FROM Tbl_Fee_BankFiles h LEFT JOIN View_Fee_PersonelName n"
            " ON n.Company = h.Company AND n.PersonelCode = h.PersonelCode"
            " WHERE h.Company = ? AND ? AND h.Year = ? AND h.Month = ? AND h.KindIndex = ?"
            " AND (h.PayDate = ? OR ? = 1) AND (? = 0 OR (h.EmployeeCode = ? AND h.CodeInsurance = ?))"
            " ORDER BY h.InsertDate, h.RecNo"),
        {Session.CompanyCode, payment != nullptr, p.year.toInt(), p.month.toInt(), p.kindIndex.toInt() - 1,
         p.payDate.toString(), p.kindIndex.toInt(), split ? 1 : 0, p.employeeCode.toInt(),
         p.codeInsurance.toInt()});
}

bool fMakeBankFile(const BankFileChoice &choice, const std::function<bool(const QList<BankLine> &)> &write)
{
    TransactionScope work;
    const QString select =
        QStringLiteral("SELECT dbo.SP_Fee_BankFilesSelectToSave(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The first call clears the user's scratch rows.
    pExecSQL(select, {Session.CompanyCode, Session.UserCode, 0, 0, 0, 0, QString(), 0, 0, 0, 0, 0, 1});
    for (const BankPayment &p : choice.payments)
        pExecSQL(select,
                 {Session.CompanyCode, Session.UserCode, p.kindIndex, choice.account, p.year, p.month,
                  p.kindIndex.toInt() == int(BankPaymentKind::Payslip) ? QString() : p.payDate.toString(),
                  p.orderCode, choice.defaultOnly ? 1 : 0, choice.split ? 1 : 0, p.employeeCode,
                  p.codeInsurance, 0});
    pExecSQL(QStringLiteral("SELECT dbo.SP_Fee_SaveBankFile(?)"), {Session.CompanyCode});
    QList<BankLine> lines;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT AccountNumber, PersonelName, NamePersonel, FamilyPersonel, NationalCode,"
                       " Pay::bigint FROM Tbl_Fee_BankFileLines WHERE Company = ? AND UserID = ?"
                       " ORDER BY RowNo"),
        {Session.CompanyCode, Session.UserCode});
    while (q.next())
        lines << BankLine{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                          q.value(3).toString(), q.value(4).toString(), q.value(5).toLongLong()};
    if (!write(lines)) return false;
    work.commit();
    return true;
}

void pClearBankFileLines()
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Fee_ClearBankFileLines(?)"), {Session.CompanyCode});
}

void pDeleteBankHistory(const BankPayment &payment)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Fee_BankFiles WHERE Company = ? AND Year = ? AND Month = ?"
                            " AND KindIndex = ? AND (PayDate = ? OR ? = 1)"),
             {Session.CompanyCode, payment.year, payment.month, payment.kindIndex.toInt() - 1,
              payment.payDate, payment.kindIndex});
}
