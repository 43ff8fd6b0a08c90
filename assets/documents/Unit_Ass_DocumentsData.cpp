#include "documents/Unit_Ass_DocumentsData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "register/Unit_Ass_Function.h"

#include <QSqlQuery>

namespace {
// The version of the family's document of each row (row: the list's alias of the header's columns, its
// company and RecNo), which the document's saves send back.
QString fVersionSql(const QString &family, const QString &row)
{
    return fRecordVersionSql(family, row + QStringLiteral("Company"), {row + QStringLiteral("RecNo")});
}

void pOpen(DataSet &list, const QString &sql, const QVariantList &values)
{
    list.close();
    list.setSql(sql, values);
    list.open();
}

// The rows of source (v) with the codes and names of their counter accounts, for the company and the
// condition. Detail accounts of different kinds may share a key: each column is read with its own kind.
QString fAccountSql(const QString &source, const QString &condition)
{
    return QStringLiteral(
               "SELECT v.*, m.CodeMoein, f.CodeFormal, f.NameFormal AS NameFormal, "
               "cc.CodeFormal AS CodeCostCenter, pr.CodeFormal AS CodeProject, f.StateFormal FROM %1 v "
               "LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = v.Company AND m.RecNo = v.AccRNMoein "
               "LEFT JOIN View_Acc_ListFormal f ON f.Company = v.Company AND (f.StateFormal, f.RecNo) "
               "IN ((1, v.AccRNOther), (2, v.AccRNPersona), (3, v.AccRNCompany), (7, "
               "v.AccRNAccountBank), (9, v.AccRNCellar)) "
               "LEFT JOIN View_Acc_ListFormal cc ON cc.Company = v.Company AND cc.StateFormal = 4 AND "
               "cc.RecNo = v.AccRNCostCenter LEFT JOIN View_Acc_ListFormal pr ON pr.Company = "
               "v.Company AND pr.StateFormal = 5 AND pr.RecNo = v.AccRNProject WHERE v.Company = ? AND %2")
        .arg(source, condition);
}
} // namespace

void pOpenAssAcquisitions(DataSet &list, int kind)
{
    pOpen(list,
          QStringLiteral("SELECT *, ") + fVersionSql(QStringLiteral("ass.document"), {}) +
              QStringLiteral(" FROM View_Ass_TableAsset WHERE Company = ? AND FiscalYear = ? AND "
                             "IndexDocument = ? AND coalesce(Ranking, 0) <= 1 ORDER BY DocumentNo, DRecNo"),
          {Session.CompanyCode, Session.FiscalYearStart, kind});
}

bool fAssTypedNumbers(int kind)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Main_FiscalYearNumber t JOIN Tbl_Main_DocumentNumber n "
                       "ON n.Company = t.Company AND n.RecNo = t.RecNo WHERE t.Company = ? AND "
                       "t.StartFiscalYear = ? AND n.IndexDocument = ? AND t.Automatic = 0"),
        {Session.CompanyCode, Session.FiscalYearStart, kind});
}

int fAssAcquisitionCalculationRule()
{
    return fSqlValue(QStringLiteral("SELECT CalDepImport FROM dbo.Fun_Ass_Settings(?)"),
                     {Session.CompanyCode})
        .toInt();
}

QString fAssDeliveryDate(const QVariant &inventory)
{
    return fSqlValue(QStringLiteral("SELECT DDocumentDate FROM Tbl_Clr_DetailDocument WHERE Company = ? AND "
                                    "DRecNo = ? ORDER BY DRecNo LIMIT 1"),
                     {Session.CompanyCode, inventory});
}

void pOpenAssAcquisitionPrint(DataSet &list, int kind, int documentNo, const QString &title)
{
    pOpen(list,
          QStringLiteral("SELECT v.*, ?::text AS ttl FROM View_Ass_TableAsset v WHERE v.Company = ? "
                         "AND v.FiscalYear = ? AND v.IndexDocument = ? AND v.DocumentNo = ? "
                         "AND coalesce(v.Ranking, 0) <= 1 ORDER BY v.DRecNo"),
          {title, Session.CompanyCode, Session.FiscalYearStart, kind, documentNo});
}

