#include "documents/Unit_Sal_SaleDocumentsData.h"

#include "data/Session.h"
#include "data/Unit_Connections.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

namespace {
// The code of a sale document's refusal (Sal.SP_RaiseDocumentError); its detail is JSON.
const QString RefusalState = QStringLiteral("TS001");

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

QVariant fJsonArg(const std::optional<QList<QVariantMap>> &rows)
{
    if (!rows) return QVariant(QMetaType(QMetaType::QString));
    QJsonArray array;
    for (const QVariantMap &row : *rows)
        array.append(fJsonRow(row));
    return fJsonText(array);
}

QJsonObject fObject(const PgResult &result)
{
    if (result.rows() == 0) return {};
    return QJsonDocument::fromJson(result.text(0, 0).toUtf8()).object();
}

SaleSavedDocument fSaved(const QJsonObject &o)
{
    SaleSavedDocument saved;
    saved.RecNo = o.value(QLatin1String("recno")).toInt();
    saved.DocumentNo = o.value(QLatin1String("documentno")).toInt();
    saved.FinalNo = o.value(QLatin1String("finalno")).toString();
    saved.DayNo = o.value(QLatin1String("dayno")).toInt();
    saved.SerialNo = o.value(QLatin1String("serialno")).toInt();
    saved.IndexStatus = o.value(QLatin1String("indexstatus")).toInt();
    return saved;
}

SaleDocumentRefused fRefusal(const PgResult &result)
{
    const QJsonObject detail = QJsonDocument::fromJson(result.errorDetail().toUtf8()).object();
    return SaleDocumentRefused(result.error(), detail.value(QLatin1String("line")).toInt(),
                               detail.value(QLatin1String("field")).toString(),
                               detail.value(QLatin1String("question")).toString());
}
} // namespace

PgResult SaleDocumentsData::fCall(const QString &sql, const QVariantList &values)
{
    const QSqlDatabase db = fDatabaseFor({});
    PgResult result = fTransactionState(db) == TransactionState::Open
                          ? fExecParamsUnderSavepoint(db, QStringLiteral("sal_document"), sql, values)
                          : fExecParams(db, sql, values);
    if (result.ok()) return result;
    const QString state = result.sqlState();
    if (state == RefusalState) throw fRefusal(result);
    // Changed or removed by another writer since it was read: the state after the message, as the driver
    // writes it, so that the window offers to read the document again (fChangedElsewhere).
    if (state == QLatin1String("TV001"))
        throw SqlError(QStringLiteral("%1\n(%2)").arg(result.error(), state));
    // The functions' own refusals, a constraint, a missing right, a lock held elsewhere.
    if (state.startsWith(QLatin1String("P0")) || state.startsWith(QLatin1String("23")) ||
        state == QLatin1String("42501") || state == QLatin1String("55P03"))
        throw SaleDocumentRefused(result.error(), 0, {}, {}, result.errorDetail());
    throw SqlError(result.error());
}

QString SaleDocumentsData::fJson(const QVariantMap &row)
{
    return ::fJsonText(fJsonRow(row));
}

QString SaleDocumentsData::fJson(const QList<QVariantMap> &rows)
{
    return fJsonArg(rows).toString();
}

bool SaleDocumentsData::fBufferInUse()
{
    // The buffer's row security keeps a user's role to its own session's rows.
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Sal.Tbl_TempExportation WHERE Company = ? AND UserID = ? "
                       "AND SessionPid = pg_backend_pid() LIMIT 1"),
        {Session.CompanyCode, Session.UserCode});
}

void SaleDocumentsData::pClearBuffer()
{
    fCall(QStringLiteral("SELECT Sal.SP_DetailDocument(0, '{DelTemp}', ?)"), {Session.CompanyCode});
}

QVariantMap SaleDocumentsData::fLoad(int recNo)
{
    const PgResult result =
        fCall(QStringLiteral("SELECT h FROM (SELECT Sal.SP_DetailDocument(?, '{DelTemp}{Fetch}', ?)) f "
                             "CROSS JOIN LATERAL Sal.Fun_DocumentHeader(?, ?) h WHERE h IS NOT NULL"),
              {recNo, Session.CompanyCode, recNo, Session.CompanyCode});
    if (result.rows() == 0) return {};
    return QJsonDocument::fromJson(result.text(0, 0).toUtf8()).object().toVariantMap();
}

SaleSavedDocument SaleDocumentsData::fSave(const QVariantMap &header,
                                           const std::optional<QList<QVariantMap>> &lines,
                                           const std::optional<QList<SaleFactorChoice>> &choices)
{
    QJsonObject headerObject = fJsonRow(header);
    headerObject.insert(QStringLiteral("company"), Session.CompanyCode);
    const QVariant choicesText =
        choices ? QVariant(fSaleFactorChoicesJson(*choices)) : QVariant(QMetaType(QMetaType::QString));
    return fSaved(fObject(fCall(QStringLiteral("SELECT Sal.SP_SaveDocument(?::jsonb, ?::jsonb, ?::jsonb)"),
                                {::fJsonText(headerObject), fJsonArg(lines), choicesText})));
}

SaleSavedDocument SaleDocumentsData::fSaveFactors(int recNo,
                                                  const std::optional<QList<SaleFactorChoice>> &choices,
                                                  const QStringList &accept)
{
    const QVariant choicesText =
        choices ? QVariant(fSaleFactorChoicesJson(*choices)) : QVariant(QMetaType(QMetaType::QString));
    return fSaved(fObject(fCall(QStringLiteral("SELECT Sal.SP_SaveBelong(?, ?::jsonb, ?::jsonb)"),
                                {recNo, choicesText, ::fJsonText(QJsonArray::fromStringList(accept))})));
}

