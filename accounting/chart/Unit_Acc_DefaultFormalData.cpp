#include "chart/Unit_Acc_DefaultFormalData.h"

#include "chart/Unit_Acc_FormalKinds.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>
#include <QStringList>

namespace {
// The group column of a kind's default: "RNGroupFormal" + the account column without "RN".
QString fDefaultFormalGroupColumn(const FormalKind &kind)
{
    return QStringLiteral("RNGroupFormal") + QLatin1String(kind.memberField).mid(2);
}
} // namespace

QList<AccDefaultFormal> fAccDefaultFormals()
{
    // One row per kind: the default account's code and name from the list of every kind, its group's name.
    QStringList kinds;
    for (int kind = 1; kind <= FormalKindCount; ++kind) {
        const FormalKind &k = *fFormalKind(kind);
        kinds << QStringLiteral("(%1, A.%2, A.%3)")
                     .arg(kind)
                     .arg(QLatin1String(k.memberField), fDefaultFormalGroupColumn(k));
    }
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT K.Kind, L.CodeFormal, L.NameFormal, G.Name FROM Tbl_Acc_DefineFormalAssumption A "
            "CROSS JOIN LATERAL (VALUES %1) K(Kind, Account, GroupKey) "
            "LEFT JOIN View_Acc_ListFormal L ON L.Company = A.Company AND L.RecNo = K.Account "
            "AND L.StateFormal = K.Kind LEFT JOIN Tbl_Acc_DefineGroupFormal G ON "
            "G.Company = A.Company AND G.RecNo = K.GroupKey WHERE A.Company = ?")
            .arg(kinds.join(QLatin1String(", "))),
        {Session.CompanyCode});
    QList<AccDefaultFormal> defaults;
    while (q.next())
        defaults.append(
            {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return defaults;
}

void pAccSaveDefaultFormal(int kind, int account, int group)
{
    const FormalKind *k = fFormalKind(kind);
    if (!k) return;
    const QString columns = QLatin1String(k->memberField) + QStringLiteral(" = ?, ") +
                            fDefaultFormalGroupColumn(*k) + QStringLiteral(" = ?");
    const QVariant groupValue = group != 0 ? QVariant(group) : QVariant(QMetaType::fromType<int>());
    if (fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Acc_DefineFormalAssumption WHERE Company = ?"),
                    {Session.CompanyCode})) {
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Acc_DefineFormalAssumption (Company, RecNo, %1, %2) "
                                "VALUES (?, ?, ?, ?)")
                     .arg(QLatin1String(k->memberField), fDefaultFormalGroupColumn(*k)),
                 {Session.CompanyCode,
                  fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Acc_DefineFormalAssumption")),
                  account, groupValue});
    } else {
        pExecSQL(QStringLiteral("UPDATE Tbl_Acc_DefineFormalAssumption SET ") + columns +
                     QStringLiteral(" WHERE Company = ?"),
                 {account, groupValue, Session.CompanyCode});
    }
}

void pAccConfirmTransferredNotes()
{
    TransactionScope transaction;
    fOpenQuery(QStringLiteral("SELECT dbo.Sp_Arm_ConfirmTransferedDocuments(?, ?, ?)"),
               {Session.FiscalYearStart, Session.CompanyCode, Session.UserCode});
    transaction.commit();
}
