#include "documents/Unit_Clr_CellarDocumentsData.h"

#include "controls/MyDBGridColumns.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace {
// The code of a refused row (Main.SP_RaiseLineError); its detail is the row.
const QString LineErrorState = QStringLiteral("TL001");

QJsonObject fJsonRow(const QVariantMap &row)
{
    QJsonObject object;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        object.insert(it.key().toLower(), QJsonValue::fromVariant(it.value()));
    return object;
}

QString fJsonText(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString fJsonText(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace

namespace {
int fIntResult(const QString &sql, const QVariantList &values)
{
    const PgResult result = CellarDocumentsData::fCall(sql, values);
    return result.rows() > 0 ? result.text(0, 0).toInt() : 0;
}

bool fBool(const QVariant &value)
{
    return value.toInt() == 1;
}
} // namespace

// Runs one call in one round trip (under a savepoint inside an open transaction, so that the caller's
// transaction survives a refusal) and turns a refusal into CellarDocumentRefused.
PgResult CellarDocumentsData::fCall(const QString &sql, const QVariantList &values)
{
    const QSqlDatabase db = fDatabaseFor({});
    PgResult result = fTransactionState(db) == TransactionState::Open
                          ? fExecParamsUnderSavepoint(db, QStringLiteral("clr_document"), sql, values)
                          : fExecParams(db, sql, values);
    if (result.ok()) return result;
    // A check with its code: "کد خطا:" + code + two blanks + message; the window shows the message. A
    // refused row (its position as the detail) carries a code only where the window acts on it.
    static const QRegularExpression coded(QStringLiteral("^کد خطا:(\\d+)\\s+(.*)$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = coded.match(result.error());
    if (result.sqlState() == LineErrorState)
        throw match.hasMatch() ? CellarDocumentRefused(match.captured(1).toInt(),
                                                       result.errorDetail().toInt(), match.captured(2))
                               : CellarDocumentRefused(0, result.errorDetail().toInt(), result.error());
    if (match.hasMatch())
        throw CellarDocumentRefused(match.captured(1).toInt(), 0, match.captured(2), result.errorDetail());
    const QString state = result.sqlState();
    // The functions' own refusals, a constraint, a missing right, a lock held elsewhere.
    if (state.startsWith(QLatin1String("P0")) || state.startsWith(QLatin1String("23")) ||
        state == QLatin1String("42501") || state == QLatin1String("55P03"))
        throw CellarDocumentRefused(0, 0, result.error());
    // With its state, by which a window knows a record changed elsewhere (fChangedElsewhere).
    throw SqlError(result.error(), state);
}

QString CellarDocumentsData::fJson(const QVariantMap &row)
{
    return ::fJsonText(fJsonRow(row));
}

QString CellarDocumentsData::fJson(const QList<QVariantMap> &rows)
{
    QJsonArray array;
    for (const QVariantMap &row : rows)
        array.append(fJsonRow(row));
    return ::fJsonText(array);
}

int CellarDocumentsData::fDirection(int indexKind)
{
    if ((indexKind >= 1001 && indexKind <= 1080) || indexKind == 1162) return 1;
    if (indexKind >= 1081 && indexKind <= 1160) return -1;
    return 0;
}

std::optional<ClrKindSettings> CellarDocumentsData::fKindSettings(int indexKind)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT * FROM Tbl_Clr_SetupDocuments WHERE Company = ? AND IndexKind = ?"),
                   {Session.CompanyCode, indexKind});
    if (!q.next()) return std::nullopt;
    const QSqlRecord r = q.record();
    const auto text = [&](const char *name) { return r.value(QLatin1String(name)).toString(); };
    const auto flag = [&](const char *name) { return fBool(r.value(QLatin1String(name))); };
    ClrKindSettings s;
    s.IndexKind = indexKind;
    s.NameKind = text("NameKind");
    s.NameCellar = text("NameCellar");
    s.KindCellar = text("KindCellar");
    s.Cellar = flag("Cellar");
    s.NameFormal = text("NameFormal");
    s.StateFormal = text("StateFormal");
    s.IndexBase = text("IndexBase");
    s.DefaultBase = text("DefaultBase");
    s.PrDate = flag("PrDate");
    s.ExDate = flag("ExDate");
    s.RowReceipt = flag("RowReceipt");
    s.RowFormal = flag("RowFormal");
    s.RowMoein = flag("RowMoein");
    s.CostCenter = flag("CostCenter");
    s.Project = flag("Project");
    s.RowCostCenter = flag("RowCostCenter");
    s.RowProject = flag("RowProject");
    s.RowSerial = flag("RowSerial");
    s.CodeSpecial = flag("CodeSpecial");
    s.DocumentSpecies = text("DocumentSpecies");
    s.SaveObjectDetails = flag("SaveObjectDetails");
    s.AllowNegative = flag("AllowNegative");
    return s;
}

ClrKindRights CellarDocumentsData::fKindRights(int indexKind)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT ViewRight, InsertRight, EditRight, DeleteRight, PricingRight, "
                       "AccountRight, Icon FROM Clr.Tbl_DocumentKindRights WHERE IndexDocument = ?"),
        {indexKind});
    if (!q.next()) return {};
    return {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
            q.value(4).toInt(), q.value(5).toInt(), q.value(6).toInt()};
}

