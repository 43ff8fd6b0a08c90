#include "cheques/Unit_Exr_PitchReceiptChequeData.h"

#include "data/Session.h"

#include <QSqlQuery>
#include <QStringList>

SqlStatement fExrOpeningCheques()
{
    return {QStringLiteral("SELECT o.*, o.Id_OperationConsts || ':' || o.RNMoein AS Operation"
                           " FROM Exr.Fun_OpeningCheques(?) o"),
            {Session.CompanyCode}};
}

SqlStatement fExrOpeningValutaChoices()
{
    return {
        QStringLiteral("SELECT RecNo, NameValuta FROM Tbl_Acc_DefineValuta WHERE Company = ? ORDER BY RecNo"),
        {Session.CompanyCode}};
}

SqlStatement fExrOpeningOperationChoices()
{
    return {QStringLiteral(
                "SELECT o.Id_OperationConsts || ':' || o.RNMoein, m.CodeMoein || ' - ' || o.NameOperation"
                " FROM Tbl_Exr_DefineOperation o JOIN Tbl_Acc_DefineMoein m"
                "  ON m.Company = o.Company AND m.RecNo = o.RNMoein"
                " WHERE o.Company = ? AND coalesce(o.IsValuta, 0) = 0"
                "  AND o.Id_OperationConsts IN (9, 10, 11, 12)"
                " ORDER BY o.Id_OperationConsts, m.CodeMoein"),
            {Session.CompanyCode}};
}

SqlStatement fExrOpeningBankChoices()
{
    return {
        QStringLiteral("SELECT RecNo, NameBank FROM Tbl_Acc_DefineBank WHERE Company = ? ORDER BY NameBank"),
        {Session.CompanyCode}};
}

QPair<int, int> fExrOpeningFormal(const QString &code, const QList<int> &kinds)
{
    QStringList list;
    for (int kind : kinds)
        list << QString::number(kind);
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecNo, StateFormal FROM View_Acc_ListFormal WHERE Company = ?"
                                  " AND CodeFormal = ? AND Active = 1 AND StateFormal = ANY (?::int[])"
                                  " ORDER BY StateFormal LIMIT 1"),
                   {Session.CompanyCode, code.trimmed(), QStringLiteral("{%1}").arg(list.join(u','))});
    return q.next() ? QPair<int, int>{q.value(0).toInt(), q.value(1).toInt()} : QPair<int, int>{0, 0};
}

QString fExrOpeningFormalName(const QString &code, const QString &kinds)
{
    return fSqlValue(
        QStringLiteral("SELECT NameFormal FROM View_Acc_ListFormal WHERE Company = ? AND CodeFormal = ?"
                       " AND Active = 1 AND StateFormal = ANY (?::int[]) ORDER BY StateFormal LIMIT 1"),
        {Session.CompanyCode, code.trimmed(), kinds});
}

QString fExrOpeningCashName(const QString &code)
{
    return fSqlValue(QStringLiteral("SELECT NameCash FROM Tbl_Acc_DefineCash WHERE Company = ?"
                                    " AND CodeCash = ? AND Active = 1"),
                     {Session.CompanyCode, code.trimmed()});
}

QString fExrOpeningCashByCode(const QString &code)
{
    return fSqlValue(
        QStringLiteral("SELECT RecNo FROM Tbl_Acc_DefineCash WHERE Company = ? AND CodeCash = ?"),
        {Session.CompanyCode, code.trimmed()});
}

QVariant fExrOpeningDefaultValuta()
{
    return fSqlValue(QStringLiteral("SELECT RecNo FROM Tbl_Acc_DefineValuta WHERE Company = "
                                    "? ORDER BY DefaultValue DESC, RecNo LIMIT 1"),
                     {Session.CompanyCode});
}

QVariant fExrOpeningValutaByCode(const QVariant &code)
{
    return fSqlValue(
        QStringLiteral("SELECT RecNo FROM Tbl_Acc_DefineValuta WHERE Company = ? AND CodeFormal = ?"),
        {Session.CompanyCode, code});
}

QVariant fExrOpeningOperationByMoein(const QVariant &code)
{
    return fSqlValue(
        QStringLiteral("SELECT o.Id_OperationConsts || ':' || o.RNMoein FROM Tbl_Exr_DefineOperation o"
                       " JOIN Tbl_Acc_DefineMoein m ON m.Company = o.Company AND m.RecNo = o.RNMoein"
                       " WHERE o.Company = ? AND m.CodeMoein = ? AND coalesce(o.IsValuta, 0) = 0"
                       "  AND o.Id_OperationConsts IN (9, 10, 11, 12)"
                       " ORDER BY o.Id_OperationConsts, o.RecNo LIMIT 1"),
        {Session.CompanyCode, code});
}

QVariant fExrOpeningBankByName(const QVariant &name)
{
    return fSqlValue(QStringLiteral("SELECT RecNo FROM Tbl_Acc_DefineBank WHERE Company = ? AND NameBank = ?"
                                    " ORDER BY RecNo LIMIT 1"),
                     {Session.CompanyCode, name});
}

int fExrSaveOpeningCheque(const QString &json)
{
    return fSqlValue(QStringLiteral("SELECT RecNo FROM Exr.SP_SaveOpeningCheque(?, ?::jsonb)"),
                     {Session.CompanyCode, json})
        .toInt();
}

void pExrDeleteOpeningCheque(int recNo)
{
    pExecSQL(QStringLiteral("SELECT Exr.SP_DeleteOpeningCheque(?, ?)"), {Session.CompanyCode, recNo});
}
