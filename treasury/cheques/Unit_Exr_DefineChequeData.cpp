#include "cheques/Unit_Exr_DefineChequeData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"

#include <QSqlQuery>

SqlStatement fExrChequeBookRows()
{
    return {QStringLiteral("SELECT T1.*, T2.CodeFormal AS CodeAccount, T2.NameFormal AS NameAccount, ") +
                fRecordVersionSql(QStringLiteral("exr.chequebook"), QStringLiteral("T1.Company"),
                                  {QStringLiteral("T1.RecNo")}) +
                QStringLiteral(
                    " FROM Tbl_Exr_DefineCheque T1 JOIN View_Acc_ListFormal T2 ON T2.Company = T1.Company"
                    "  AND T2.RecNo = T1.RNAccountBank AND T2.StateFormal = 7"
                    " WHERE T1.Company = ? AND dbo.Fun_Acc_AccountBankReadable(T1.Company, T1.RNAccountBank)"
                    " ORDER BY T1.RecNo"),
            {Session.CompanyCode}};
}

bool fExrChequeBookIssued(int recNo)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM View_Exr_DefineCheque WHERE Company = ? AND RecNo = ? AND Paid > 0"),
        {Session.CompanyCode, recNo});
}

QStringList fExrActiveBankAccount(int recNo)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT CodeFormal, NameFormal FROM View_Acc_ListFormal"
                                  " WHERE Company = ? AND RecNo = ? AND StateFormal = 7 AND Active = 1"),
                   {Session.CompanyCode, recNo});
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

int fExrSaveChequeBook(int recNo, const ExrChequeBook &book, const QVariant &version)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Exr.SP_SaveChequeBook(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             {Session.CompanyCode, recNo, book.account, book.series, book.startSerial,
                              book.leaves, book.date, book.layoutFile, version});
    return q.next() ? q.value(0).toInt() : 0;
}

void pExrDeleteChequeBook(int recNo)
{
    pExecSQL(QStringLiteral("SELECT Exr.SP_DeleteChequeBook(?, ?)"), {Session.CompanyCode, recNo});
}

SqlStatement fExrLeafBookRows(bool voiding)
{
    return {
        QStringLiteral(
            "SELECT T1.*, T2.CodeFormal AS CodeAccount1, T2.NameFormal AS NameAccount"
            " FROM Tbl_Exr_DefineCheque T1 LEFT JOIN View_Acc_ListFormal T2 ON T2.Company = T1.Company"
            "  AND T2.RecNo = T1.RNAccountBank AND T2.StateFormal = 7"
            " WHERE T1.Company = ? AND (? OR dbo.Fun_Acc_AccountBankReadable(T1.Company, T1.RNAccountBank))"
            " ORDER BY T1.RecNo"),
        {Session.CompanyCode, !voiding}};
}

SqlStatement fExrNoteBookRows()
{
    return {QStringLiteral("SELECT T1.*, T1.Amount AS NameAccount FROM Tbl_Exr_DefineDraft T1"
                           " WHERE T1.Company = ? ORDER BY T1.RecNo"),
            {Session.CompanyCode}};
}

SqlStatement fExrBookLeaves(bool notes, int recNo, int status)
{
    return {QStringLiteral("SELECT * FROM ") + (notes ? QStringLiteral("Exr.Fun_DraftBookLeaves(?, ?, ?)")
                                                      : QStringLiteral("Exr.Fun_ChequeBookLeaves(?, ?, ?)")),
            {Session.CompanyCode, recNo, status}};
}

void pExrInvalidateLeaves(int recNo, const QStringList &serials, bool invalidate, int kind)
{
    pExecSQL(QStringLiteral("SELECT Exr.SP_InvalidateLeaves(?, ?, string_to_array(?, ',')::bigint[], ?, ?)"),
             {Session.CompanyCode, recNo, serials.join(u','), invalidate, kind});
}

SqlStatement fExrSeriesBooks(const QVariant &account, const QString &series)
{
    return {
        QStringLiteral("SELECT T1.*, T2.CodeFormal AS CodeAccount1, T2.NameFormal AS NameAccount"
                       " FROM Tbl_Exr_DefineCheque T1 LEFT JOIN View_Acc_ListFormal T2"
                       "  ON T2.Company = T1.Company AND T2.RecNo = T1.RNAccountBank AND T2.StateFormal = 7"
                       " WHERE T1.Company = ? AND T1.RNAccountBank = ? AND T1.Series = ? ORDER BY T1.RecNo"),
        {Session.CompanyCode, account, series}};
}
