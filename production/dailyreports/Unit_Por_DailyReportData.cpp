#include "dailyreports/Unit_Por_DailyReportData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QJsonDocument>
#include <QSqlQuery>

namespace {
KeyNames fChoices(const QString &sql, const QVariantList &values)
{
    KeyNames choices;
    QSqlQuery q = fOpenQuery(sql, values);
    while (q.next())
        choices.append({q.value(0), q.value(1).toString()});
    return choices;
}

QString fCompactJson(const QJsonArray &rows)
{
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
}

QVariant fFirst(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = fOpenQuery(sql, values);
    return q.next() ? q.value(0) : QVariant();
}

// A consumption row of a query's item (key, unit, name, quantity in that order), not from services.
QJsonObject fConsumptionRow(const QSqlQuery &q)
{
    return QJsonObject{{QStringLiteral("RNObject"), q.value(0).toInt()},
                       {QStringLiteral("RNScruple"), q.value(1).toInt()},
                       {QStringLiteral("Value"), q.value(3).toString()},
                       {QStringLiteral("Selected"), 0},
                       {QStringLiteral("Name"), q.value(2).toString()}};
}
} // namespace

KeyNames fPorActiveProcessChoices()
{
    return fChoices(
        QStringLiteral("SELECT RecNo, CodeActivity || ' - ' || NameActivity FROM "
                       "Tbl_Por_ProductionActivity WHERE Company = ? AND Active = 1 ORDER BY CodeActivity"),
        {Session.CompanyCode});
}

KeyNames fPorShiftChoices()
{
    return fChoices(
        QStringLiteral("SELECT RecNo, ShiftName || ' (' || to_char(make_time(StartTime, StartTimeMin, 0), "
                       "'HH24:MI') || ' - ' || to_char(make_time(EndTime, EndTimeMin, 0), 'HH24:MI') || ')' "
                       "FROM Tbl_Main_DefineShiftWork WHERE Company = ? ORDER BY RecNo"),
        {Session.CompanyCode});
}

KeyNames fPorPeriodChoices()
{
    return fChoices(
        QStringLiteral("SELECT RecNo, Name FROM Tbl_Clr_StandardPeriod WHERE Company = ? AND FiscalYear = ?"
                       " ORDER BY RecNo"),
        {Session.CompanyCode, Session.FiscalYearStart});
}

KeyNames fPorEntryCellarChoices()
{
    return fChoices(
        QStringLiteral("SELECT c.RecNo, c.CodeCellar || ' - ' || c.NameCellar FROM Tbl_Clr_DefineCellar c "
                       "JOIN Clr.Fun_UserCellars('InsertDocument') u ON u.RecNo = c.RecNo WHERE "
                       "c.Company = ? ORDER BY c.CodeCellar"),
        {Session.CompanyCode});
}

KeyNames fPorReportBaseChoices()
{
    return fChoices(
        QStringLiteral(
            "SELECT CASE WHEN k.n = 1 THEN 1000 ELSE k.code::integer END, coalesce(d.NameKind, "
            "k.code) FROM Tbl_Clr_SetupDocuments s CROSS JOIN LATERAL unnest(string_to_array(regexp_replace("
            "coalesce(s.IndexBase, ''), '\\s', '', 'g'), ',')) WITH ORDINALITY k(code, n) LEFT JOIN "
            "Tbl_Clr_SetupDocuments d ON d.Company = s.Company AND d.IndexKind::text = k.code WHERE "
            "s.Company = ? AND s.IndexKind = 4002 AND k.code ~ '^[0-9]+$' ORDER BY k.n"),
        {Session.CompanyCode});
}

KeyNames fPorGoodsChoices()
{
    return fChoices(
        QStringLiteral("SELECT RecNo, CodeObject || ' - ' || NameObject FROM Tbl_Clr_DefineObject "
                       "WHERE Company = ? ORDER BY CodeObject"),
        {Session.CompanyCode});
}

