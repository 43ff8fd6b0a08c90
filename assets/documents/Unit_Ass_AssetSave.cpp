#include "documents/Unit_Ass_AssetSave.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "register/Unit_Ass_Function.h"

#include <QJsonDocument>
#include <QSqlQuery>

QString fAssJson(const QVariantMap &values)
{
    return QString::fromUtf8(QJsonDocument::fromVariant(values).toJson(QJsonDocument::Compact));
}

Money fAssMoney(const QVariant &value)
{
    return Money::fromText(value.toString().remove(u',')).value_or(Money());
}

QString fAssWhole(const Money &amount)
{
    return Exact(amount).convert(0).toString();
}

AssSavedLine fAssSaveAcquisition(const QVariantMap &line)
{
    TransactionScope scope;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT RecNo, DocumentNo, DRecNo FROM dbo.SP_Ass_SaveAcquisition(?::jsonb)"),
        {fAssJson(line)});
    if (!q.next()) throw SqlError(fLastSqlError());
    const AssSavedLine saved{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};
    if (line.value(QStringLiteral("RecNo")).toInt() != 0 &&
        !fSqlIsEmpty(
            QStringLiteral(
                "SELECT 1 FROM Tbl_Ass_DetailAsset WHERE Company = ? AND DRecNo = ? AND Total IS NOT NULL"),
            {Session.CompanyCode, saved.firstAsset}))
        pAssUpdateLife(saved.firstAsset);
    scope.commit();
    return saved;
}

void pAssDeleteAcquisitionAsset(int asset)
{
    TransactionScope scope;
    pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_DeleteAcquisitionAsset(?)"), {asset});
    scope.commit();
}

void pAssUpdateLife(int asset)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT d.IsExploit, d.ExploitDate, d.CalculationDate, h.IndexDocument, m.Value, r.StyleDep, "
            "r.Value, d.Total, d.MaxPricePaper, f.EndFiscalYear FROM Tbl_Ass_DetailAsset d "
            "JOIN Tbl_Ass_HeadAsset h ON h.Company = d.Company AND h.RecNo = d.RefRecNo "
            "JOIN Tbl_Ass_AssetModify m ON m.Company = d.Company AND m.RefRecNo = d.DRecNo AND m.Ranking = 1 "
            "JOIN Tbl_Ass_SpeciesAsset s ON s.Company = m.Company AND s.RecNo = m.RNGroup "
            "LEFT JOIN Tbl_Ass_DefineDepreciation r ON r.Company = s.Company AND r.RecNo = s.RNDep "
            "LEFT JOIN Tbl_Main_DefineFiscalYear f ON f.Company = h.Company AND f.StartFiscalYear = "
            "h.FiscalYear "
            "WHERE d.Company = ? AND d.DRecNo = ?"),
        {Session.CompanyCode, asset});
    if (!q.next()) throw SqlError(QStringLiteral("دارایی وجود ندارد."));
    AssCompletionInput in;
    in.inOperation = q.value(0).toInt() == 1;
    in.operationDate = q.value(1).toString();
    in.calculationDate = q.value(2).toString();
    in.kind = q.value(3).toInt();
    in.rate = q.value(4).toInt();
    in.style = q.value(5).toInt();
    in.percent = q.value(6).toDouble();
    in.cost = fAssMoney(q.value(7));
    in.residual = fAssMoney(q.value(8));
    in.fiscalYearEnd = q.value(9).toString();
    const AssLife life = fAssLife(in);
    pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_SetThreadLife(?, ?, ?, ?, ?)"),
             {asset, life.start, life.complete, life.completeDays, life.counterDays});
}

QList<int> fAssSaveAccount(const QVariantMap &account)
{
    TransactionScope scope;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT DRecNo FROM dbo.SP_Ass_SaveAccount(?::jsonb)"),
                             {fAssJson(account)});
    QList<int> assets;
    while (q.next())
        assets << q.value(0).toInt();
    for (int asset : std::as_const(assets))
        pAssUpdateLife(asset);
    scope.commit();
    return assets;
}
