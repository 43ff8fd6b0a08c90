#include "core/Unit_Exr_FunctionsData.h"

#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "definitions/Unit_Main_DesTemplate.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

namespace {
// The server reads rows by the tables' column names, which it keeps in lower case.
QJsonObject fExrJsonRow(const QVariantMap &row)
{
    QJsonObject object;
    // A number read as NULL stays null: the conversion would make it 0, a key no row has.
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        object.insert(it.key().toLower(), it.value().isNull() && it.value().typeId() != QMetaType::QString
                                              ? QJsonValue(QJsonValue::Null)
                                              : QJsonValue::fromVariant(it.value()));
    return object;
}

QString fExrJsonRows(const QList<QVariantMap> &rows)
{
    QJsonArray array;
    for (const QVariantMap &row : rows)
        array.append(fExrJsonRow(row));
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}
} // namespace

ExrDocumentNumbers fExrSaveDocument(const QVariantMap &header, const QList<QVariantMap> &lines,
                                    const std::optional<QList<QVariantMap>> &articles,
                                    const std::optional<QList<int>> &purposes)
{
    const QString headerText =
        QString::fromUtf8(QJsonDocument(fExrJsonRow(header)).toJson(QJsonDocument::Compact));
    QVariant purposeIds(QMetaType(QMetaType::QString));
    if (purposes) {
        QJsonArray ids;
        for (int id : *purposes)
            ids.append(id);
        purposeIds = QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact));
    }
    const QString sql =
        QStringLiteral("SELECT RecNo, DocumentNo, AdvertNo, DayNo, ArticleMessage"
                       " FROM Exr.SP_SaveDocument(?, ?::jsonb, ?::jsonb, ?::jsonb, ?::jsonb)");
    const QVariantList values{
        Session.CompanyCode, headerText, fExrJsonRows(lines),
        articles ? QVariant(fExrJsonRows(*articles)) : QVariant(QMetaType(QMetaType::QString)), purposeIds};
    // One round trip, under a savepoint inside an open transaction so that the caller's transaction
    // survives a refusal.
    const QSqlDatabase db = fDatabaseFor({});
    const PgResult result = fTransactionState(db) == TransactionState::Open
                                ? fExecParamsUnderSavepoint(db, QStringLiteral("exr_document"), sql, values)
                                : fExecParams(db, sql, values);
    if (!result.ok()) {
        if (result.sqlState() == QLatin1String("TL001"))
            throw ExrLineRefused(result.errorDetail().toInt(), result.error());
        throw SqlError(result.error());
    }
    ExrDocumentNumbers numbers;
    if (result.rows() > 0)
        numbers = {result.text(0, 0).toInt(), result.text(0, 1).toInt(), result.text(0, 2).toInt(),
                   result.text(0, 3).toInt(), result.text(0, 4)};
    return numbers;
}

void pExrManageTempDetailAccounting(const QString &operation, int recNo)
{
    pExecSQL(QStringLiteral("SELECT Exr.SP_ManageTempDetailAccounting(?, ?, ?)"),
             {operation, Session.CompanyCode, recNo});
}

void pExrSaveAccounting(int recNo, int state)
{
    pExecSQL(QStringLiteral("SELECT Exr.SP_SaveAccounting(?, ?, ?)"), {Session.CompanyCode, recNo, state});
}

QString fExrImportArticles(const QList<QStringList> &rows, int firstRow)
{
    QJsonArray array;
    int number = firstRow;
    for (const QStringList &cells : rows) {
        QJsonObject row{{QStringLiteral("row"), number++}};
        for (int column = 0; column < 12; ++column)
            row.insert(QString(QChar(u'a' + column)), column < cells.size() ? cells.at(column) : QString());
        array.append(row);
    }
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT Message FROM Exr.SP_ImportAccounting(?, ?::jsonb)"),
        {Session.CompanyCode, QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact))});
    QString report;
    while (q.next())
        report += q.value(0).toString() + u'\n';
    return report;
}