KeyNames fPorProjectChoices()
{
    return fChoices(QStringLiteral("SELECT RecNo, CodeProject || ' - ' || NameProject FROM "
                                   "Tbl_Acc_DefineProject WHERE Company = ? ORDER BY CodeProject"),
                    {Session.CompanyCode});
}

KeyNames fPorPersonelChoices()
{
    return fChoices(
        QStringLiteral("SELECT RNFormal, PersonelCode || ' - ' || PersonelName FROM View_Fee_PersonelName "
                       "WHERE Company = ? ORDER BY PersonelCode"),
        {Session.CompanyCode});
}

KeyNames fPorProcessStationChoices(int process)
{
    return fChoices(
        QStringLiteral("SELECT s.RNCostCenter, %1 FROM "
                       "Tbl_Por_ProductionLineStation s JOIN Tbl_Acc_DefineCostCenter c ON c.Company = "
                       "s.Company AND c.RecNo = s.RNCostCenter WHERE s.Company = ? AND s.ParentKind = 2 "
                       "AND s.RefDRecNo = ? ORDER BY s.PriorityStation")
            .arg(fStationCaption(QStringLiteral("c"))),
        {Session.CompanyCode, process});
}

KeyNames fPorProcessProductChoices(int process)
{
    return fChoices(
        QStringLiteral(
            "SELECT DISTINCT ON (p.RNProduct, coalesce(p.MethodsCode, 0)) p.RNProduct || ':' || "
            "coalesce(p.MethodsCode, 0) || ':' || o.RNScruple, o.CodeObject || ' - ' || o.NameObject || "
            "' (' || coalesce(p.MethodsCode, 0) || ')' FROM Tbl_Por_StationProducts p JOIN "
            "Tbl_Por_ProductionLineStation s ON s.Company = p.Company AND s.RowID = p.RefDRecNo JOIN "
            "Tbl_Clr_DefineObject o ON o.Company = p.Company AND o.RecNo = p.RNProduct WHERE "
            "p.Company = ? AND s.ParentKind = 2 AND s.RefDRecNo = ?"),
        {Session.CompanyCode, process});
}

void pOpenPorReportList(DataSet &list, ReportKind kind)
{
    list.setSql(
        QStringLiteral(
            "SELECT r.RecNo, r.ReportDate, r.ReportNo, a.CodeActivity, a.NameActivity, c.NameCostCenter, "
            "s.ShiftName, CASE r.Status WHEN 1 THEN 'موقت' ELSE 'تایید شده' END AS NameStatus, "
            "CASE WHEN a.KindOfService = 1 THEN 'کالا' ELSE 'خدمات' END AS KindOfService, "
            "(SELECT max(h.DocumentNo) FROM Tbl_Clr_DetailDocument d JOIN Tbl_Clr_HeadDocument h ON "
            "h.Company = d.Company AND h.RecNo = d.RefRecNo WHERE d.Company = r.Company AND d.IndexAdvert = "
            "4002 "
            "AND d.AdvertNo = r.ReportNo::bigint AND d.DFiscalYear = r.FiscalYear AND h.IndexDocument IN "
            "(1004, "
            "1005, 1006)) AS DocumentNo FROM Tbl_Por_DailyReport r LEFT JOIN Tbl_Por_ProductionActivity a ON "
            "a.Company = r.Company AND a.RecNo = r.RNProductionActivity LEFT JOIN Tbl_Acc_DefineCostCenter c "
            "ON "
            "c.Company = r.Company AND c.RecNo = r.RNCostCenter LEFT JOIN Tbl_Main_DefineShiftWork s ON "
            "s.Company = r.Company AND s.RecNo = r.RNShiftWork WHERE r.Company = ? AND r.FiscalYear = ? AND "
            "r.IndexDocument = ? AND (r.IssuantID = ? OR EXISTS (SELECT 1 FROM Tbl_Main_GroupUser g WHERE "
            "g.Company = r.Company AND g.UserID = ? AND g.UserView = r.IssuantID AND g.System = 3000 AND "
            "g.AccessView = 1)) ORDER BY r.ReportDate, r.RecNo"),
        {Session.CompanyCode, Session.FiscalYearStart, int(kind), Session.UserCode, Session.UserCode});
}

