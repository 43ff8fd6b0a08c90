#include "vouchers/Unit_Arm_ExportDocumentsData.h"

#include "companies/Unit_Arm_CompanyData.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "vouchers/Unit_Acc_DocumentForPrint.h"

#include <QSqlQuery>

IdNames fArmExportSpecies()
{
    return fIdNames(QStringLiteral("SELECT RecNo, NameDocumentSpecies FROM Tbl_Acc_DefineDocumentSpecies "
                                   "WHERE Company = ? ORDER BY RecNo"),
                    {Session.CompanyCode});
}

std::optional<ArmNumbers> fArmVoucherNumbersOf(const QString &start, const QString &end)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT min(DocumentNo), max(DocumentNo) FROM "
                                  "Tbl_Acc_HeadDocumentAccounting WHERE Company = ? AND DocumentDate "
                                  "BETWEEN ? AND ?"),
                   {Session.CompanyCode, start, end});
    if (!q.next()) return std::nullopt;
    return ArmNumbers{q.value(0).toString(), q.value(1).toString()};
}

void pOpenArmExportLines(DataSet &lines, const ArmExportChoice &c)
{
    const QString sql =
        QStringLiteral(
            "SELECT h.Company, a.CodeArm, a.NameArm, h.DocumentNo, h.AdvertNo, h.DaysNo, "
            "s.NameDocumentSpecies,"
            " CASE h.DocumentStateNo WHEN 1 THEN 'ياداشت' WHEN 2 THEN 'موقت' WHEN 3 THEN 'بررسي شده'"
            " WHEN 4 THEN 'دائمي' END AS DocumentStateName, d.Row, g.CodeGroup, g.NameGroup, t.CodeTotal,"
            " t.NameTotal, m.CodeMoein, m.NameMoein, f.CodeFormal, f.StateFormal, f.NameFormal,"
            " sv.TypeFormal AS formal, c.CodeCostCenter, c.NameCostCenter, p.CodeProject, p.NameProject,"
            " d.Debtor, d.Creditor, v.CodeValuta, v.NameValuta, d.CurEqualRate, d.VDebtor AS vDebtor,"
            " d.VCreditor AS vCreditor, d.Des, h.DocumentDate"
            " FROM Tbl_Acc_HeadDocumentAccounting h"
            " LEFT JOIN Tbl_Acc_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = "
            "h.RecNo ") +
        fVoucherLineJoins() +
        QStringLiteral(
            " LEFT JOIN Tbl_Acc_DefineDocumentSpecies s ON s.Company = h.Company AND s.RecNo = "
            "h.CodeDocumentSpecies"
            " LEFT JOIN Tbl_Main_DefineArm a ON a.Company = h.Company AND a.RecNo = "
            "coalesce(nullif(d.DRNArm, 0),"
            " h.RNArm)"
            " LEFT JOIN Tbl_Main_StaticValue sv ON sv.Number = f.StateFormal"
            " WHERE h.Company = ? AND h.DocumentDate BETWEEN ? AND ?"
            " AND (NOT ?::boolean OR h.DocumentNo BETWEEN ? AND ?)"
            " AND (?::integer = 0 OR h.CodeDocumentSpecies = ?) AND (?::integer = 0 OR h.RNArm = ?)"
            " ORDER BY h.DocumentDate, h.DocumentNo, d.Row");
    lines.close();
    lines.setSql(sql, {Session.CompanyCode, c.start, c.end, c.byNumber, c.firstNo, c.lastNo, c.species,
                       c.species, c.branch, c.branch});
    lines.open();
}
