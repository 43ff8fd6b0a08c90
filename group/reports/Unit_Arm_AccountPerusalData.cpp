#include "reports/Unit_Arm_AccountPerusalData.h"

#include "data/Unit_Sql.h"

namespace {
// A server array ("{1,2,3}") as numbers.
QList<int> fIntArray(const QString &text)
{
    QList<int> numbers;
    for (const QString &part : QString(text).remove(u'{').remove(u'}').split(u',', Qt::SkipEmptyParts))
        numbers << part.toInt();
    return numbers;
}
} // namespace

QString fArmPerusalBuildSql(const QStringList &arguments)
{
    return QStringLiteral("SELECT * FROM dbo.SP_Arm_AccountPerusal(%1)")
        .arg(arguments.join(QStringLiteral(", ")));
}

QString fArmPerusalRowsSql()
{
    return QStringLiteral("SELECT * FROM (SELECT * FROM Tbl_Arm_TempAccountPerusal ORDER BY Seq) r");
}

QList<int> fArmGroupCompanies(int company)
{
    return fIntArray(fSqlValue(QStringLiteral("SELECT dbo.Fun_Arm_GroupCompanies(?)"), {company}));
}