void pOpenPorReportExport(DataSet &rows, const QList<int> &reports)
{
    rows.setSql(
        QStringLiteral(
            "SELECT r.ReportDate, r.ReportNo, a.CodeActivity, a.NameActivity, c.CodeCostCenter, "
            "c.NameCostCenter, "
            "w.CodeCellar, w.NameCellar, o.CodeObject, o.NameObject, p.Value, p.ConfirmedValue FROM "
            "Tbl_Por_DailyReport r JOIN Tbl_Por_ProductionObject p ON p.Company = r.Company AND p.RefRecNo = "
            "r.RecNo LEFT JOIN Tbl_Por_ProductionActivity a ON a.Company = r.Company AND a.RecNo = "
            "r.RNProductionActivity LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = r.Company AND "
            "c.RecNo = "
            "r.RNCostCenter LEFT JOIN Tbl_Clr_DefineCellar w ON w.Company = r.Company AND w.RecNo = "
            "r.RNCellarpro "
            "LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = p.Company AND o.RecNo = p.RNObject WHERE "
            "r.Company = "
            "? AND r.RecNo = ANY (?::integer[]) ORDER BY r.ReportDate, r.RecNo, p.Row, p.DRecNo"),
        {Session.CompanyCode, fSqlIntArray(reports)});
    rows.close();
    rows.open();
}

int fPorReportRight(ReportKind kind, ReportStepRight step)
{
    static const char *const Steps[] = {"New",  "Edit",       "Delete",   "Confirm",
                                        "Undo", "Quantities", "Documents"};
    return fFirst(QStringLiteral("SELECT dbo.Fun_Por_ReportRight(?, ?)"),
                  {int(kind), QString::fromLatin1(Steps[int(step)])})
        .toInt();
}

SqlStatement fPorProjectProductList(int process, int station)
{
    return {
        QStringLiteral(
            "SELECT DISTINCT ON (o.CodeObject, o.RecNo) o.RecNo AS RNObject, o.RNScruple, o.CodeObject, "
            "o.NameObject, u.NameScruple, j.RecNo AS RNProject, j.RNGroupFormal, j.CodeProject, "
            "j.NameProject FROM Tbl_Por_StationProducts p JOIN Tbl_Por_ProductionLineStation s ON "
            "s.Company = p.Company AND s.RowID = p.RefDRecNo JOIN Tbl_Clr_DefineObject o ON o.Company = "
            "p.Company AND o.RecNo = p.RNProduct LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = "
            "o.Company AND u.RecNo = o.RNScruple LEFT JOIN Tbl_Acc_DefineProject j ON j.Company = "
            "s.Company AND j.RecNo = (SELECT max(x.RNProject) FROM Tbl_Por_ProjectObjectStandard x WHERE "
            "x.Company = s.Company AND x.RefRecNo = s.RowID) WHERE p.Company = ? AND s.ParentKind = 2 AND "
            "s.RefDRecNo = ? AND s.RNCostCenter = ? ORDER BY o.CodeObject, o.RecNo, j.RecNo DESC"),
        {Session.CompanyCode, process, station}};
}

SqlStatement fPorReportOrderRows(const QString &date, int process)
{
    return {
        QStringLiteral(
            "SELECT r.DRecNo, r.RequestNo, r.ConfirmedDate, r.RNObject, r.CodeObject, r.NameObject, "
            "r.TechnicalSpecs, r.RNScruple, r.NameScruple, r.MethodsCode, trim_scale(r.ConfirmedValue) AS "
            "Value, trim_scale(r.Debris) AS Debris FROM dbo.Fun_Por_OrderRemainders(?, ?, ?, 1005) r WHERE "
            "EXISTS (SELECT 1 FROM Tbl_Por_StationProducts p JOIN Tbl_Por_ProductionLineStation s ON "
            "s.Company = p.Company AND s.RowID = p.RefDRecNo WHERE p.Company = ? AND s.ParentKind = 2 AND "
            "s.RefDRecNo = ? AND p.RNProduct = r.RNObject)"),
        {Session.CompanyCode, Session.FiscalYearStart, date, Session.CompanyCode, process}};
}

