#include "companies/Unit_Arm_ManageStandardCodingData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QJsonDocument>
#include <QSqlQuery>

void pOpenArmCodingRows(DataSet &rows, int level, CodingSide side)
{
    rows.setSql(QStringLiteral("SELECT * FROM dbo.Fun_Arm_CodingRows(?, ?) WHERE Side = ?"),
                {Session.CompanyCode, level, int(side)});
    rows.close();
    rows.open();
}

void pArmLinkCoding(int level, CodingLink operation, const QList<int> &own, const QVariant &standard)
{
    pExecSQL(QStringLiteral("SELECT Acc.Sp_LinkingStandardCode(?, ?, ?, ?::integer[], ?)"),
             {Session.CompanyCode, level, int(operation), fSqlIntArray(own), standard});
}

QList<ArmCodingRefusal> fArmLinkCodingRows(int level, const QJsonArray &rows)
{
    QList<ArmCodingRefusal> refused;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT \"Row\", Message, RecNo, StandardRecNo FROM Acc.Sp_LinkingStandardCodeRows(?, "
                       "?, ?::jsonb)"),
        {Session.CompanyCode, level, QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))});
    while (q.next())
        refused.append({q.value(0).toString(), q.value(1).toString(), q.value(2), q.value(3).toInt()});
    return refused;
}