QString fExrVoucherLinesSql()
{
    return QStringLiteral(
        "SELECT d.Row, d.DRecNo, m.CodeMoein, m.NameMoein, m.Formal, t.NameTotal, g.NameGroup, f.CodeFormal,"
        " f.NameFormal, coalesce(f.StateFormal, 0) AS StateFormal, cc.CodeCostCenter, cc.NameCostCenter,"
        " p.CodeProject, p.NameProject, d.Des, d.Debtor, d.Creditor, v.CodeFormal AS CodeValuta, "
        "v.NameValuta,"
        " d.VDebtor, d.VCreditor, d.DateDetection, d.NoDetection, d.RNMoein, d.RNOther, d.RNPersona, "
        "d.RNCompany,"
        " d.RNCredibility, d.RNAccountBank, d.RNCash, d.RNCellar, d.RNAsset, d.RNSaleGroupObject,"
        " d.RNSaleGroupCustomer, d.RNCostCenter, d.RNProject, d.RNValuta"
        " FROM Tbl_Acc_DetailDocumentAccounting d"
        " LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein"
        " LEFT JOIN Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal"
        " LEFT JOIN Tbl_Acc_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup"
        " LEFT JOIN View_Acc_ListFormal f ON f.Company = d.Company AND f.RecNo = coalesce(d.RNOther, "
        "d.RNPersona,"
        "  d.RNCompany, d.RNCredibility, d.RNAccountBank, d.RNAsset, d.RNCash, d.RNCellar, "
        "d.RNSaleGroupObject,"
        "  d.RNSaleGroupCustomer)"
        " LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = d.Company AND cc.RecNo = d.RNCostCenter"
        " LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = d.Company AND p.RecNo = d.RNProject"
        " LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = d.Company AND v.RecNo = d.RNValuta"
        " WHERE d.Company = ? AND d.RefRecNo = ? ORDER BY d.Row");
}

int fExrCopyVoucherLines(int voucherRecNo)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "INSERT INTO Tbl_Exr_TempDetailAccounting (Company, UserID, Row, DRecNo, RefDRecNo, CodeMoein,"
            " CodeFormal, CodeCostCenter, CodeProject, CodeValuta, Des, Debtor, Creditor, VDebtor, VCreditor,"
            " Date, Serial, RNMoein, RNOther, RNPersona, RNCompany, RNCredibility, RNAccountBank, RNCash,"
            " RNCellar, RNAsset, RNSaleGroupObject, RNSaleGroupCustomer, RNCostcenter, RNProject, RNValuta,"
            " NameMoein, NameFormal, NameCostCenter, NameProject, NameValuta, NameGroup, NameTotal,"
            " Formal, StateFormal)"
            " SELECT ?, Main.Fun_SessionUserID(?), n.Last + row_number() OVER (ORDER BY l.DRecNo), 0, 0,"
            " l.CodeMoein, l.CodeFormal, l.CodeCostCenter, l.CodeProject, l.CodeValuta, l.Des, l.Debtor,"
            " l.Creditor, l.VDebtor, l.VCreditor, l.DateDetection, l.NoDetection, l.RNMoein, l.RNOther,"
            " l.RNPersona, l.RNCompany, l.RNCredibility, l.RNAccountBank, l.RNCash, l.RNCellar, l.RNAsset,"
            " l.RNSaleGroupObject, l.RNSaleGroupCustomer, l.RNCostCenter, l.RNProject, l.RNValuta,"
            " l.NameMoein, l.NameFormal, l.NameCostCenter, l.NameProject, l.NameValuta, l.NameGroup,"
            " l.NameTotal, l.Formal, l.StateFormal FROM (") +
            fExrVoucherLinesSql() +
            QStringLiteral(
                ") l CROSS JOIN (SELECT coalesce(max(Row), 0) AS Last FROM Tbl_Exr_TempDetailAccounting"
                " WHERE Company = ? AND UserID = Main.Fun_SessionUserID(?)) n"),
        {Session.CompanyCode, Session.CompanyCode, Session.CompanyCode, voucherRecNo, Session.CompanyCode,
         Session.CompanyCode});
    return q.numRowsAffected();
}