std::optional<PorReport> fPorReport(int id, ReportKind kind)
{
    // Read before the report: a change in between refuses the save, never lets it through.
    const QVariant version = fRecordVersion(QStringLiteral("por.report"), {QString::number(id)});
    QSqlQuery h = fOpenQuery(
        QStringLiteral(
            "SELECT ReportNo, ReportDate, Status, RNProductionActivity, RNCostCenter, RNShiftWork, "
            "RNCellarUse, RNCellarService, RNCellarpro, Description, IndexAdvert, RNPeriod FROM "
            "Tbl_Por_DailyReport "
            "WHERE Company = ? AND RecNo = ? AND IndexDocument = ?"),
        {Session.CompanyCode, id, int(kind)});
    if (!h.next()) return std::nullopt;
    PorReport report{.number = h.value(0).toString(),
                     .date = h.value(1).toString(),
                     .status = h.value(2).toInt(),
                     .process = h.value(3),
                     .station = h.value(4),
                     .shift = h.value(5),
                     .period = h.value(11),
                     .cellarUse = h.value(6),
                     .cellarService = h.value(7),
                     .cellarPro = h.value(8),
                     .base = h.value(10),
                     .description = h.value(9).toString(),
                     .products = {},
                     .stops = {},
                     .version = version};
    const QString products =
        fFirst(
            QStringLiteral(
                "SELECT coalesce(jsonb_agg(jsonb_build_object('DRecNo', p.DRecNo, 'RNObject', p.RNObject, "
                "'RNScruple', p.RNScruple, 'MethodsCode', p.MethodsCode, 'Value', trim_scale(p.Value)::text, "
                "'ConfirmedValue', trim_scale(p.ConfirmedValue)::text, 'Des', p.Des, 'RecNoAdvert', "
                "p.RecNoAdvert, 'AdvertNo', p.AdvertNo, 'RNProductionActivity', p.RNProductionActivity, "
                "'SerialObject', p.SerialObject, 'Name', o.CodeObject || ' - ' || o.NameObject, 'Waster', "
                "(SELECT coalesce(jsonb_agg(jsonb_build_object('RowID', w.RowID, 'SerialObject', "
                "w.SerialObject, 'RNObject', w.RNObject, 'RNScruple', w.RNScruple, 'Value', "
                "trim_scale(w.Value)::text, 'Selected', w.Selected, 'Des', w.Des, 'Name', m.CodeObject || ' "
                "- "
                "' || m.NameObject) ORDER BY w.Row), '[]') FROM Tbl_Por_WasterObject w JOIN "
                "Tbl_Clr_DefineObject m ON m.Company = w.Company AND m.RecNo = w.RNObject WHERE w.Company = "
                "p.Company AND w.RefDRecNo = p.DRecNo), 'Activities', (SELECT "
                "coalesce(jsonb_agg(jsonb_build_object('RNProject', a.RNProject, 'RNGroupProjectFormal', "
                "a.RNGroupProjectFormal, 'TimeProject', to_char(a.TimeProject, 'HH24:MI'), 'Value', "
                "trim_scale(a.Value)::text, 'Des', a.Des, 'Name', j.CodeProject || ' - ' || j.NameProject, "
                "'Personel', (SELECT coalesce(jsonb_agg(jsonb_build_object('RNPersonel', e.RNPersonel, "
                "'Supervisor', e.Supervisor, 'Des', e.Des, 'Name', coalesce(n.PersonelCode || ' - ' || "
                "n.PersonelName, e.RNPersonel::text)) ORDER BY e.Row), '[]') FROM Tbl_Por_PersonelObject e "
                "LEFT JOIN View_Fee_PersonelName n ON n.Company = e.Company AND n.RNFormal = e.RNPersonel "
                "WHERE "
                "e.Company = a.Company AND e.RefProjectObject = a.RowID)) ORDER BY a.Row), '[]') FROM "
                "Tbl_Por_ProjectObject a LEFT JOIN Tbl_Acc_DefineProject j ON j.Company = a.Company AND "
                "j.RecNo = a.RNProject WHERE a.Company = p.Company AND a.RefDRecNo = p.DRecNo)) ORDER BY "
                "p.Row), '[]')::text FROM Tbl_Por_ProductionObject p JOIN Tbl_Clr_DefineObject o ON "
                "o.Company = "
                "p.Company AND o.RecNo = p.RNObject WHERE p.Company = ? AND p.RefRecNo = ?"),
            {Session.CompanyCode, id})
            .toString();
    report.products = QJsonDocument::fromJson(products.toUtf8()).array();
    const QString stops =
        fFirst(
            QStringLiteral(
                "SELECT coalesce(jsonb_agg(jsonb_build_object('RNProject', s.RNProject, "
                "'RNGroupProjectFormal', s.RNGroupProjectFormal, 'TimeProject', to_char(s.TimeProject, "
                "'HH24:MI'), 'Des', s.Des, 'Name', j.CodeProject || ' - ' || j.NameProject) ORDER BY s.Row), "
                "'[]')::text FROM Tbl_Por_StopTime s LEFT JOIN Tbl_Acc_DefineProject j ON j.Company = "
                "s.Company AND j.RecNo = s.RNProject WHERE s.Company = ? AND s.RefRecNo = ?"),
            {Session.CompanyCode, id})
            .toString();
    report.stops = QJsonDocument::fromJson(stops.toUtf8()).array();
    return report;
}

