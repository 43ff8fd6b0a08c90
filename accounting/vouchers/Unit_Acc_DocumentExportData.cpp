#include "vouchers/Unit_Acc_DocumentExportData.h"

#include "data/Session.h"
#include "vouchers/Unit_Acc_DocumentData.h"

SqlStatement fAccAllVouchersRows(const ColumnFilter &filter, const QString &fiscalYear)
{
    QVariantList values{Session.CompanyCode};
    const QString vouchers = fAccVoucherListSql(filter, fiscalYear, values);
    return {
        QStringLiteral(
            "SELECT v.DocumentNo, v.AdvertNo, v.DaysNo, v.DocumentDate, s.NameDocumentSpecies, "
            "CASE v.DocumentStateNo WHEN 1 THEN 'یادداشت' WHEN 2 THEN 'موقت' WHEN 3 THEN 'بررسی شده' "
            "WHEN 4 THEN 'دائمی' END AS StateName, v.DocumentDes, v.Row, v.CodeMoein, v.NameMoein, "
            "v.CodeFormal, v.NameFormal, v.CodeCostCenter, v.NameCostCenter, v.CodeProject, v.NameProject, "
            "v.Des, v.Debtor, v.Creditor, v.CodeValuta, v.CurEqualRate, v.VDebtor, v.VCreditor, "
            "v.DateDetection, v.NoDetection FROM Acc.View_AllDocument v LEFT JOIN "
            "Tbl_Acc_DefineDocumentSpecies s ON s.Company = v.Company AND s.RecNo = v.CodeDocumentSpecies "
            "WHERE v.Company = ? AND v.RecNo IN (SELECT l.RecNo FROM (") +
            vouchers + QStringLiteral(") l) ORDER BY v.DocumentDate, v.DocumentNo, v.Row, v.DRecNo"),
        values};
}

QString fAccStorageFolder()
{
    return fSqlValue(QStringLiteral("SELECT Acc_Comon_Path FROM Main.Tbl_SystemManager WHERE Company = ?"),
                     {Session.CompanyCode})
        .trimmed();
}