QList<SaleFactorChoice> SaleDocumentsData::fFactorChoices(int recNo)
{
    const PgResult result = fCall(QStringLiteral("SELECT Sal.Fun_DocumentFactorChoices(?)"), {recNo});
    QList<SaleFactorChoice> choices;
    if (result.rows() == 0) return choices;
    for (const QJsonValue &value : QJsonDocument::fromJson(result.text(0, 0).toUtf8()).array()) {
        const QJsonObject c = value.toObject();
        SaleFactorChoice choice;
        choice.Belong = c.value(QStringLiteral("Belong")).toInt();
        choice.Key = c.value(QStringLiteral("Key")).toInt();
        // The parameter comes as text, every digit as the server keeps it.
        if (c.contains(QStringLiteral("Parameter")))
            choice.Parameter = Decimal::fromText(c.value(QStringLiteral("Parameter")).toString());
        choices << choice;
    }
    return choices;
}

std::optional<SaleDocumentRefused> SaleDocumentsData::fCheckRow(const QVariantMap &header,
                                                                const QVariantMap &line)
{
    QJsonObject headerObject = fJsonRow(header);
    headerObject.insert(QStringLiteral("company"), Session.CompanyCode);
    try {
        fCall(QStringLiteral("SELECT Sal.SP_CheckDocumentRow(?::jsonb, ?::jsonb)"),
              {::fJsonText(headerObject), ::fJsonText(fJsonRow(line))});
    } catch (const SaleDocumentRefused &refused) {
        return refused;
    }
    return std::nullopt;
}

std::optional<SaleDocumentRefused> SaleDocumentsData::fCheckRepeatedSerials(const QVariantMap &header,
                                                                            const QList<QVariantMap> &lines)
{
    QJsonObject headerObject = fJsonRow(header);
    headerObject.insert(QStringLiteral("company"), Session.CompanyCode);
    try {
        fCall(QStringLiteral("SELECT Sal.SP_CheckDocumentRow(?::jsonb, ?::jsonb)"),
              {::fJsonText(headerObject), fJson(lines)});
    } catch (const SaleDocumentRefused &refused) {
        return refused;
    }
    return std::nullopt;
}

QString SaleDocumentsData::fDeleteRefusal(int recNo)
{
    const PgResult result =
        fCall(QStringLiteral("SELECT Sal.Fun_DeleteRefusal(?, ?)"), {recNo, Session.CompanyCode});
    return result.rows() > 0 ? result.text(0, 0) : QString();
}

void SaleDocumentsData::pDelete(int recNo, int loadedStatus)
{
    fCall(QStringLiteral("SELECT Sal.SP_DeleteDocument(?, ?, ?)"),
          {recNo, loadedStatus, Session.CompanyCode});
}

SaleCopyResult SaleDocumentsData::fCopy(int recNo, const QString &documentDate, int refCustomer,
                                        int refGroupCustomer)
{
    const QJsonObject o = fObject(fCall(
        QStringLiteral("SELECT Sal.SP_SaveCopyDocument(?, ?, ?, ?, ?, ?)"),
        {recNo, Session.FiscalYearStart, documentDate, refCustomer, refGroupCustomer, Session.CompanyCode}));
    SaleCopyResult copy;
    copy.Saved = fSaved(o);
    for (const QJsonValue &value : o.value(QLatin1String("errors")).toArray()) {
        const QJsonObject e = value.toObject();
        copy.Errors.append({e.value(QLatin1String("rndocument")).toInt(),
                            e.value(QLatin1String("nodetection")).toString(),
                            e.value(QLatin1String("datedetection")).toString(),
                            e.value(QLatin1String("deserror")).toString()});
    }
    return copy;
}

int SaleDocumentsData::fProposedDocumentNo(int refForm, int refProcess, int refSaleCenter, int refSaleMethod)
{
    const PgResult result = fCall(
        QStringLiteral("SELECT Sal.Fun_ProposedDocumentNo(?, ?, ?, ?, ?, ?)"),
        {Session.CompanyCode, refForm, refProcess, refSaleCenter, refSaleMethod, Session.FiscalYearStart});
    return result.rows() > 0 ? result.text(0, 0).toInt() : 0;
}

std::pair<QString, QString> SaleDocumentsData::fCustomerCodeName(int customer)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT CustomerCode, CustomerName FROM Sal.View_DefineCustomer"
                                            " WHERE Company = ? AND RecNo = ?"),
                             {Session.CompanyCode, customer});
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

QString SaleDocumentsData::fCopyCustomerCandidates()
{
    return QStringLiteral(
        "(SELECT m.RecNo, c.Company, c.RecNo AS RefCustomer, c.CustomerCode AS CodeFormal,"
        " c.CustomerName AS NameFormal, m.RefGroup, g.GroupName FROM Sal.View_DefineCustomer c"
        " JOIN Sal.Tbl_GroupCustomerDetail m ON m.Company = c.Company AND m.RefCustomer = c.RecNo"
        " JOIN Sal.Tbl_GroupCustomer g ON g.Company = m.Company AND g.RecNo = m.RefGroup"
        " WHERE c.IsActive = 1) AS T");
}

void SaleDocumentsData::pEvaluateFactors(int recNo)
{
    fCall(QStringLiteral("SELECT Sal.SP_AutoBelongToDetailDocument(?, ?)"), {recNo, Session.CompanyCode});
}

bool SaleDocumentsData::fSetTaxNumbers(int process, int form, const QString &fiscalYear)
{
    // Null when the taxpayers' system's table is not there.
    const PgResult result =
        fCall(QStringLiteral("SELECT coalesce(Sal.SP_SetTaxNumbers(?, ?, ?, ?)::text, 'none')"),
              {process, form, fiscalYear, Session.CompanyCode});
    return result.text(0, 0) != QLatin1String("none");
}