int fPorDefaultReportBase()
{
    return fFirst(QStringLiteral("SELECT nullif(DefaultBase, '')::integer FROM Tbl_Clr_SetupDocuments "
                                 "WHERE Company = ? AND IndexKind = 4002"),
                  {Session.CompanyCode})
        .toInt();
}

int fPorItemUnit(int item)
{
    return fFirst(
               QStringLiteral("SELECT RNScruple FROM Tbl_Clr_DefineObject WHERE Company = ? AND RecNo = ?"),
               {Session.CompanyCode, item})
        .toInt();
}

QString fPorItemCode(int item)
{
    return fFirst(
               QStringLiteral("SELECT CodeObject FROM Tbl_Clr_DefineObject WHERE Company = ? AND RecNo = ?"),
               {Session.CompanyCode, item})
        .toString();
}

QJsonArray fPorTreeConsumption(int item, int method, const QString &produced)
{
    QJsonArray rows;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT c.RNObject, coalesce(c.RNScruple, o.RNScruple), o.CodeObject || ' - ' || o.NameObject, "
            "trim_scale(round((c.ConSumption + c.ConSumption * c.Overheadtime / 100.0) * ?::numeric, 4)) "
            "FROM Tbl_Por_NewProductTree r JOIN Tbl_Por_NewProductTree c ON c.Company = r.Company AND "
            "c.Parent = r.ID JOIN Tbl_Clr_DefineObject o ON o.Company = c.Company AND o.RecNo = c.RNObject "
            "WHERE r.Company = ? AND r.Parent = 0 AND r.RNObject = ? AND r.MethodsCode = ? AND "
            "r.KindOfService = 1 AND c.KindOfService = 1 ORDER BY c.ID"),
        {produced.isEmpty() ? QStringLiteral("0") : produced, Session.CompanyCode, item, method});
    while (q.next())
        rows.append(fConsumptionRow(q));
    return rows;
}

