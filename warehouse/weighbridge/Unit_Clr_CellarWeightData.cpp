#include "weighbridge/Unit_Clr_CellarWeightData.h"

#include "Unit_Clr_Settings.h"
#include "data/Session.h"

QString fClrWeightListSql()
{
    return QStringLiteral(
        "SELECT h.RecNo, h.DocumentNo, h.DocumentDate, h.IndexBase, h.IndexStatus, h.RefFormal, h.FullDes, "
        "Main.Fun_RecordVersion('clr.weight', h.Company, ARRAY[h.RecNo::text]) AS RecordVersion, "
        "(ARRAY['برگ ارسال', 'ساير ورودي', 'حواله فروش', 'ساير خروجي', 'درخواست كالا'])[h.IndexBase] AS "
        "Base, "
        "(ARRAY['تخليه', 'بارگيري', 'پذيرش', 'اتمام توزين', 'تكميل شده', 'اختتام'])[h.IndexStatus] AS "
        "Status, "
        "f.NameFormal AS FormalName, f.CodeFormal AS FormalCode, iu.UserName AS Issuant, su.UserName AS "
        "Seconder, "
        "c.IndexCompany, c.RNCompany, c.RNEmployee, c.IndexTransport, c.Plaque, c.CertificateNo, "
        "c.ManifestNo, "
        "c.ManifestDate, c.CostCarry, CASE WHEN c.IndexCompany = 1 THEN cf.NameFormal ELSE c.NameCompany END "
        "AS FullCompany, CASE WHEN c.IndexCompany = 1 THEN e.FullName ELSE c.NameEmployee END AS "
        "FullEmployee "
        "FROM Clr.Tbl_HeadWeight h "
        "LEFT JOIN LATERAL (SELECT l.NameFormal, l.CodeFormal FROM View_Acc_ListFormal l WHERE l.Company = "
        "h.Company AND l.RecNo = h.RefFormal AND l.StateFormal IN (2, 3, 4, 5, 9) ORDER BY l.StateFormal "
        "LIMIT "
        "1) f "
        "ON true "
        "LEFT JOIN Tbl_Main_DefineUser iu ON iu.Company = h.Company AND iu.UserID = h.RefIssuant "
        "LEFT JOIN Tbl_Main_DefineUser su ON su.Company = h.Company AND su.UserID = h.RefSeconder "
        "LEFT JOIN Tbl_Clr_InfoCarry c ON c.Company = h.Company AND c.IndexType = 2 AND c.RefWeight = "
        "h.RecNo "
        "LEFT JOIN LATERAL (SELECT l.NameFormal FROM View_Acc_ListFormal l WHERE l.Company = h.Company AND "
        "l.RecNo = "
        "c.RNCompany AND l.StateFormal = 3 LIMIT 1) cf ON true "
        "LEFT JOIN View_Acc_DefineEmployee e ON e.Company = h.Company AND e.RecNo = c.RNEmployee "
        "WHERE h.Company = ? AND h.FiscalYear = ?%1 ORDER BY h.DocumentNo");
}

QString fClrWeightRowsSql()
{
    return QStringLiteral(
        "SELECT d.DRecNo, d.Row, d.RecNoAdvert, d.IndexAdvert, d.AdvertNo, d.RNObject, o.CodeObject, "
        "o.NameObject, "
        "100 AS RNScruple, s.NameScruple, d.FirstWeight, d.LastWeight, d.NetWeight, d.LessWeight, "
        "d.FinalWeight, "
        "d.PriWeight, d.ForWeight, d.Des, o.RNScruple AS PriScruple, coalesce(o.RNSecScruple, 0) AS "
        "ForScruple, "
        "o.Each, o.Equal, d.SerialObject, d.DRecNo AS SpecialLink, d.RNBarCode, d.BarCode FROM "
        "Clr.Tbl_DetailWeight d "
        "JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject "
        "LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = d.Company AND s.RecNo = 100 "
        "WHERE d.RefRecNo = ? ORDER BY d.Row");
}

QString fClrWeightCellarDocumentsSql()
{
    return QStringLiteral(
        "SELECT h.DocumentNo, h.DocumentDate, k.NameKind, d.Value FROM Tbl_Clr_DetailDocument d "
        "JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo "
        "LEFT JOIN Tbl_Clr_SetupDocuments k ON k.Company = h.Company AND k.IndexKind = h.IndexDocument "
        "WHERE d.Company = ? AND d.RefWeight = ? ORDER BY h.DocumentDate, h.DocumentNo");
}