SqlStatement fAssInventoryRowsPick(const QVariant &cellar)
{
    return {QStringLiteral("SELECT * FROM dbo.Fun_Ass_InventoryRows(?)"), {cellar.toInt()}};
}

void pOpenAssEstablishments(DataSet &list)
{
    pOpen(list,
          QStringLiteral("SELECT v.*, h.Tel, h.Address, h.RNInventory AS Status, h.NoDeliver AS "
                         "Creation, ") +
              fVersionSql(QStringLiteral("ass.document"), QStringLiteral("v.")) +
              QStringLiteral(" FROM View_Ass_TableAsset v JOIN Tbl_Ass_HeadAsset h ON h.Company = "
                             "v.Company AND h.RecNo = v.RecNo WHERE v.Company = ? AND v.IndexDocument = 3500 "
                             "AND coalesce(v.Ranking, 0) <= 1 ORDER BY v.DocumentNo"),
          {Session.CompanyCode});
}

QString fAssEstablishmentDate()
{
    return fSqlValue(
        QStringLiteral("SELECT coalesce(AssStabilizationDate, '') FROM Main.Tbl_SystemManager WHERE "
                       "Company = ?"),
        {Session.CompanyCode});
}

void pOpenAssExports(DataSet &list, int kind)
{
    pOpen(list,
          QStringLiteral(
              "SELECT h.*, u.UserName AS Issuant, CASE WHEN coalesce(h.AdvertNo, 0) = 0 THEN 'تایید' "
              "ELSE 'حسابداری' END AS Status, ") +
              fVersionSql(QStringLiteral("ass.export"), QStringLiteral("h.")) +
              QStringLiteral(" FROM Tbl_Ass_HeadExport h LEFT JOIN Tbl_Main_DefineUser u "
                             "ON u.Company = h.Company AND u.UserID = h.IssuantID WHERE h.Company = ? AND "
                             "h.FiscalYear = ? AND h.IndexDocument = ? ORDER BY h.OperativeDate, h.DayNo"),
          {Session.CompanyCode, Session.FiscalYearStart, kind});
}

KeyNames fAssActiveCellars()
{
    return fKeyNames(QStringLiteral("SELECT RecNo, NameCellar FROM Tbl_Clr_DefineCellar WHERE Company = ? "
                                    "AND Active = 1 ORDER BY CodeCellar"),
                     {Session.CompanyCode});
}

SqlStatement fAssExportAssetsPick(int document, int kind)
{
    return {QStringLiteral(
                "SELECT d.DRecNo AS RecNo, m.NoPlaque, m.NoSecPlaque, d.NameAsset FROM "
                "Tbl_Ass_DetailAsset d JOIN LATERAL (SELECT * FROM Tbl_Ass_AssetModify m WHERE "
                "m.Company = d.Company AND m.RefRecNo = d.DRecNo ORDER BY m.Ranking DESC LIMIT 1) "
                "m ON true CROSS JOIN LATERAL dbo.Fun_Ass_Pos(d.Company, d.DRecNo, ?::integer) p WHERE "
                "d.Company = ? AND CASE ?::integer WHEN 3505 THEN p.Kind = 3520 WHEN 3506 THEN p.Kind = "
                "3525 ELSE p.Kind BETWEEN 3500 AND 3506 END ORDER BY m.NoPlaque"),
            {document, Session.CompanyCode, kind}};
}

QList<AssExportRow> fAssExportRows(const QVariant &document)
{
    QList<AssExportRow> rows;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RNAsset, Total, CostSell, Des FROM Tbl_Ass_DetailExport WHERE "
                                  "Company = ? AND RefRecNo = ? ORDER BY RecNo"),
                   {Session.CompanyCode, document});
    while (q.next())
        rows.append(
            {q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toString()});
    return rows;
}