std::optional<QJsonObject> fPorBarcodeConsumption(const QString &code)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT o.RecNo, coalesce(b.RNScruple, o.RNScruple), o.CodeObject || ' - ' || "
            "o.NameObject, trim_scale(coalesce(nullif(b.DefaultValue, 0), 1)) FROM Tbl_Clr_ObjectBarCode b "
            "JOIN Tbl_Clr_DefineObject o ON o.Company = b.Company AND o.RecNo = b.RNObject WHERE "
            "b.Company = ? AND b.BarCode = ? AND coalesce(o.Active, 1) = 1 LIMIT 1"),
        {Session.CompanyCode, code});
    if (!q.next()) return std::nullopt;
    return fConsumptionRow(q);
}

QList<QVariant> fPorStationActivitiesOfCode(int process, int station, const QString &code)
{
    QList<QVariant> projects;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT DISTINCT j.RecNo FROM Tbl_Por_ProjectObjectStandard t JOIN "
            "Tbl_Por_ProductionLineStation s ON s.Company = t.Company AND s.RowID = t.RefRecNo JOIN "
            "Tbl_Acc_DefineProject j ON j.Company = t.Company AND j.RecNo = t.RNProject WHERE "
            "t.Company = ? AND s.ParentKind = 2 AND s.RefDRecNo = ? AND s.RNCostCenter = ? AND "
            "j.CodeProject = ?"),
        {Session.CompanyCode, process, station, code});
    while (q.next())
        projects << q.value(0);
    return projects;
}

QList<QVariant> fPorPersonelOfCode(const QString &code)
{
    QList<QVariant> people;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT RNFormal FROM View_Fee_PersonelName WHERE Company = ? AND PersonelCode = ?"),
        {Session.CompanyCode, code});
    while (q.next())
        people << q.value(0);
    return people;
}

int fPorShiftMinutes(int shift)
{
    return fFirst(QStringLiteral("SELECT dbo.Fun_Por_ShiftMinutes(?, ?)"), {Session.CompanyCode, shift})
        .toInt();
}

int fPorSaveReport(int report, const QJsonObject &header, const QJsonArray &products, const QJsonArray &stops,
                   const QVariant &version)
{
    return fPorCall(QStringLiteral(
                        "SELECT dbo.SP_Por_SaveDocument(?, ?, ?::jsonb, ?::jsonb, ?::jsonb, ?::bigint)"),
                    {Session.CompanyCode, report,
                     QString::fromUtf8(QJsonDocument(header).toJson(QJsonDocument::Compact)),
                     fCompactJson(products), fCompactJson(stops), version})
        .toInt();
}

void pPorDeleteReport(int report)
{
    fPorCall(QStringLiteral("SELECT dbo.SP_Por_ReportStep(?, ?, 'Delete')"), {Session.CompanyCode, report});
}

void pPorConfirmReport(int report, bool confirm)
{
    fPorCall(QStringLiteral("SELECT dbo.SP_Por_ReportStep(?, ?, ?)"),
             {Session.CompanyCode, report, confirm ? QStringLiteral("Confirm") : QStringLiteral("Undo")});
}

void pPorConfirmQuantities(int report, const QVariant &row, const QVariant &quantity)
{
    fPorCall(QStringLiteral("SELECT dbo.SP_Por_ReportStep(?, ?, 'Quantities', ?, ?::numeric)"),
             {Session.CompanyCode, report, row, quantity});
}

int fPorStoredProductionCellar(int report)
{
    return fFirst(QStringLiteral("SELECT coalesce(RNCellarpro, 0) FROM Tbl_Por_DailyReport WHERE "
                                 "Company = ? AND RecNo = ?"),
                  {Session.CompanyCode, report})
        .toInt();
}

void pPorSetProductionCellar(int report, int cellar)
{
    fPorCall(QStringLiteral("SELECT dbo.SP_Por_SetProductionCellar(?, ?, ?)"),
             {Session.CompanyCode, report, cellar});
}