QString fClrWeightSearchSql()
{
    return QStringLiteral(" AND h.RecNo IN (SELECT T10.RecNo FROM Clr.Tbl_HeadWeight T10 "
                          "LEFT JOIN Clr.Tbl_DetailWeight T11 ON T11.Company = T10.Company AND "
                          "T11.RefRecNo = T10.RecNo "
                          "LEFT JOIN Tbl_Clr_InfoCarry T12 ON T12.Company = T10.Company AND "
                          "T12.RefWeight = T10.RecNo "
                          "LEFT JOIN Tbl_Clr_DefineObject T13 ON T13.Company = T11.Company AND "
                          "T13.RecNo = T11.RNObject "
                          "WHERE T10.Company = ? AND T10.FiscalYear = ? AND "
                          "coalesce(T12.IndexType, 2) = 2 AND (%1) "
                          "GROUP BY T10.RecNo)");
}

QString fClrKiloName()
{
    return fSqlValue(QStringLiteral("SELECT NameScruple FROM Tbl_Clr_DefineScruple WHERE Company = ? AND "
                                    "RecNo = 100"),
                     {Session.CompanyCode});
}

void pClrDropWeightRowSpecials()
{
    fExecSQL(QStringLiteral("DELETE FROM Clr.Tbl_DetailTempSpecial WHERE Company = ? AND UserID = ? AND "
                            "TagSystem = 3"),
             {Session.CompanyCode, Session.UserCode});
}

void pClrDropWeightRowSpecials(const QVariant &link)
{
    fExecSQL(QStringLiteral("DELETE FROM Clr.Tbl_DetailTempSpecial WHERE Company = ? AND UserID = ? AND "
                            "TagSystem = 3 AND RefDRecNoSale = ?"),
             {Session.CompanyCode, Session.UserCode, link});
}

QSqlQuery fClrWeightFormal(const QString &code)
{
    return fOpenQuery(
        QStringLiteral("SELECT RecNo, NameFormal FROM View_Acc_ListFormal WHERE Company = ? AND "
                       "CodeFormal = ? AND Active = 1 AND StateFormal IN (2, 3, 4, 5, 9) "
                       "ORDER BY StateFormal LIMIT 1"),
        {Session.CompanyCode, code});
}

QSqlQuery fClrWeighedItem(bool byName, const QString &text)
{
    return fOpenQuery(
        QStringLiteral(
            "SELECT o.RecNo, o.CodeObject, o.NameObject, o.RNScruple, coalesce(o.RNSecScruple, 0), o.Each, "
            "o.Equal FROM Tbl_Clr_DefineObject o WHERE o.Company = ? AND o.Active = 1 AND o.%1 = ? "
            "AND EXISTS (SELECT 1 FROM Tbl_Clr_PhysicalPlaceObject po JOIN Tbl_Clr_PhysicalPlace p ON "
            "p.Company = po.Company AND p.RecNo = po.RNPhysical WHERE po.Company = o.Company AND "
            "po.RNObject = o.RecNo) ORDER BY o.RecNo LIMIT 1")
            .arg(byName ? QStringLiteral("NameObject") : QStringLiteral("CodeObject")),
        {Session.CompanyCode, text.isEmpty() && !byName ? QStringLiteral("0") : text});
}

QSqlQuery fClrKiloBarcode(const QVariant &item, const QString &kiloName)
{
    return fOpenQuery(
        QStringLiteral("SELECT b.RecNo, b.BarCode FROM Tbl_Clr_ObjectBarCode b JOIN Tbl_Clr_DefineScruple s "
                       "ON s.Company = b.Company AND s.RecNo = b.RNScruple WHERE b.Company = ? AND "
                       "b.RNObject = ? AND s.NameScruple = ? ORDER BY b.Priority, b.RecNo LIMIT 1"),
        {Session.CompanyCode, item, kiloName});
}

bool fClrItemHasRowSpecials(int item)
{
    return !fSqlIsEmpty(
        QStringLiteral(
            "SELECT 1 FROM Tbl_Clr_GroupObject g JOIN Clr.Tbl_DefineGroupObjectSpec s ON s.Company = "
            "g.Company AND s.RNGroup = g.RNGroup AND s.SpecType = 2 JOIN Main.Tbl_SystemManager m ON "
            "m.Company = g.Company AND m.UseSpecialInDocuments = 1 WHERE g.Company = ? AND "
            "g.RNObject = ?"),
        {Session.CompanyCode, item});
}

bool fClrWeightRowHasSpecials(int row)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Clr.Tbl_DetailDocumentSpecial WHERE Company = ? AND "
                                       "TagSystem = 3 AND RefDRecNoSale = ?"),
                        {Session.CompanyCode, row});
}

bool fClrSingleRowSpecials(int item)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Clr_GroupObject g JOIN Tbl_Clr_DefineGroupObject d ON d.Company = "
                       "g.Company AND d.RecNo = g.RNGroup AND d.SpecialSingleRowMode = 1 WHERE g.Company = ? "
                       "AND g.RNObject = ?"),
        {Session.CompanyCode, item});
}