int CellarDocumentsData::fSeedKindSettings()
{
    return fIntResult(QStringLiteral("SELECT dbo.SP_Clr_DefaultSetupDocuments(?)"), {Session.CompanyCode});
}

bool CellarDocumentsData::fStagingInUse()
{
    return fSqlValue(QStringLiteral("SELECT Clr.SP_StagingInUse(?, ?)"),
                     {Session.CompanyCode, Session.UserCode}) == QLatin1String("true");
}

QString CellarDocumentsData::fStagingInUseText()
{
    return QStringLiteral(" یکی از فرمهای اسناد انبار باز است، لطفاً از آن خارج شده و مجدداً تلاش فرمایید");
}

void CellarDocumentsData::pClearStaging()
{
    fCall(QStringLiteral("SELECT Clr.SP_SQLDetailDocument(0, '{DelTemp}', ?)"), {Session.CompanyCode});
}

int CellarDocumentsData::fNextExportationRow()
{
    return fSqlValue(QStringLiteral("SELECT coalesce(max(Row), 0) + 1 FROM Tbl_Clr_TempExportation "
                                    "WHERE Company = ? AND UserID = ?"),
                     {Session.CompanyCode, Session.UserCode})
        .toInt();
}

QVariantMap CellarDocumentsData::fLoad(int recNo)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT * FROM Tbl_Clr_HeadDocument WHERE Company = ? AND RecNo = ?"),
                   {Session.CompanyCode, recNo});
    QVariantMap header;
    if (!q.next()) return header;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        header.insert(r.fieldName(i), r.value(i));
    fCall(QStringLiteral("SELECT Clr.SP_SQLDetailDocument(?, '{DelTemp}{Fetch}', ?)"),
          {recNo, Session.CompanyCode});
    return header;
}

ClrSavedDocument CellarDocumentsData::fSave(const QVariantMap &header,
                                            const std::optional<QList<QVariantMap>> &lines)
{
    QJsonObject headerObject = fJsonRow(header);
    headerObject.insert(QStringLiteral("company"), Session.CompanyCode);
    QVariant linesText(QMetaType(QMetaType::QString));
    if (lines) {
        QJsonArray array;
        for (const QVariantMap &line : *lines)
            array.append(fJsonRow(line));
        linesText = fJsonText(array);
    }
    const int recNo = fIntResult(QStringLiteral("SELECT dbo.SP_Clr_SaveDocument(?::jsonb, ?::jsonb)"),
                                 {fJsonText(headerObject), linesText});
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT DocumentNo, DayNo, IndexState FROM Tbl_Clr_HeadDocument "
                                            "WHERE Company = ? AND RecNo = ?"),
                             {Session.CompanyCode, recNo});
    ClrSavedDocument saved;
    saved.RecNo = recNo;
    if (q.next()) {
        saved.DocumentNo = q.value(0).toInt();
        saved.DayNo = q.value(1).toInt();
        saved.IndexState = q.value(2).toInt();
    }
    return saved;
}

QString CellarDocumentsData::fCheckRow(const QVariantMap &header, const QVariantMap &line, int *code)
{
    QJsonObject headerObject = fJsonRow(header);
    headerObject.insert(QStringLiteral("company"), Session.CompanyCode);
    const PgResult result = fCall(
        QStringLiteral(
            "SELECT ErrorMessages, ErrorCode FROM Clr.SP_ControlerSaveDocumentsRow(?::jsonb, ?::jsonb)"),
        {fJsonText(headerObject), fJsonText(fJsonRow(line))});
    if (code) *code = result.rows() > 0 ? result.text(0, 1).toInt() : 0;
    return result.rows() > 0 ? result.text(0, 0) : QString();
}