bool fPorReportReceived(int report)
{
    return fOpenQuery(QStringLiteral("SELECT 1 FROM Tbl_Clr_DetailDocument d JOIN Tbl_Por_DailyReport r ON "
                                     "r.Company = d.Company AND d.AdvertNo = r.ReportNo::bigint AND "
                                     "d.DFiscalYear = r.FiscalYear WHERE d.Company = ? AND r.RecNo = ? AND "
                                     "d.IndexAdvert = 4002 AND d.DIndexDocument IN (1004, 1005, 1006)"),
                      {Session.CompanyCode, report})
        .next();
}

QString fPorIssueDocuments(int report, ReportKind kind)
{
    return fPorCall(kind == ReportKind::Project
                        ? QStringLiteral("SELECT dbo.SP_Por_SaveDoProjectInCellar(?, ?)")
                        : QStringLiteral("SELECT dbo.SP_Por_SaveDocInCellar(?, ?)"),
                    {Session.CompanyCode, report})
        .toString();
}

int fPorNewRowLink()
{
    return fFirst(QStringLiteral("SELECT nextval('clr.tbl_detailtempspecial_autonumber_seq')"), {}).toInt();
}

bool fPorItemHasSerials(int item)
{
    return fOpenQuery(
               QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineSerialBarcode b JOIN Tbl_Clr_GroupObject g ON "
                              "g.Company = b.Company AND g.RNGroup = b.RNGroup WHERE b.Company = ? AND "
                              "g.RNObject = ? AND b.IsActive = 1"),
               {Session.CompanyCode, item})
        .next();
}

void pPorFillRowSerials(int tag, int link, int stored, int item, bool withStock, int cellar)
{
    TransactionScope work;
    if (fOpenQuery(
            QStringLiteral("SELECT 1 FROM Tbl_Clr_TempSerialObject WHERE Company = ? AND UserID = ? AND "
                           "TagSystem = ? AND RefDRecNo = ?"),
            {Session.CompanyCode, Session.UserCode, tag, link})
            .next())
        return;
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Clr_TempSerialObject (RowID, TagSystem, RNSerialBarcode, RNObject, "
                       "RefDRecNo, SerialFix, SerialCounter, UserID, Company, Selected) SELECT s.RowID, ?, "
                       "s.RNSerialBarcode, s.RNObject, ?, s.SerialFix, s.SerialCounter, ?, s.Company, 1 "
                       "FROM Tbl_Clr_SerialObject s WHERE s.Company = ? AND s.TagSystem = ? AND "
                       "s.RefDRecNoClr = ? AND ? > 0 AND s.RNObject = ?"),
        {tag, link, Session.UserCode, Session.CompanyCode, tag, stored, stored, item});
    if (withStock)
        pExecSQL(
            QStringLiteral(
                "INSERT INTO Tbl_Clr_TempSerialObject (TagSystem, RNSerialBarcode, RNObject, RefDRecNo, "
                "SerialFix, SerialCounter, UserID, Company, Selected) SELECT ?, (SELECT s.RNSerialBarcode "
                "FROM Tbl_Clr_SerialObject s WHERE s.Company = k.Company AND s.RNObject = k.RNObject AND "
                "s.SerialFix = k.SerialFix AND s.SerialCounter = k.SerialCounter ORDER BY s.RowID DESC "
                "LIMIT 1), k.RNObject, ?, k.SerialFix, k.SerialCounter, ?, k.Company, 0 FROM "
                "Clr.Tbl_SerialStock k WHERE k.Company = ? AND k.RNObject = ? AND k.RNCellar = ? AND "
                "k.Qty > 0 AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_TempSerialObject t WHERE t.Company = "
                "k.Company AND t.UserID = ? AND t.TagSystem = ? AND t.RefDRecNo = ? AND t.SerialFix = "
                "k.SerialFix AND t.SerialCounter = k.SerialCounter) ORDER BY k.SerialFix, k.SerialCounter"),
            {tag, link, Session.UserCode, Session.CompanyCode, item, cellar, Session.UserCode, tag, link});
    work.commit();
}
