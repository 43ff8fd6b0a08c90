#include "core/Unit_Exr_DefineOperationData.h"

#include "data/Session.h"

#include <QSqlQuery>

namespace {
QVariantList fExrOperationValues(const ExrOperationAccount &account, int recNo)
{
    return {
        account.code,        account.name, account.moein, account.valuta ? 1 : 0, account.byDefault ? 1 : 0,
        Session.CompanyCode, recNo};
}
} // namespace

SqlStatement fExrDefinedOperations()
{
    return {
        QStringLiteral(
            "SELECT RecNo, Id_OperationConsts, NameOperation, RNMoein, IsValuta, IsDefault, KindReceipt,"
            " CodeMoein, NameMoein, CASE WHEN IsValuta = 1 THEN 'بله' ELSE '' END AS Valuta,"
            " CASE WHEN IsDefault = 1 THEN 'بله' ELSE '' END AS \"Default\" FROM View_Exr_DefinedOperations"
            " WHERE Company = ? ORDER BY Id_OperationConsts, RecNo"),
        {Session.CompanyCode}};
}

void pExrEnsureOperationMoeinRows()
{
    fSqlValue(QStringLiteral("SELECT Exr.SP_OperationMoeinRows(?)"), {Session.CompanyCode});
}

SqlStatement fExrOperationMoeinRows()
{
    return {QStringLiteral("SELECT T1.Id, T1.OperationName, T1.RNMoein, M.CodeMoein, M.NameMoein"
                           " FROM Tbl_Exr_OperationMoein T1 LEFT JOIN Tbl_Acc_DefineMoein M"
                           "  ON M.Company = T1.Company AND M.RecNo = T1.RNMoein"
                           " WHERE T1.Company = ? ORDER BY T1.Id"),
            {Session.CompanyCode}};
}

QString fExrOperationCodesSql()
{
    return QStringLiteral("SELECT Id, OperationName FROM Tbl_Exr_OperationsConsts ORDER BY Id");
}

QList<std::pair<int, QString>> fExrOperationCodes()
{
    QList<std::pair<int, QString>> codes;
    QSqlQuery q = fOpenQuery(fExrOperationCodesSql());
    while (q.next())
        codes.append({q.value(0).toInt(), q.value(1).toString()});
    return codes;
}

QString fExrActiveMoeinName(const QString &code)
{
    return fSqlValue(QStringLiteral("SELECT NameMoein FROM Tbl_Acc_DefineMoein"
                                    " WHERE Company = ? AND CodeMoein = ? AND Active = 1"),
                     {Session.CompanyCode, code.trimmed()});
}

int fExrActiveMoeinRecNo(const QString &code)
{
    return fSqlValue(
               QStringLiteral("SELECT RecNo FROM Tbl_Acc_DefineMoein WHERE Company = ? AND CodeMoein = ?"
                              " AND Active = 1"),
               {Session.CompanyCode, code.trimmed()})
        .toInt();
}

bool fExrOperationDuplicate(int moein, int code, int recNo)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Exr_DefineOperation WHERE Company = ? AND RNMoein = ?"
                       " AND Id_OperationConsts = ? AND RecNo <> ?"),
        {Session.CompanyCode, moein, code, recNo});
}

bool fExrOperationChangeUsed(int recNo, int moein, int code)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Exr_DefineOperation O JOIN Tbl_Exr_DetailDocument D"
                                       " ON D.Company = O.Company AND D.RNMoein = O.RNMoein"
                                       " AND D.Id_OperationConsts = O.Id_OperationConsts"
                                       " WHERE O.Company = ? AND O.RecNo = ? AND (O.RNMoein <> ?"
                                       " OR O.Id_OperationConsts <> ?)"),
                        {Session.CompanyCode, recNo, moein, code});
}

bool fExrOperationUsed(int recNo)
{
    return !fSqlIsEmpty(
        QStringLiteral(
            "SELECT 1 FROM Tbl_Exr_DefineOperation O JOIN Tbl_Exr_DetailDocument D"
            " ON D.Company = O.Company AND D.RNMoein = O.RNMoein"
            " AND D.Id_OperationConsts = O.Id_OperationConsts WHERE O.Company = ? AND O.RecNo = ?"),
        {Session.CompanyCode, recNo});
}

QString fExrMoeinPickerSource()
{
    return QStringLiteral("(SELECT M.*, Acc.Fun_FormalsMoein(M.Company, M.RecNo) AS Formals,"
                          " CASE WHEN M.Formal LIKE '%{8}%' THEN 1 ELSE 0 END AS IsValuta"
                          " FROM Tbl_Acc_DefineMoein M) AS Tbl_Acc_DefineMoein");
}

int fExrNewOperationKey()
{
    return fSqlValue(QStringLiteral("SELECT Main.SP_GeneratePK(?, 'dbo', 'Tbl_Exr_DefineOperation')"),
                     {Session.CompanyCode})
        .toInt();
}

void pExrInsertOperation(const ExrOperationAccount &account, int recNo)
{
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Exr_DefineOperation (Id_OperationConsts, NameOperation, RNMoein,"
                            " IsValuta, IsDefault, Company, RecNo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             fExrOperationValues(account, recNo));
}

void pExrUpdateOperation(const ExrOperationAccount &account, int recNo)
{
    pExecSQL(QStringLiteral("UPDATE Tbl_Exr_DefineOperation SET Id_OperationConsts = ?, NameOperation = ?,"
                            " RNMoein = ?, IsValuta = ?, IsDefault = ? WHERE Company = ? AND RecNo = ?"),
             fExrOperationValues(account, recNo));
}

void pExrDeleteOperation(int recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Exr_DefineOperation WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, recNo});
}

void pExrSetSideMoein(int id, const QVariant &moein)
{
    pExecSQL(QStringLiteral("UPDATE Tbl_Exr_OperationMoein SET RNMoein = ? WHERE Company = ? AND Id = ?"),
             {moein, Session.CompanyCode, id});
}

QString fExrActiveMoeinsCondition()
{
    return QStringLiteral(" AND Active = 1");
}
