#include "core/Unit_Exr_Functions.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "definitions/Unit_Main_DesTemplate.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

namespace {
// The server reads rows by the tables' column names, which it keeps in lower case.
QJsonObject fRow(const QVariantMap &row)
{
    QJsonObject object;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        object.insert(it.key().toLower(), QJsonValue::fromVariant(it.value()));
    return object;
}

QString fRows(const QList<QVariantMap> &rows)
{
    QJsonArray array;
    for (const QVariantMap &row : rows)
        array.append(fRow(row));
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QString fIntArray(const QList<int> &values)
{
    QStringList items;
    for (int value : values)
        items << QString::number(value);
    return u'{' + items.join(u',') + u'}';
}
} // namespace

ExrDocumentNumbers fExrSaveDocument(const QVariantMap &header, const QList<QVariantMap> &lines,
                                    const std::optional<QList<QVariantMap>> &articles)
{
    const QString headerText = QString::fromUtf8(QJsonDocument(fRow(header)).toJson(QJsonDocument::Compact));
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecNo, DocumentNo, AdvertNo, DayNo, ArticleMessage"
                                  " FROM Exr.SP_SaveDocument(?, ?::jsonb, ?::jsonb, ?::jsonb)"),
                   {Session.CompanyCode, headerText, fRows(lines),
                    articles ? QVariant(fRows(*articles)) : QVariant(QMetaType(QMetaType::QString))});
    ExrDocumentNumbers numbers;
    if (q.next())
        numbers = {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                   q.value(4).toString()};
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

void pExrDeleteDocument(int recNo)
{
    pExecSQL(QStringLiteral("SELECT Exr.SP_DeleteDocument(?, ?)"), {Session.CompanyCode, recNo});
}

bool fExrLockDocument(const QString &mode, int recNo)
{
    try {
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Exr.SP_LockDocument(?, ?, ?)"),
                                 {Session.CompanyCode, recNo, mode == QLatin1String("Edit")});
        const QString refusal = q.next() ? q.value(0).toString() : QString();
        if (refusal.isEmpty()) return false;
        pMsgError(refusal);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    return true;
}

int fExrPostDocuments(const QList<int> &recNos, const ExrPostOptions &options)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT AdvertNo FROM Exr.SP_SaveDocuments(?, ?, ?, ?, ?::integer[], ?, ?, ?, ?)"),
        {Session.CompanyCode, Session.FiscalYearStart, options.DocumentDate, options.Attach,
         fIntArray(recNos), options.Des, options.Arm, options.Sort ? 1 : 0, options.Selected ? 1 : 0});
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

int fExrSortDocuments(const QList<int> &kinds)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT dbo.SP_Exr_SortDocument(?, ?, ?::integer[])"),
                             {Session.FiscalYearStart, Session.CompanyCode, fIntArray(kinds)});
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
            " RateValuta, Rial, InferiorNo, Des)"
            " SELECT ?, Main.Fun_SessionUserID(?), r.Row, r.DocumentNo, r.DocumentDate, r.CodeCash, "
            "r.CodeValuta,"
            " r.CodeFormal, r.NameBank, r.NameArm, r.Id_OperationConsts, r.Serial, r.Series, r.Date, r.Num,"
            " r.RateValuta, r.Rial, r.InferiorNo, r.Des"
            " FROM jsonb_populate_recordset(NULL::Exr.Tbl_TempImportCheque, ?::jsonb) r"),
        {Session.CompanyCode, Session.CompanyCode, fRows(rows)});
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
