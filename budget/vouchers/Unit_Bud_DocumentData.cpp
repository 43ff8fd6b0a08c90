#include "vouchers/Unit_Bud_DocumentData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "vouchers/Unit_Acc_DocumentData.h"

#include <QJsonDocument>
#include <QSqlQuery>

namespace {
QString fRowsJson(const QVariantList &rows)
{
    return QString::fromUtf8(QJsonDocument::fromVariant(rows).toJson(QJsonDocument::Compact));
}
} // namespace

KeyNames fBudViewedArms()
{
    return fKeyNames(
        QStringLiteral("SELECT a.RecNo, a.NameArm FROM Tbl_Main_DefineArm a JOIN Tbl_Main_ArmUsers u ON "
                       "u.Company = a.Company AND u.RNArm = a.RecNo AND u.UserID = ? AND u.AccessView "
                       "= 1 WHERE a.Company = ? ORDER BY a.RecNo"),
        {Session.UserCode, Session.CompanyCode});
}

KeyNames fBudDocumentSpecies()
{
    return fKeyNames(
        QStringLiteral("SELECT RecNo, NameDocumentSpecies FROM Tbl_Bud_DefineDocumentSpecies WHERE "
                       "Company = ? ORDER BY RecNo"),
        {Session.CompanyCode});
}

KeyNames fBudStandardPeriods()
{
    return fKeyNames(QStringLiteral("SELECT RecNo, Name FROM Tbl_Clr_StandardPeriod WHERE Company = ? "
                                    "AND FiscalYear = ? ORDER BY RecNo"),
                     {Session.CompanyCode, Session.FiscalYearStart});
}

void pOpenBudSpeciesList(DataSet &list, const QString &voucherFormMode)
{
    list.close();
    list.setSql(QStringLiteral("SELECT RecNo, NameDocumentSpecies, NameDocumentSpeciesLatin, NoDelete FROM "
                               "Tbl_Bud_DefineDocumentSpecies WHERE Company = ? AND (CASE ? WHEN '0' THEN "
                               "RecNo <> 200 WHEN '1' THEN RecNo = 200 ELSE true END) ORDER BY RecNo"),
                {Session.CompanyCode, voucherFormMode});
    list.open();
}

VoucherChart fBudgetChart()
{
    VoucherChart chart;
    chart.Moein = QStringLiteral("Tbl_Bud_DefineMoein");
    chart.Total = QStringLiteral("Tbl_Bud_DefineTotal");
    chart.Group = QStringLiteral("Tbl_Bud_DefineGroup");
    chart.Formals = QStringLiteral("View_Bud_VoucherFormals");
    chart.CostCenter = QStringLiteral("Tbl_Bud_DefineCostCenter");
    chart.Project = QStringLiteral("Tbl_Bud_DefineProject");
    chart.Valuta = QStringLiteral("Tbl_Bud_DefineValuta");
    chart.ArmCostCenters.clear();
    chart.GroupPaths = false;
    return chart;
}

bool fBudActiveValuta()
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Bud_DefineMoein WHERE Company = ? AND Active = 1 AND "
                       "Formal LIKE '%{8}%'"),
        {Session.CompanyCode});
}

bool fBudActiveDetection()
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Bud_DefineMoein WHERE Company = ? AND Active = 1 AND "
                       "IsDetection = 1"),
        {Session.CompanyCode});
}

bool fBudNumberingRange()
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Main_FiscalYearNumber n JOIN Tbl_Main_DocumentNumber k ON "
                       "k.Company = n.Company AND k.RecNo = n.RecNo WHERE n.Company = ? AND "
                       "n.StartFiscalYear = ? AND k.IndexDocument = 100 AND coalesce(n.EndNumber, 0) > 0"),
        {Session.CompanyCode, Session.FiscalYearStart});
}

void pOpenBudDocumentHeads(DataSet &heads, const ColumnFilter &filter, const QString &listLines)
{
    QVariantList values{Session.CompanyCode, Session.FiscalYearStart};
    const QString condition = fVoucherFilterSql(filter, listLines, values);
    heads.setSql(QStringLiteral("SELECT h.* FROM View_Bud_HeadDocumentAccounting h WHERE h.Company = ? "
                                "AND h.FiscalYear = ?") +
                     condition + QStringLiteral(" ORDER BY h.DocumentDate, h.DocumentNo"),
                 values);
    heads.close();
    heads.open();
}

BudSavedVoucher fBudSaveScratchAsNote(const QString &date, int species, int arm, const QVariant &period,
                                      BudgetKind kind)
{
    // The fetched lines become new lines of a new voucher.
    pExecSQL(QStringLiteral("UPDATE Tbl_Bud_TempExportation SET DRecNo = 0, SaveRecord = 1 WHERE Company = ? "
                            "AND UserID = ?"),
             {Session.CompanyCode, Session.UserCode});
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT RecNo, DocumentNo FROM dbo.SP_Bud_SaveDocument(?, 0, ?, ?, ?, ?, NULL, 0, ?, ?, ?)"),
        {Session.CompanyCode, int(BudDocumentState::Note), Session.FiscalYearStart, date, species, arm,
         period, int(kind)});
    if (!q.next()) return {};
    return {q.value(0).toInt(), q.value(1).toString()};
}

