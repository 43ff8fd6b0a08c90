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

AssSavedLine fAssSaveAcquisition(const QVariantMap &line, const QVariant &version)
{
    TransactionScope scope;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT RecNo, DocumentNo, DRecNo FROM dbo.SP_Ass_SaveAcquisition(?::jsonb, ?)"),
        {fAssJson(line), version});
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
    pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_SetThreadLife(?)"), {asset});
}

QList<int> fAssSaveAccount(const QVariantMap &account, const QVariant &version)
{
    TransactionScope scope;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT DRecNo FROM dbo.SP_Ass_SaveAccount(?::jsonb, ?)"),
                             {fAssJson(account), version});
    QList<int> assets;
    while (q.next())
        assets << q.value(0).toInt();
    for (int asset : std::as_const(assets))
        pAssUpdateLife(asset);
    scope.commit();
    return assets;
}