void pOpenAssExportPrint(DataSet &list, int document, const QString &title)
{
    pOpen(
        list,
        QStringLiteral(
            "SELECT h.DocumentNo, h.DocumentDate, h.OperativeDate, h.FullDes, ?::text AS ttl, m.NoPlaque, "
            "m.NoSecPlaque, d.NameAsset, cc.NameFormal, pr.NameFormal AS NameProject, x.Total, x.CostSell, "
            "x.Total - x.CostSell AS Difference, x.Des FROM Tbl_Ass_HeadExport h JOIN Tbl_Ass_DetailExport x "
            "ON x.Company = h.Company AND x.RefRecNo = h.RecNo JOIN Tbl_Ass_DetailAsset d ON d.Company = "
            "x.Company AND d.DRecNo = x.RNAsset JOIN LATERAL (SELECT * FROM Tbl_Ass_AssetModify m WHERE "
            "m.Company = d.Company AND m.RefRecNo = d.DRecNo ORDER BY m.Ranking DESC LIMIT 1) m ON true "
            "LEFT JOIN View_Acc_ListFormal cc ON cc.Company = m.Company AND cc.StateFormal = 4 AND cc.RecNo "
            "= m.RNCostCenter LEFT JOIN View_Acc_ListFormal pr ON pr.Company = m.Company AND pr.StateFormal "
            "= 5 AND pr.RecNo = m.RNProject WHERE h.Company = ? AND h.RecNo = ? ORDER BY x.RecNo"),
        {title, Session.CompanyCode, document});
}

AssExportAsset fAssExportAsset(int asset)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT m.NoPlaque, m.NoSecPlaque, d.NameAsset, cc.NameFormal, pr.NameFormal "
                       "FROM Tbl_Ass_DetailAsset d JOIN Tbl_Ass_AssetModify m ON m.Company = d.Company AND "
                       "m.RefRecNo = d.DRecNo LEFT JOIN View_Acc_ListFormal cc ON cc.Company = m.Company AND "
                       "cc.StateFormal = 4 AND cc.RecNo = m.RNCostCenter LEFT JOIN View_Acc_ListFormal pr ON "
                       "pr.Company = m.Company AND pr.StateFormal = 5 AND pr.RecNo = m.RNProject "
                       "WHERE d.Company = ? AND d.DRecNo = ? ORDER BY m.Ranking DESC LIMIT 1"),
        {Session.CompanyCode, asset});
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
            q.value(4).toString()};
}

QString fAssStateMethod(int asset)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT m.RNGroup, m.Value FROM Tbl_Ass_AssetModify m WHERE "
                                  "m.Company = ? AND m.RefRecNo = ? ORDER BY m.Ranking DESC LIMIT 1"),
                   {Session.CompanyCode, asset});
    if (!q.next()) return {};
    return pAssDepCaption(fAssGroupRule(q.value(0).toInt()).style, q.value(1).toDouble());
}

QPair<QString, QString> fAssPlaqueAndName(int asset)
{
    const AssExportAsset shown = fAssExportAsset(asset);
    return {shown.plaque, shown.name};
}

void pOpenAssPriceChanges(DataSet &list)
{
    pOpen(
        list,
        QStringLiteral(
            "SELECT h.*, x.RNAsset, (SELECT m.NoPlaque FROM Tbl_Ass_AssetModify m WHERE m.Company = "
            "x.Company AND m.RecNo = x.NRNAsset) AS NoPlaque, d.NameAsset, (ARRAY['تعويض و نو سازي(با "
            "عمر جديد)', 'تعويض و نو سازي(با عمر قبلي)', 'تجديد ارزيابي(دولتي)', 'تجديد ارزيابي(خصوصي "
            ")', 'کاهش ارزش دارايي'])[h.IndexStatus] AS NameStatus, ") +
            fVersionSql(QStringLiteral("ass.modify"), QStringLiteral("h.")) +
            QStringLiteral(
                " FROM Tbl_Ass_HeadModify h JOIN "
                "Tbl_Ass_DetailModify x ON x.Company = h.Company AND x.RefRecNo = h.RecNo JOIN "
                "Tbl_Ass_DetailAsset d ON d.Company = x.Company AND d.DRecNo = x.RNAsset WHERE h.Company = ? "
                "AND h.FiscalYear = ? AND h.IndexDocument = 3543 ORDER BY h.DocumentNo"),
        {Session.CompanyCode, Session.FiscalYearStart});
}

