#include "vouchers/Unit_Acc_ExcelToTSZData.h"

#include "data/Session.h"

#include <QJsonDocument>
#include <QSqlQuery>

namespace {
QString fImportJson(const QJsonArray &lines)
{
    return QString::fromUtf8(QJsonDocument(lines).toJson(QJsonDocument::Compact));
}
} // namespace

QString fAccBranchKeyOfCode(const QString &code)
{
    return fSqlValue(QStringLiteral("SELECT RecNo FROM Tbl_Main_DefineArm WHERE Company = ? AND CodeArm = ?"),
                     {Session.CompanyCode, code});
}

bool fAccUserEditsBranch(int branch)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Main_ArmUsers WHERE Company = ? AND UserID = ? "
                                       "AND RNArm = ? AND AccessEdit = 1"),
                        {Session.CompanyCode, Session.UserCode, branch});
}

QList<QPair<int, int>> fAccCheckImportLines(const QJsonArray &lines)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT \"Ordinal\", \"Status\" FROM dbo.Fun_Acc_CheckMFCP(?, ?::jsonb)"),
                   {Session.CompanyCode, fImportJson(lines)});
    QList<QPair<int, int>> statuses;
    while (q.next())
        statuses.append({q.value(0).toInt(), q.value(1).toInt()});
    return statuses;
}

int fAccStageImportVouchers(const QJsonArray &lines, bool asNotes, int species, int ledger)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT dbo.SP_Acc_ImportAuxiliaryExcel(?, ?, ?, ?::jsonb, ?, ?::integer, ?::integer)"),
        {Session.CompanyCode, Session.UserCode, Session.FiscalYearStart, fImportJson(lines), asNotes, species,
         ledger});
    return q.next() ? q.value(0).toInt() : 0;
}

SqlStatement fAccImportFormalKinds()
{
    return {QStringLiteral("SELECT TypeFormal, Number FROM Tbl_Main_StaticValue "
                           "WHERE Number NOT IN (0, 4, 5) AND TypeFormal IS NOT NULL ORDER BY Number"),
            {}};
}

SqlStatement fAccEmptyTextRow(const QStringList &fields)
{
    QStringList columns;
    for (const QString &field : fields)
        columns << QStringLiteral("NULL::text AS ") + field;
    return {QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" WHERE false"),
            {}};
}