bool fClrObjectSpecialsOn()
{
    return fSqlValue(
               QStringLiteral(
                   "SELECT coalesce(ClrObjectSpecial, 0) FROM Main.Tbl_SystemManager WHERE Company = ?"),
               {Session.CompanyCode})
               .toInt() == 1;
}

SqlStatement fClrWeightRequestCondition(const QString &date, int formal)
{
    QString condition = QStringLiteral(
        " AND T1.Debris > 0 AND T1.IndexState >= 2 AND T1.IndexReceipt = 0 AND T1.FiscalYear = ? AND "
        "T1.RqstDate <> '    /  /  ' AND T1.DocumentDate <= ? AND NOT EXISTS (SELECT 1 FROM "
        "Tbl_Clr_DetailDocument d "
        "WHERE d.Company = T1.Company AND d.RecNoAdvert = T1.DRecNo AND d.IndexAdvert = T1.IndexAdvert AND "
        "d.RefWeight IS NULL)");
    QVariantList values{Session.FiscalYearStart, date};
    if (formal != 0) {
        condition += QStringLiteral(" AND T1.RNDFormal = ?");
        values << formal;
    }
    return {condition, values};
}

bool fClrSaleWeighing()
{
    return fSqlValue(QStringLiteral(
               "SELECT (to_regclass('sal.view_debrissalweight') IS NOT NULL)::integer")) == u"1";
}

int fClrSaleDelivery()
{
    return fSqlValue(QStringLiteral(
                         "SELECT coalesce(SalDelivery, 0) FROM Main.Tbl_SystemManager WHERE Company = ?"),
                     {Session.CompanyCode})
        .toInt();
}

SqlStatement fClrWeightSaleCondition(const QString &formalCode)
{
    QStringList kinds;
    for (int kind : ClrSession.ClrSaleCode)
        kinds << QString::number(kind);
    QString condition = QStringLiteral(
        " AND (T1.RefProcess = 0 OR T1.RefProcess IN (SELECT pf.RefProcess FROM Sal.Tbl_ProcessForm pf JOIN "
        "Sal.Tbl_DefineForm f ON f.Company = pf.Company AND f.RecNo = pf.RefForm WHERE pf.Company = "
        "T1.Company)) "
        "AND T1.IndexDocument = ANY (?::integer[]) AND T1.Debris > 0 AND T1.DIndexStatus = 2 AND NOT EXISTS "
        "(SELECT 1 FROM Tbl_Clr_DetailDocument d WHERE d.Company = T1.Company AND d.RecNoAdvert = T1.DRecNo "
        "AND "
        "d.IndexAdvert = T1.IndexDocument AND d.RefWeight IS NULL)");
    QVariantList values{QVariant(QStringLiteral("{") + kinds.join(u',') + QStringLiteral("}"))};
    if (!formalCode.isEmpty()) {
        condition += QStringLiteral(" AND T1.vCodeFormal = ?");
        values << formalCode;
    }
    return {condition, values};
}

QSqlQuery fClrWeightBaseRow(int base, int advert)
{
    const QString source =
        base == 3
            ? QStringLiteral("(SELECT a.Company, a.DRecNo, a.IndexDocument AS IndexAdvert, a.DocumentNo, "
                             "a.DocumentDate, a.Qty AS Value, a.RNScruple, a.RNObject FROM "
                             "Sal.View_AllDocument a WHERE a.Company = ? AND a.DRecNo = ?)")
            : QStringLiteral("(SELECT d.Company, d.DRecNo, 1163 AS IndexAdvert, h.DocumentNo, "
                             "h.DocumentDate, d.Value, d.RNScruple, d.RNObject FROM "
                             "Tbl_Clr_DetailDocument d JOIN Tbl_Clr_HeadDocument h ON h.Company = "
                             "d.Company AND h.RecNo = d.RefRecNo WHERE d.Company = ? AND d.DRecNo = ?)");
    return fOpenQuery(
        QStringLiteral(
            "SELECT b.DocumentNo, b.DocumentDate, b.Value, s.NameScruple, round(CASE WHEN b.RNScruple = "
            "100 OR coalesce(o.Each, 0) = 0 THEN b.Value ELSE o.Equal * b.Value / o.Each END, 3), "
            "(SELECT round(coalesce(sum(t.FinalWeight), 0), 3) FROM Clr.Tbl_DetailWeight t WHERE "
            "t.Company = b.Company AND t.RecNoAdvert = b.DRecNo AND t.IndexAdvert = b.IndexAdvert) FROM ") +
            source +
            QStringLiteral(" b JOIN Tbl_Clr_DefineObject o ON o.Company = b.Company AND o.RecNo = b.RNObject "
                           "LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = b.Company AND s.RecNo = "
                           "b.RNScruple"),
        {Session.CompanyCode, advert});
}

