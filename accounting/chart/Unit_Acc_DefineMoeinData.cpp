#include "chart/Unit_Acc_DefineMoeinData.h"

#include "chart/Unit_Acc_ChartCodesData.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"

#include <QSqlQuery>

SqlStatement fAccMoeinRows(int total)
{
    // Each Moein with the version its save sends back (fEditVersion).
    return {QStringLiteral("SELECT l.*, ") +
                fRecordVersionSql(QStringLiteral("acc.moein"), QStringLiteral("l.Company"),
                                  {QStringLiteral("l.RecNo")}) +
                QStringLiteral(" FROM (") + fMoeinListSql() + QStringLiteral(") l ORDER BY l.CodeMoein"),
            {Session.CompanyCode, total, total}};
}

bool fAccHasActiveMoein()
{
    return fOpenQuery(
               QStringLiteral("SELECT 1 FROM Tbl_Acc_DefineMoein WHERE Company = ? AND Active = 1 LIMIT 1"),
               {Session.CompanyCode})
        .next();
}

AccMoeinVoucherUse fAccMoeinVoucherUse(int moein)
{
    QSqlQuery use = fOpenQuery(QStringLiteral("SELECT * FROM Acc.Fun_MoeinVoucherUse(?, ?, ?)"),
                               {Session.CompanyCode, moein, Session.FiscalYearStart});
    if (!use.next()) return {};
    return {.checked = use.value(0).toBool(), .used = use.value(1).toBool()};
}

bool fAccMoeinCodeHeld(const QString &code, int recNo)
{
    return !fSqlIsEmpty(
        QStringLiteral(
            "SELECT 1 FROM Tbl_Acc_DefineMoein WHERE Company = ? AND CodeMoein = ? AND RecNo <> ?"),
        {Session.CompanyCode, code, recNo});
}

bool fAccMoeinCopied(int moein)
{
    return fSqlValue(QStringLiteral("SELECT Acc.Fun_MoeinCopied(?, ?)::int"), {Session.CompanyCode, moein}) !=
           QLatin1String("0");
}

bool fAccMoeinInTemporaryVouchers(int moein)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Acc_HeadDocumentAccounting h WHERE h.Company = ? AND "
                       "h.FiscalYear = ? AND h.DocumentStateNo = 2 AND EXISTS (SELECT 1 FROM "
                       "Tbl_Acc_DetailDocumentAccounting d WHERE d.Company = h.Company AND "
                       "d.RefRecNo = h.RecNo AND d.RNMoein = ?)"),
        {Session.CompanyCode, Session.FiscalYearStart, moein});
}

namespace {
QVariantList fMoeinFields(const AccMoein &m)
{
    return {m.total,           m.code, m.name, m.latinName, m.essence, m.active, m.isDetection,
            m.budgetReporting, m.cog,  m.type, m.typeRef,   m.group,   m.formal};
}
} // namespace

void pAccInsertMoein(int recNo, const AccMoein &moein)
{
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Acc_DefineMoein (RefTotal, CodeMoein, NameMoein, NameMoeinEN,"
                       " EssenceAccount, Active, IsDetection, BudgetReporting, COG, MoeinType, RNMoeinType,"
                       " RNGroupMoein, Formal, IndexCash, Company, RecNo)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?)"),
        fMoeinFields(moein) + QVariantList{Session.CompanyCode, recNo});
}

void pAccUpdateMoein(int recNo, const AccMoein &moein, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT Acc.SP_UpdateMoein(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?::integer,"
                            " ?::integer, ?, ?, ?::bigint)"),
             QVariantList{Session.CompanyCode, recNo} + fMoeinFields(moein) +
                 QVariantList{Session.FiscalYearStart, version});
}

void pAccUpdateMoeinFlags(int recNo, const AccMoein &flags, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT Acc.SP_UpdateMoeinFlags(?, ?, ?, ?, ?, ?, ?, ?::bigint)"),
             {Session.CompanyCode, recNo, flags.active, flags.isDetection, flags.budgetReporting, flags.cog,
              flags.type, version});
}

QList<int> fAccMoeinUsingSystems(int moein)
{
    QSqlQuery uses = fOpenQuery(QStringLiteral("SELECT SystemNo FROM Acc.Fun_ErrorChangeMoien(?, ?)"),
                                {Session.CompanyCode, moein});
    QList<int> systems;
    while (uses.next())
        systems << uses.value(0).toInt();
    return systems;
}

void pAccDeleteMoein(int recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Acc_DefineMoein WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, recNo});
}