void pExrPasteVoucherLine(int voucherRecNo, int lineDRecNo, const QVariant &autoNumber)
{
    pExecSQL(
        QStringLiteral(
            "UPDATE Tbl_Exr_TempDetailAccounting t SET (CodeMoein, CodeFormal, CodeCostCenter, CodeProject,"
            " CodeValuta, Des, Debtor, Creditor, VDebtor, VCreditor, Date, Serial, RNMoein, RNOther, "
            "RNPersona,"
            " RNCompany, RNCredibility, RNAccountBank, RNCash, RNCellar, RNAsset, RNSaleGroupObject,"
            " RNSaleGroupCustomer, RNCostcenter, RNProject, RNValuta, NameMoein, NameFormal, NameCostCenter,"
            " NameProject, NameValuta, NameGroup, NameTotal, Formal, StateFormal)"
            " = (l.CodeMoein, l.CodeFormal, l.CodeCostCenter, l.CodeProject, l.CodeValuta, l.Des, l.Debtor,"
            " l.Creditor, l.VDebtor, l.VCreditor, l.DateDetection, l.NoDetection, l.RNMoein, l.RNOther,"
            " l.RNPersona, l.RNCompany, l.RNCredibility, l.RNAccountBank, l.RNCash, l.RNCellar, l.RNAsset,"
            " l.RNSaleGroupObject, l.RNSaleGroupCustomer, l.RNCostCenter, l.RNProject, l.RNValuta,"
            " l.NameMoein, l.NameFormal, l.NameCostCenter, l.NameProject, l.NameValuta, l.NameGroup,"
            " l.NameTotal, l.Formal, l.StateFormal) FROM (") +
            fExrVoucherLinesSql() +
            QStringLiteral(") l WHERE l.DRecNo = ? AND t.AutoNumber = ? AND t.Company = ?"
                           " AND t.UserID = Main.Fun_SessionUserID(?) AND coalesce(t.RefDRecNo, 0) <= 0"),
        {Session.CompanyCode, voucherRecNo, lineDRecNo, autoNumber, Session.CompanyCode,
         Session.CompanyCode});
}

void pExrDeleteDocument(int recNo)
{
    pExecSQL(QStringLiteral("SELECT Exr.SP_DeleteDocument(?, ?)"), {Session.CompanyCode, recNo});
}

QString fExrMarkDocument(int recNo, bool take)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Exr.SP_LockDocument(?, ?, ?)"), {Session.CompanyCode, recNo, take});
    return q.next() ? q.value(0).toString() : QString();
}

bool fExrUserHasPersona()
{
    return !fSqlValue(
                QStringLiteral("SELECT RNPersona FROM Tbl_Main_DefineUser WHERE Company = ? AND UserID = ?"),
                {Session.CompanyCode, Session.UserCode})
                .trimmed()
                .isEmpty();
}

int fExrPostDocuments(const QList<int> &recNos, const ExrPostOptions &options)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT AdvertNo FROM Exr.SP_SaveDocuments(?, ?, ?, ?, ?::integer[], ?, ?, ?, ?)"),
        {Session.CompanyCode, Session.FiscalYearStart, options.DocumentDate, options.Attach,
         fSqlIntArray(recNos), options.Des, options.Arm, options.Sort ? 1 : 0, options.Selected ? 1 : 0});
    return q.next() ? q.value(0).toInt() : 0;
}

int fExrTakeBackVoucher(int advertNo, QString &message)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Code, Message FROM Exr.SP_DeleteDocuments(?, ?, ?)"),
                             {Session.CompanyCode, Session.FiscalYearStart, advertNo});
    if (!q.next()) return 0;
    message = q.value(1).toString();
    return q.value(0).toInt();
}