SqlStatement fClrWeightPrintRows(bool base, const QList<qint64> &tickets)
{
    // One line per ticket row (and, for the base layout, per warehouse document row made from it).
    QString sql = QStringLiteral(
        "SELECT h.RecNo, h.DocumentNo, h.DocumentDate, f.CodeFormal, f.NameFormal, c.CertificateNo, "
        "c.Plaque, "
        "c.ManifestNo, c.ManifestDate, c.CostCarry, d.Des, o.CodeObject, o.NameObject, s.NameScruple, "
        "d.FirstWeight, "
        "d.LastWeight, d.NetWeight, d.LessWeight, d.FinalWeight, "
        "(ARRAY['برگ ارسال', 'ساير ورودي', 'حواله فروش', 'ساير خروجي', 'درخواست كالا'])[h.IndexBase] AS "
        "Base, "
        "(ARRAY['تخليه', 'بارگيري', 'پذيرش', 'اتمام توزين', 'تكميل شده', 'اختتام'])[h.IndexStatus] AS "
        "Status, "
        "(ARRAY['کاميون', 'وانت', 'تريلي', 'هواپيما', 'قطار'])[c.IndexTransport + 1] AS Transport, "
        "CASE WHEN c.IndexCompany = 1 THEN cf.NameFormal ELSE c.NameCompany END AS FullCompany, "
        "CASE WHEN c.IndexCompany = 1 THEN e.FullName ELSE c.NameEmployee END AS FullEmployee%1 "
        "FROM Clr.Tbl_HeadWeight h "
        "JOIN Clr.Tbl_DetailWeight d ON d.Company = h.Company AND d.RefRecNo = h.RecNo "
        "LEFT JOIN Tbl_Clr_InfoCarry c ON c.Company = h.Company AND c.IndexType = 2 AND c.RefWeight = "
        "h.RecNo "
        "LEFT JOIN LATERAL (SELECT l.CodeFormal, l.NameFormal FROM View_Acc_ListFormal l WHERE l.Company = "
        "h.Company AND l.RecNo = h.RefFormal ORDER BY l.StateFormal LIMIT 1) f ON true "
        "LEFT JOIN LATERAL (SELECT l.NameFormal FROM View_Acc_ListFormal l WHERE l.Company = h.Company AND "
        "l.RecNo = c.RNCompany AND l.StateFormal = 3 LIMIT 1) cf ON true "
        "LEFT JOIN View_Acc_DefineEmployee e ON e.Company = h.Company AND e.RecNo = c.RNEmployee "
        "LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject "
        "LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = d.Company AND s.RecNo = 100 %2"
        "WHERE h.Company = ? AND h.RecNo = ANY (?::integer[]) ORDER BY h.DocumentNo, d.Row%3");
    if (base)
        sql = sql.arg(
            QStringLiteral(", w.DocumentNo AS BaseNo, w.DocumentDate AS BaseDate, w.Value AS BaseQty, "
                           "w.NameScruple AS BaseScruple, w.NameKind"),
            QStringLiteral(
                "LEFT JOIN LATERAL (SELECT wh.DocumentNo, wh.DocumentDate, wd.Value, ws.NameScruple, "
                "k.NameKind FROM Tbl_Clr_DetailDocument wd JOIN Tbl_Clr_HeadDocument wh ON "
                "wh.Company = wd.Company AND wh.RecNo = wd.RefRecNo LEFT JOIN Tbl_Clr_DefineScruple "
                "ws ON ws.Company = wd.Company AND ws.RecNo = wd.RNScruple LEFT JOIN "
                "Tbl_Clr_SetupDocuments k ON k.Company = wh.Company AND k.IndexKind = "
                "wh.IndexDocument WHERE wd.Company = d.Company AND wd.RefWeight = d.DRecNo) w ON "
                "true "),
            QStringLiteral(", w.DocumentDate, w.DocumentNo"));
    else
        sql = sql.arg(QString(), QString(), QString());
    QStringList keys{QStringLiteral("0")};
    for (qint64 recNo : tickets)
        keys << QString::number(recNo);
    return {sql, {Session.CompanyCode, QStringLiteral("{%1}").arg(keys.join(u','))}};
}

QString fClrWeighedPartiesCondition()
{
    return QStringLiteral(" And Active=1 And StateFormal In (2,3) And CodeFormal<>''");
}

QString fClrWeighingCounterpartsCondition()
{
    return QStringLiteral(" And Active=1 And StateFormal In (2,3,4,5,9) And CodeFormal<>''");
}