SqlStatement fAssInServicePick()
{
    return {QStringLiteral("SELECT d.DRecNo AS RecNo, m.NoPlaque, d.NameAsset FROM Tbl_Ass_DetailAsset d "
                           "JOIN LATERAL (SELECT * FROM Tbl_Ass_AssetModify m WHERE m.Company = d.Company "
                           "AND m.RefRecNo = d.DRecNo ORDER BY m.Ranking DESC LIMIT 1) m ON true CROSS JOIN "
                           "LATERAL dbo.Fun_Ass_Pos(d.Company, d.DRecNo, 0) p WHERE d.Company = ? AND "
                           "p.Kind BETWEEN 3500 AND 3506 ORDER BY m.NoPlaque"),
            {Session.CompanyCode}};
}

void pOpenAssAssetAccount(DataSet &list, int asset)
{
    pOpen(list,
          fAccountSql(QStringLiteral("(SELECT t.*, ") +
                          fVersionSql(QStringLiteral("ass.document"), QStringLiteral("t.")) +
                          QStringLiteral(" FROM View_Ass_TableAsset t)"),
                      QStringLiteral("v.DRecNo = ? AND coalesce(v.Ranking, 0) <= 1")),
          {Session.CompanyCode, asset});
}

void pOpenAssDocumentAccount(DataSet &list, int kind, int document)
{
    pOpen(list,
          fAccountSql(
              kind == 3543
                  ? QStringLiteral("(SELECT h.*, x.RNAsset, s.NameFormal AS NameSeller, s.StateFormal AS "
                                   "SellerKind, dbo.Fun_Ass_PriceChangeHeld(h.Company, h.RecNo) AS Held, ") +
                        fVersionSql(QStringLiteral("ass.modify"), QStringLiteral("h.")) +
                        QStringLiteral(
                            " FROM "
                            "Tbl_Ass_HeadModify h LEFT JOIN Tbl_Ass_DetailModify x ON x.Company = "
                            "h.Company AND x.RefRecNo = h.RecNo LEFT JOIN View_Acc_ListFormal s ON "
                            "s.Company = h.Company AND (s.StateFormal, s.RecNo) IN ((2, h.RNPersona), "
                            "(3, h.RNCompany)))")
                  : QStringLiteral("Tbl_Ass_HeadExport"),
              QStringLiteral("v.RecNo = ? AND v.IndexDocument = ?")),
          {Session.CompanyCode, document, kind});
}

QString fAssLineQty(const QVariant &line)
{
    return fSqlValue(
        QStringLiteral("SELECT count(*) FROM Tbl_Ass_DetailAsset WHERE Company = ? AND RefRecNo = ?"),
        {Session.CompanyCode, line});
}

void pOpenAssExportInfo(DataSet &list, int document)
{
    pOpen(list,
          QStringLiteral("SELECT h.RecNo, i.Name, i.Email, i.Tel, i.Mobile, i.Des, i.Address, ") +
              fVersionSql(QStringLiteral("ass.export"), QStringLiteral("h.")) +
              QStringLiteral(" FROM "
                             "Tbl_Ass_HeadExport h LEFT JOIN Tbl_Ass_InfoExport i ON i.Company = "
                             "h.Company AND i.RecNo = h.RecNo WHERE h.Company = ? AND h.RecNo = ?"),
          {Session.CompanyCode, document});
}

void pAssSaveFurtherInfo(int asset, const QString &barCode, const QString &technical, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_SaveFurtherInfo(?, ?, ?, ?)"),
             {asset, barCode, technical, version});
}