int CellarDocumentsData::fConfirm(int recNo, int loadedState, QString *message)
{
    const PgResult result =
        fCall(QStringLiteral("SELECT State, Message FROM Clr.SP_ConfirmDocument(?, ?, ?)"),
              {recNo, loadedState, Session.CompanyCode});
    if (message) *message = result.rows() > 0 ? result.text(0, 1) : QString();
    return result.rows() > 0 ? result.text(0, 0).toInt() : 0;
}

bool CellarDocumentsData::fReleaseForSending(int recNo)
{
    const PgResult result = fCall(QStringLiteral("SELECT Rep.SP_ReleaseDocument(?)"), {recNo});
    return result.rows() > 0 && result.text(0, 0) == QLatin1String("1");
}

void CellarDocumentsData::pCancelConfirm(int recNo, int loadedState)
{
    fCall(QStringLiteral("SELECT Clr.SP_CancelConfirmDocument(?, ?, ?)"),
          {recNo, loadedState, Session.CompanyCode});
}

void CellarDocumentsData::pSetPriceMethod(int recNo, int method, int loadedState)
{
    fCall(QStringLiteral("SELECT Clr.SP_SetPriceMethod(?, ?, ?, ?, ?)"),
          {recNo, method, loadedState, Session.FiscalYearStart, Session.CompanyCode});
}

QStringList CellarDocumentsData::fCancelCountDocuments(int recNo)
{
    const PgResult result =
        fCall(QStringLiteral("SELECT DocumentNo, DocumentDate FROM Clr.Fun_CancelCountDocuments(?, ?)"),
              {recNo, Session.CompanyCode});
    QStringList documents;
    for (int row = 0; row < result.rows(); ++row)
        documents << result.text(row, 0) + u'|' + result.text(row, 1);
    return documents;
}

void CellarDocumentsData::pDelete(int recNo, int loadedState)
{
    fCall(QStringLiteral("SELECT Clr.SP_DeleteDocument(?, ?, ?)"), {recNo, loadedState, Session.CompanyCode});
}

int CellarDocumentsData::fCopyRow(int autoNumber)
{
    return fIntResult(QStringLiteral("SELECT dbo.Sp_Clr_CopyRow_Exportation(?)"), {autoNumber});
}

int CellarDocumentsData::fRelocate(int row)
{
    return fIntResult(QStringLiteral("SELECT Clr.SP_RelocateRow(?)"), {row});
}

int CellarDocumentsData::fAddStagingRow(const QVariant &row, const QVariant &item, int drecNo)
{
    return fSqlValue(
               QStringLiteral("INSERT INTO Tbl_Clr_TempExportation (Company, UserID, Row, RNObject, DRecNo) "
                              "VALUES (?, ?, ?, ?, ?) RETURNING AutoNumber"),
               {Session.CompanyCode, Session.UserCode, row, item, drecNo})
        .toInt();
}

QString CellarDocumentsData::fLock(int recNo)
{
    const PgResult result =
        fCall(QStringLiteral("SELECT Clr.SP_LockDocument(?, true, ?)"), {recNo, Session.CompanyCode});
    return result.rows() > 0 ? result.text(0, 0) : QString();
}

void CellarDocumentsData::pUnlock(int recNo)
{
    fCall(QStringLiteral("SELECT Clr.SP_LockDocument(?, false, ?)"), {recNo, Session.CompanyCode});
}

void CellarDocumentsData::pSetFullDes(int recNo, const QString &text)
{
    fCall(QStringLiteral("SELECT Clr.SP_SetDocumentFullDes(?, ?, ?)"), {recNo, text, Session.CompanyCode});
}

Money CellarDocumentsData::fOnHand(int rnCellar, int rnObject, int place)
{
    const QString text =
        fSqlValue(QStringLiteral("SELECT coalesce(sum(Qty), 0) FROM Clr.Tbl_Stock WHERE Company = ? "
                                 "AND RNCellar = ? AND RNObject = ? AND (? < 0 OR RNPhysical = ?)"),
                  {Session.CompanyCode, rnCellar, rnObject, place, place});
    return Money::fromText(text).value_or(Money());
}

