#pragma once

// The cash-flow tests' company: a cash Kol account and accounts of both cash classes, and vouchers of the
// year 1403 whose lines are numbered voucher * 100 + row.

#include "../vouchers/VoucherTestSupport.h"

namespace CashTest {
using namespace VoucherTest;

struct Line
{
    int moein;
    const char *debtor;
    const char *creditor;
};

// A voucher written past the entry form, issued by issuer.
inline bool fVoucher(int recNo, const QString &date, int species, const QList<Line> &lines, int issuer = 0)
{
    QString sql =
        QStringLiteral("BEGIN; INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, "
                       "DocumentNo, AdvertNo, DaysNo, DocumentDate, DocumentStateNo, CodeDocumentSpecies, "
                       "SystemDocument, IssuantID, BuildID) VALUES (1, %1, '%2', %1, %1, %1, '%3', 2, %4, 0, "
                       "%5, 2);")
            .arg(recNo)
            .arg(Year, date)
            .arg(species)
            .arg(issuer);
    int row = 0;
    for (const Line &l : lines) {
        ++row;
        sql += QStringLiteral("INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, "
                              "RNMoein, Debtor, Creditor, Des) VALUES (1, %1, %2, %3, %4, %5, %6, 'L%1');")
                   .arg(recNo * 100 + row)
                   .arg(recNo)
                   .arg(row)
                   .arg(l.moein)
                   .arg(QLatin1String(l.debtor), QLatin1String(l.creditor));
    }
    const PgResult r = fExecText(mainDb(), sql + QStringLiteral("COMMIT;"));
    if (!r.ok()) {
        qWarning("%s", qPrintable(r.error()));
        fExecText(mainDb(), QStringLiteral("ROLLBACK"));
    }
    return r.ok();
}

// Kol 11 is the cash account (Moein 111); Moeins 121 and 212 are of the non-cash class.
inline bool fSetUpCashCompany()
{
    if (!fSetUpYear()) return false;
    const PgResult r = fExecText(
        mainDb(),
        QStringLiteral(
            "DELETE FROM Main.Tbl_SystemManager WHERE Company = 1;"
            "INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, AccLenMoein) VALUES "
            "(1, 1, 2, 4);"
            "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup, TypeAccount) VALUES "
            "(1, 1, '1', 'دارایی', 0), (1, 2, '2', 'درآمد', 1);"
            "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal, IsCash) VALUES "
            "(1, 11, 1, '11', 'نقد', 1), (1, 12, 1, '12', 'اشخاص', 0), (1, 21, 2, '21', 'فروش', 0);"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, Formal, "
            "IndexCash) VALUES (1, 111, 11, '1101', 'صندوق', '', 1), (1, 121, 12, '1201', 'بدهکاران', '', "
            "2), "
            "(1, 211, 21, '2101', 'فروش کالا', '', 1), (1, 212, 21, '2102', 'فروش خدمات', '', 2);"));
    if (!r.ok()) qWarning("%s", qPrintable(r.error()));
    return r.ok() &&
           // Opening balance of the cash box.
           fVoucher(1, QStringLiteral("1403/01/01"), 103, {{111, "500", "0"}, {121, "0", "500"}}) &&
           // A receipt of 1,000 for two credits.
           fVoucher(2, QStringLiteral("1403/03/01"), 1,
                    {{111, "1000", "0"}, {211, "0", "600"}, {121, "0", "400"}}) &&
           // A sale on credit: no cash.
           fVoucher(3, QStringLiteral("1403/03/05"), 1, {{121, "300", "0"}, {211, "0", "300"}}) &&
           // Two cash lines sharing the credits.
           fVoucher(4, QStringLiteral("1403/04/01"), 1,
                    {{111, "200", "0"}, {111, "300", "0"}, {211, "0", "200"}, {212, "0", "300"}}) &&
           // A payment.
           fVoucher(5, QStringLiteral("1403/04/10"), 1, {{121, "250", "0"}, {111, "0", "250"}});
}

// The user's classification rows for a cash line, with the amounts given per line ("line:amount").
inline bool fAssign(int cashLine, const QList<QPair<int, QString>> &amounts)
{
    if (value(QStringLiteral("SELECT dbo.SP_Acc_DocumentCashManagement(1, ?, ?)"), {Year, cashLine})
            .toInt() == 0)
        return false;
    for (const auto &[line, amount] : amounts)
        if (!run(QStringLiteral("UPDATE Tbl_Acc_TempDocumentCashManagement SET ValueCash = ?::numeric WHERE "
                                "Company = 1 AND UserID = 0 AND Drecno = ?"),
                 {amount, line}))
            return false;
    return true;
}

// The split as stored now, as the window reads it with its lines ({"DRecNo": amount}).
inline QString fReadSplit(int cashLine)
{
    return value(QStringLiteral("SELECT coalesce(jsonb_object_agg(DRecNo, CashDebtor + CashCreditor), '{}')"
                                " FROM Tbl_Acc_CashCircuit WHERE Company = 1 AND DRecNoCash = ?"),
                 {cashLine});
}

// The save of the split read now.
inline PgResult fSave(int cashLine, const QSqlDatabase &db = mainDb())
{
    return fExecParams(db, QStringLiteral("SELECT dbo.SP_Acc_SaveCashManagement(1, ?, ?::jsonb)"),
                       {cashLine, fReadSplit(cashLine)});
}
} // namespace CashTest