void pOpenBudExportLines(DataSet &lines, const BudExportChoice &choice)
{
    // The branch filter is the header's even where the line's branch is shown.
    lines.close();
    lines.setSql(
        QStringLiteral(
            "SELECT h.Company, coalesce(la.CodeArm, ha.CodeArm) AS CodeArm, coalesce(la.NameArm, ha.NameArm) "
            "AS NameArm, h.DocumentNo, h.DocumentDate, h.DaysNo, h.NameDocumentSpecies, "
            "(ARRAY['ياداشت', 'موقت', 'بررسي شده', 'دائمي'])[h.DocumentStateNo] AS DocumentStateName, l.Row, "
            "g.NameGroup, t.NameTotal, l.CodeMoein, m.NameMoein, l.CodeFormal, l.StateFormal, f.NameFormal, "
            "f.TypeFormal AS formal, l.CodeCostCenter, c.NameCostCenter, l.CodeProject, p.NameProject, "
            "trim_scale(l.Debtor) AS Debtor, trim_scale(l.Creditor) AS Creditor, l.CodeValuta, v.NameValuta, "
            "trim_scale(l.VDebtor) AS VDebtor, trim_scale(l.VCreditor) AS VCreditor, l.Des "
            "FROM View_Bud_HeadDocumentAccounting h "
            "LEFT JOIN View_Bud_AllDocument l ON l.Company = h.Company AND l.RefRecNo = h.RecNo "
            "LEFT JOIN Tbl_Bud_DetailDocumentAccounting d ON d.Company = l.Company AND d.DRecNo = l.DRecNo "
            "LEFT JOIN Tbl_Bud_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein "
            "LEFT JOIN Tbl_Bud_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal "
            "LEFT JOIN Tbl_Bud_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup "
            "LEFT JOIN View_Bud_ListFormal f ON f.Company = d.Company AND f.StateFormal = l.StateFormal AND "
            "f.RecNo = coalesce(d.RNOther, d.RNPersona, d.RNCompany, d.RNCredibility, d.RNAccountBank, "
            "d.RNAsset, "
            "d.RNCash, d.RNCellar, d.RNSaleGroupObject, d.RNSaleGroupCustomer) "
            "LEFT JOIN Tbl_Bud_DefineCostCenter c ON c.Company = d.Company AND c.RecNo = d.RNCostCenter "
            "LEFT JOIN Tbl_Bud_DefineProject p ON p.Company = d.Company AND p.RecNo = d.RNProject "
            "LEFT JOIN Tbl_Bud_DefineValuta v ON v.Company = d.Company AND v.RecNo = d.RNValuta "
            "LEFT JOIN Tbl_Main_DefineArm ha ON ha.Company = h.Company AND ha.RecNo = h.RNArm "
            "LEFT JOIN Tbl_Main_DefineArm la ON la.Company = h.Company AND la.RecNo = l.DRNArm "
            "WHERE h.Company = ? AND h.FiscalYear = ? AND h.DocumentDate COLLATE \"C\" >= ? AND "
            "h.DocumentDate COLLATE \"C\" <= ? "
            "AND (? = 0 OR h.CodeDocumentSpecies = ?) AND (? = 0 OR h.RNArm = ?) AND (? = 0 OR h.RNPeriod = "
            "?) "
            "ORDER BY h.DocumentDate, h.DocumentNo, l.Row"),
        {Session.CompanyCode, Session.FiscalYearStart, choice.start, choice.end, choice.species,
         choice.species, choice.arm, choice.arm, choice.period, choice.period});
    lines.setFetchMode(DataSet::FetchMode::Whole);
    lines.open();
}

void pOpenBudImportCheck(DataSet &statuses, int period, const QVariantList &rows)
{
    statuses.close();
    statuses.setSql(
        QStringLiteral("SELECT Line, DocumentNo, Status, DateStatus, StatusText, CASE DateStatus WHEN 1 "
                       "THEN 'صحيح' ELSE 'نامعتبر' END AS DateText FROM "
                       "dbo.SP_Bud_ImportDocuments(?, ?, ?, ?::jsonb, false)"),
        {Session.CompanyCode, Session.FiscalYearStart, period, fRowsJson(rows)});
    statuses.setFetchMode(DataSet::FetchMode::Whole);
    statuses.open();
}

QStringList fBudImportDocuments(int period, const QVariantList &rows)
{
    QStringList adverts;
    TransactionScope work;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT AdvertNo FROM dbo.SP_Bud_ImportDocuments(?, ?, ?, ?::jsonb, true)"),
                   {Session.CompanyCode, Session.FiscalYearStart, period, fRowsJson(rows)});
    while (q.next())
        adverts << q.value(0).toString();
    work.commit();
    return adverts;
}