QStringList CellarDocumentsData::fStockWarnings(int recNo, const QString &fiscalYear)
{
    // Each limit with its switch; the items of the document whose limits are set, with the year's stock.
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "WITH w AS (SELECT coalesce(m.ClrIsMinBacklog, 0) = 1 AS IsMin, coalesce(m.ClrIsMaxBacklog, 0) = "
            "1 "
            "AS IsMax, coalesce(m.ClrIsAceOrdered, 0) = 1 AS IsOrder, coalesce(m.ClrIsAceNick, 0) = 1 AS "
            "IsNick "
            "FROM Main.Tbl_SystemManager m WHERE m.Company = ?), "
            "o AS (SELECT o.RecNo, o.NameObject, s.NameScruple, o.MinBacklog, o.MaxBacklog, o.AceOrdered, "
            "o.AceNick FROM Tbl_Clr_DefineObject o "
            "LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = o.Company AND s.RecNo = o.RNScruple "
            "WHERE o.Company = ? AND (o.MinBacklog > 0 OR o.MaxBacklog > 0 OR o.AceOrdered > 0 OR o.AceNick "
            "> 0) "
            "AND o.RecNo IN (SELECT d.RNObject FROM Tbl_Clr_DetailDocument d WHERE d.Company = ? "
            "AND d.RefRecNo = ? AND d.DIndexDocument BETWEEN 1001 AND 1160)) "
            "SELECT o.NameObject, o.NameScruple, trim_scale(x.Stock)::text, "
            "CASE WHEN w.IsMin AND o.MinBacklog > 0 AND x.Stock < o.MinBacklog "
            "THEN trim_scale(o.MinBacklog - x.Stock)::text END, "
            "CASE WHEN w.IsMax AND o.MaxBacklog > 0 AND x.Stock > o.MaxBacklog "
            "THEN trim_scale(x.Stock - o.MaxBacklog)::text END, "
            "CASE WHEN w.IsOrder AND o.AceOrdered > 0 AND x.Stock < o.AceOrdered "
            "THEN trim_scale(o.AceOrdered - x.Stock)::text END, "
            "CASE WHEN w.IsNick AND o.AceNick > 0 AND x.Stock < o.AceNick "
            "THEN trim_scale(o.AceNick - x.Stock)::text END "
            "FROM o CROSS JOIN w "
            "CROSS JOIN LATERAL (SELECT coalesce(sum(m.PriValue), 0) AS Stock "
            "FROM Clr.Fun_InventoryMovements(o.RecNo, NULL, ?::varchar) m) x ORDER BY o.NameObject"),
        {Session.CompanyCode, Session.CompanyCode, Session.CompanyCode, recNo, fiscalYear});
    static const QString endings[] = {
        QStringLiteral("کمتر از حداقل موجودی می باشد."), QStringLiteral("بیشتر از حداکثر موجودی می باشد."),
        QStringLiteral("کمتر از نقطه سفارش می باشد."), QStringLiteral("کمتر از نقطه بحرانی می باشد.")};
    QStringList warnings;
    while (q.next())
        for (int i = 0; i < 4; ++i) {
            if (q.value(3 + i).isNull()) continue;
            warnings << QStringLiteral("مقدار موجودی کالای \"%1 %2 %3\" %4")
                            .arg(q.value(0).toString(), InsertComma(q.value(3 + i).toString()),
                                 q.value(1).toString(), endings[i]);
        }
    return warnings;
}

