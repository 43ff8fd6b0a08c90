#include "vouchers/Unit_Arm_DocumentData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "vouchers/Unit_Acc_DocumentData.h"

#include <QSqlQuery>

ArmVoucherChart fArmVoucherChart(const QString &company)
{
    ArmVoucherChart chart;
    chart.branches =
        !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Main_DefineArm WHERE Company = ?"), {company});
    chart.currency = !fSqlIsEmpty(
        QStringLiteral(
            "SELECT 1 FROM Tbl_Acc_DefineMoein WHERE Company = ? AND Active = 1 AND Formal LIKE '%{8}%'"),
        {company});
    chart.detection = !fSqlIsEmpty(
        QStringLiteral(
            "SELECT 1 FROM Tbl_Acc_DefineMoein WHERE Company = ? AND Active = 1 AND IsDetection = 1"),
        {company});
    return chart;
}

IdNames fArmSpecies(const QString &company, const QString &voucherFormMode)
{
    return fIdNames(
        QStringLiteral(
            "SELECT RecNo, NameDocumentSpecies FROM Tbl_Acc_DefineDocumentSpecies WHERE Company = ? AND "
            "(CASE WHEN ? = '0' THEN RecNo <> ? WHEN ? = '1' THEN RecNo = ? ELSE true END) "
            "ORDER BY RecNo"),
        {company, voucherFormMode, int(ArmSpecies::Corrections), voucherFormMode,
         int(ArmSpecies::Corrections)});
}

std::optional<ArmNumberRange> fArmNumberRange(const QString &company, const QString &fiscalYear)
{
    QSqlQuery range =
        fOpenQuery(QStringLiteral("SELECT StartNumber, EndNumber FROM dbo.Fun_Acc_VoucherRange(?, ?)"),
                   {company, fiscalYear});
    if (!range.next() || range.value(1).isNull()) return std::nullopt;
    return ArmNumberRange{range.value(0).toInt(), range.value(1).toInt()};
}

void pOpenArmVoucherList(DataSet &heads, const QString &company, const QString &voucherFormMode,
                         const QList<QPair<QString, QVariant>> &filter, const QString &lineTable)
{
    QVariantList values{company.toInt(), Session.FiscalYearStart, voucherFormMode,
                        int(ArmSpecies::Corrections), int(ArmSpecies::Corrections)};
    const QString condition = fVoucherFilterSql(filter, lineTable, values);
    heads.setSql(
        QStringLiteral("SELECT h.* FROM View_Arm_HeadDocumentAccounting h WHERE h.Company = ANY "
                       "(dbo.Fun_Arm_GroupCompanies(?)) AND h.FiscalYear = ? AND (CASE WHEN ? = '0' THEN "
                       "h.CodeDocumentSpecies <> ? ELSE h.CodeDocumentSpecies = ? END)") +
            condition + QStringLiteral(" ORDER BY h.DocumentDate, h.DocumentNo"),
        values);
    heads.close();
    heads.open();
}

ArmCopied fArmCopyVoucher(int company, int voucherCompany, int recNo, const QString &endDate)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecNo, DocumentNo FROM dbo.SP_Arm_CopyDocument(?, ?, ?, ?, ?)"),
                   {company, voucherCompany, recNo, Session.FiscalYearStart, endDate});
    if (!q.next()) return {};
    return {q.value(0).toInt(), q.value(1).toString()};
}

void pArmSortVouchers()
{
    TransactionScope transaction;
    pExecSQL(QStringLiteral("SELECT dbo.SP_Arm_SortDocument(?, '', ?)"),
             {Session.FiscalYearStart, Session.CompanyCode});
    transaction.commit();
}

void pOpenArmAllDocumentRows(DataSet &rows)
{
    rows.close();
    rows.setSql(QStringLiteral("SELECT * FROM dbo.Fun_Arm_AllDocumentRows(?, ?)"),
                {Session.CompanyCode, Session.FiscalYearStart});
    rows.open();
}

void pArmStagedVoucherStep(const QString &action, const QList<int> &keys)
{
    fOpenQuery(QStringLiteral("SELECT * FROM dbo.SP_Arm_SaveDocumentFromAxilarySystem(?, ?, ?, ?, ?::int[])"),
               {Session.CompanyCode, Session.UserCode, Session.FiscalYearStart, action, fSqlIntArray(keys)});
}