const PostingModule &fExrPostingModule()
{
    static const PostingModule module{.TakeBackFunction = QStringLiteral("Exr.SP_DeleteDocuments"),
                                      .Rights = fPostingRights(323, 325)};
    return module;
}

int fExrSortDocuments(const QList<int> &kinds)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT dbo.SP_Exr_SortDocument(?, ?, ?::integer[])"),
                             {Session.FiscalYearStart, Session.CompanyCode, fSqlIntArray(kinds)});
    return q.next() ? q.value(0).toInt() : 0;
}

QString fExrImportChequeDocuments(int indexDocument, const QList<QVariantMap> &rows, bool established)
{
    pExecSQL(QStringLiteral("DELETE FROM Exr.Tbl_TempImportCheque WHERE Company = ? AND UserID = "
                            "Main.Fun_SessionUserID(?)"),
             {Session.CompanyCode, Session.CompanyCode});
    pExecSQL(
        QStringLiteral(
            "INSERT INTO Exr.Tbl_TempImportCheque (Company, UserID, Row, DocumentNo, DocumentDate, CodeCash,"
            " CodeValuta, CodeFormal, NameBank, NameArm, Id_OperationConsts, Serial, Series, Date, Num,"
            " RateValuta, Rial, InferiorNo, Des, CodeAccount)"
            " SELECT ?, Main.Fun_SessionUserID(?), r.Row, r.DocumentNo, r.DocumentDate, r.CodeCash, "
            "r.CodeValuta,"
            " r.CodeFormal, r.NameBank, r.NameArm, r.Id_OperationConsts, r.Serial, coalesce(r.Series, ''), "
            "r.Date, r.Num,"
            " r.RateValuta, r.Rial, r.InferiorNo, r.Des, r.CodeAccount"
            " FROM jsonb_populate_recordset(NULL::Exr.Tbl_TempImportCheque, ?::jsonb) r"),
        {Session.CompanyCode, Session.CompanyCode, fExrJsonRows(rows)});
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT OperationResult FROM Exr.SP_SaveDocumentImportedFromExcell(?, ?, ?, ?)"),
        {Session.CompanyCode, Session.FiscalYearNo, indexDocument, established ? 1 : 0});
    return q.next() ? q.value(0).toString() : QString();
}

QString fExrStandardDescription(int indexItems, bool debit,
                                const std::function<QVariant(const QString &field)> &valueOf)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT %1::text FROM Exr.Tbl_DesAccounting "
                                            "WHERE Company = ? AND IndexItems = ?")
                                 .arg(debit ? QStringLiteral("ENDebtor") : QStringLiteral("ENCreditor")),
                             {Session.CompanyCode, indexItems});
    return fDesRender(q.next() ? fDesFromText(q.value(0).toString()) : QJsonArray(), valueOf);
}

SqlStatement fExrKeptBoxesTerm(const QString &box, const QString &date)
{
    return {box + QStringLiteral(" IN (SELECT r.RefCash FROM Tbl_Acc_DefineCashier r WHERE r.Company = ?"
                                 " AND r.RNPersona = ? AND r.StartDate <= ?"
                                 " AND (r.EndDate >= ? OR btrim(coalesce(r.EndDate, ''), ' /') = ''))"),
            {Session.CompanyCode, Session.CashierPersonaNo, date, date}};
}

SqlStatement fExrCashierBoxesFilter(const QString &date)
{
    const SqlStatement kept = fExrKeptBoxesTerm(QStringLiteral("RecNo"), date);
    return {QStringLiteral(" And coalesce(DateOpen, '') <= ? And Active = 1 And ") + kept.sql,
            QVariantList{date} + kept.values};
}

SqlStatement fExrCashCurrenciesFilter(int cash)
{
    return {QStringLiteral(" And RecNo IN (SELECT s.RefValuta FROM Tbl_Acc_StockCash s"
                           " WHERE s.Company = ? AND s.RefCash = ?)"),
            {Session.CompanyCode, cash}};
}