bool CellarDocumentsData::fPricedByHand(int recNo, int drecNo)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT h.IndexState, coalesce(h.AutoPrice, 0), "
            "coalesce(h.PriceMethod, CASE WHEN coalesce(h.AutoPrice, 0) = 1 THEN 1 ELSE 0 END), "
            "h.IndexState >= 2 AND EXISTS (SELECT 1 FROM Tbl_Clr_DetailPrice p WHERE p.Company = h.Company "
            "AND p.RefRecNo = r.DRecNo AND coalesce(p.RateFactor, 0) > 0), "
            "coalesce((SELECT t.RateActual FROM Tbl_Clr_TempExportation t WHERE t.Company = h.Company "
            "AND t.UserID = ? AND t.DRecNo = r.DRecNo LIMIT 1), 0) <> 0, "
            "EXISTS (SELECT 1 FROM Tbl_Clr_CardexObject c WHERE c.Company = h.Company AND c.IsPrice = 1 "
            "AND c.IndexDocument IN (1002, 1167, 1168, 1169) AND c.RNObject = r.RNObject "
            "AND c.DocumentDate::text COLLATE \"C\" >= h.FiscalYear::text COLLATE \"C\" "
            "AND (c.DocumentDate::text COLLATE \"C\" < h.DocumentDate::text COLLATE \"C\" "
            "OR (c.DocumentDate = h.DocumentDate AND c.DayNo < h.DayNo)) "
            "AND (coalesce(m.ClrIndexPriceLevel, 1) <> 2 OR c.RNCellar = h.RNCellar)) "
            "FROM Tbl_Clr_HeadDocument h "
            "LEFT JOIN Tbl_Clr_DetailDocument r ON r.Company = h.Company AND r.RefRecNo = h.RecNo AND "
            "r.DRecNo = ? "
            "LEFT JOIN Main.Tbl_SystemManager m ON m.Company = h.Company "
            "WHERE h.Company = ? AND h.RecNo = ?"),
        {Session.UserCode, drecNo, Session.CompanyCode, recNo});
    if (!q.next()) return true;
    const int state = q.value(0).toInt();
    const bool automatic = q.value(1).toInt() == 1;
    const int type = q.value(2).toInt();
    const bool invoice = q.value(3).toBool();
    const bool ownRate = q.value(4).toBool();
    const bool purchase = ownRate || q.value(5).toBool();
    if (!automatic) return true;
    if (state != 3) return type == 0 || invoice || !purchase;
    return !(ownRate && !invoice);
}

CellarDocumentsData::RowAccountNames CellarDocumentsData::fRowAccountNames(const QString &codeMoein,
                                                                           const QVariantList &groups)
{
    RowAccountNames names;
    const QString account = codeMoein.trimmed();
    const bool anyGroup =
        std::any_of(groups.begin(), groups.end(), [](const QVariant &g) { return !g.isNull(); });
    if (account.isEmpty() && !anyGroup) return names;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT (SELECT m.NameMoein FROM Tbl_Acc_DefineMoein m WHERE m.Company = ? AND m.CodeMoein "
            "= nullif(?, '') LIMIT 1), g.p FROM unnest(ARRAY[?, ?, ?]::integer[]) WITH ORDINALITY "
            "x(g, n) LEFT JOIN LATERAL (SELECT dbo.Fun_Acc_Router(?, r.Router) AS p FROM "
            "Tbl_Acc_DefineGroupFormal r WHERE r.Company = ? AND r.RecNo = x.g) g ON true ORDER BY x.n"),
        {Session.CompanyCode, account, groups.value(0), groups.value(1), groups.value(2), Session.CompanyCode,
         Session.CompanyCode});
    for (int i = 0; i < 3 && q.next(); ++i) {
        if (i == 0) names.moein = q.value(0).toString();
        names.routes[i] = q.value(1).toString();
    }
    return names;
}

QList<QVariantMap> CellarDocumentsData::fRefusedRows(const PgResult &result)
{
    QList<QVariantMap> refused;
    for (int row = 0; row < result.rows(); ++row)
        refused << QVariantMap{{QStringLiteral("RNDocument"), result.text(row, 0).toInt()},
                               {QStringLiteral("NoDetection"), result.text(row, 1)},
                               {QStringLiteral("DateDetection"), result.text(row, 2)},
                               {QStringLiteral("DesError"), result.text(row, 3)}};
    return refused;
}

QList<QVariantMap> CellarDocumentsData::fImportDocuments(int kind, int cellar, const QList<QVariantMap> &rows)
{
    return fRefusedRows(fCall(QStringLiteral("SELECT RNDocument, NoDetection, DateDetection, DesError FROM "
                                             "dbo.SP_Clr_SaveDocumentFromExcell(?, ?, ?, ?::jsonb)"),
                              {kind, Session.FiscalYearStart, cellar, fJson(rows)}));
}

QList<QVariantMap> CellarDocumentsData::fImportCarry(int kind, const QList<QVariantMap> &rows)
{
    return fRefusedRows(fCall(QStringLiteral("SELECT RNDocument, NoDetection, DateDetection, DesError FROM "
                                             "dbo.SP_Clr_SaveCarryFromExcell(?, ?::jsonb)"),
                              {kind, fJson(rows)}));
}
