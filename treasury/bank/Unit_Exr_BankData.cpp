#include "bank/Unit_Exr_BankData.h"

#include "core/Unit_Exr_Functions.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSqlQuery>

namespace {
QString fJson(const QJsonValue &value)
{
    return QString::fromUtf8(value.isArray()
                                 ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                 : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

// The server reads rows by the tables' column names, which it keeps in lower case.
QJsonObject fRow(const QVariantMap &row)
{
    QJsonObject object;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        object.insert(it.key().toLower(), QJsonValue::fromVariant(it.value()));
    return object;
}

QString fIntArray(const QList<int> &values)
{
    QStringList items;
    for (int value : values)
        items << QString::number(value);
    return u'{' + items.join(u',') + u'}';
}

// One call, under a savepoint inside an open transaction so that the caller's transaction survives a
// refusal; else in a transaction of its own.
PgResult fCall(const QString &sql, const QVariantList &values)
{
    const QSqlDatabase db = fDatabaseFor({});
    PgResult result = fTransactionState(db) == TransactionState::Open
                          ? fExecParamsUnderSavepoint(db, QStringLiteral("exr_bank"), sql, values)
                          : fExecParams(db, sql, values);
    if (!result.ok()) {
        if (result.sqlState() == QLatin1String("TL001"))
            throw ExrLineRefused(result.errorDetail().toInt(), result.error());
        throw SqlError(result.error(), result.sqlState());
    }
    return result;
}

int fInt(const PgResult &result)
{
    return result.rows() > 0 ? result.text(0, 0).toInt() : 0;
}

QString fLineKey(const QString &no, const QString &date, const QString &debit, const QString &credit)
{
    return no.trimmed() + u'|' + date + u'|' + fExrAmountText(debit) + u'|' + fExrAmountText(credit);
}
} // namespace

int fExrSaveInvoice(const QVariantMap &header, const QList<QVariantMap> &lines)
{
    QJsonArray array;
    for (const QVariantMap &line : lines)
        array << fRow(line);
    return fInt(fCall(QStringLiteral("SELECT Exr.SP_SaveInvoice(?, ?::jsonb, ?::jsonb)"),
                      {Session.CompanyCode, fJson(fRow(header)), fJson(array)}));
}

void pExrDeleteInvoice(int recNo)
{
    fCall(QStringLiteral("SELECT Exr.SP_DeleteInvoice(?, ?)"), {Session.CompanyCode, recNo});
}

QString fExrBroughtForward(int account, const QString &date)
{
    const PgResult result = fCall(QStringLiteral("SELECT Exr.Fun_InvoiceBroughtForward(?, ?, ?)"),
                                  {Session.CompanyCode, account, date});
    return result.rows() > 0 ? result.text(0, 0) : QStringLiteral("0");
}

QList<ExrStatementLine> fExrNewStatementLines(int account, const QList<ExrStatementLine> &read,
                                              const QList<QVariantMap> &present)
{
    QJsonArray array;
    for (const ExrStatementLine &line : read)
        array << QJsonObject{{QStringLiteral("documentno"), line.DocumentNo},
                             {QStringLiteral("documentdate"), line.DocumentDate},
                             {QStringLiteral("debtor"), line.Debtor},
                             {QStringLiteral("creditor"), line.Creditor}};
    const PgResult known = fCall(QStringLiteral("SELECT Exr.Fun_InvoiceKnownLines(?, ?, ?::jsonb)"),
                                 {Session.CompanyCode, account, fJson(array)});
    QSet<int> stored;
    for (int i = 0; i < known.rows(); ++i)
        stored << known.text(i, 0).toInt();
    QSet<QString> shown;
    for (const QVariantMap &line : present)
        shown << fLineKey(line.value(QStringLiteral("DocumentNo")).toString(),
                          line.value(QStringLiteral("DocumentDate")).toString(),
                          line.value(QStringLiteral("Debtor")).toString(),
                          line.value(QStringLiteral("Creditor")).toString());
    QList<ExrStatementLine> lines;
    for (int i = 0; i < read.size(); ++i) {
        const ExrStatementLine &line = read.at(i);
        const QString key = fLineKey(line.DocumentNo, line.DocumentDate, line.Debtor, line.Creditor);
        if (stored.contains(i + 1) || shown.contains(key)) continue;
        shown << key;
        lines << line;
    }
    return lines;
}

int fExrVarianceFill(int recNo, int account, int invoice, const QString &date)
{
    return fInt(fCall(QStringLiteral("SELECT Exr.SP_BankVarianceFill(?, ?, ?, ?, ?)"),
                      {Session.CompanyCode, recNo, account, invoice, date}));
}

void pExrVarianceLoad(int recNo)
{
    fCall(QStringLiteral("SELECT Exr.SP_BankVarianceLoad(?, ?)"), {Session.CompanyCode, recNo});
}

int fExrVarianceAuto(bool byNumber)
{
    return fInt(
        fCall(QStringLiteral("SELECT Exr.SP_BankVarianceAuto(?, ?)"), {Session.CompanyCode, byNumber}));
}

int fExrVarianceMatch(ExrMatchKind kind, const QList<int> &bank, const QList<int> &book)
{
    return fInt(fCall(QStringLiteral("SELECT Exr.SP_BankVarianceMatch(?, ?, ?::integer[], ?::integer[])"),
                      {Session.CompanyCode, int(kind), fIntArray(bank), fIntArray(book)}));
}

void pExrVarianceUnmatch(int item)
{
    fCall(QStringLiteral("SELECT Exr.SP_BankVarianceUnmatch(?, ?)"), {Session.CompanyCode, item});
}

int fExrSaveVariance(int documentNo)
{
    return fInt(fCall(QStringLiteral("SELECT Exr.SP_SaveBankVariance(?, ?, ?)"),
                      {Session.CompanyCode, Session.FiscalYearStart, documentNo}));
}

void pExrDeleteVariance(int recNo)
{
    fCall(QStringLiteral("SELECT Exr.SP_DeleteBankVariance(?, ?)"), {Session.CompanyCode, recNo});
}

ExrVarianceBalances fExrVarianceBalances()
{
    const PgResult r = fCall(QStringLiteral("SELECT DebrisBook, DebrisBank, RSumTop, LSumTop, RSumBottom,"
                                            " LSumBottom, RSum, LSum FROM Exr.Fun_BankVarianceBalances(?)"),
                             {Session.CompanyCode});
    ExrVarianceBalances b;
    if (r.rows() > 0)
        b = {r.text(0, 0), r.text(0, 1), r.text(0, 2), r.text(0, 3),
             r.text(0, 4), r.text(0, 5), r.text(0, 6), r.text(0, 7)};
    return b;
}

namespace {
const QString ExrInvoiceBookKinds =
    QStringLiteral("(VALUES (1, 'اعلامیه واریز'), (2, 'اعلامیه برداشت'), (3, 'وصول و برگشت چک'),"
                   " (4, 'چک های صادره بین راهی'))");
} // namespace

QString fExrInvoiceListSql()
{
    return QStringLiteral(
        "SELECT i.*, lf.NameFormal AS NameAccount, u.UserName AS Issuant FROM "
        "Tbl_Exr_HeadInvoice i LEFT JOIN View_Acc_ListFormal lf ON lf.Company = i.Company AND "
        "lf.RecNo = i.RNAccountBank AND lf.StateFormal = 7 LEFT JOIN Tbl_Main_DefineUser u ON "
        "u.Company = i.Company AND u.UserID = i.IssuantID WHERE i.Company = ? AND i.FiscalYear = "
        "? AND i.IndexState = ? ORDER BY i.DocumentDate, i.DocumentNo");
}

QString fExrInvoiceLinesSql()
{
    return QStringLiteral(
               "SELECT l.DRecNo, l.Row, l.DocumentNo, l.DocumentDate, l.Debtor, l.Creditor, l.Des, "
               "l.IndexKind, k.NameKind::varchar(50) AS NameKind FROM Tbl_Exr_DetailInvoice l LEFT JOIN %1 "
               "k(IndexKind, NameKind) ON k.IndexKind = l.IndexKind WHERE l.Company = %2 AND l.RefRecNo = ? "
               "ORDER BY l.Row")
        .arg(ExrInvoiceBookKinds)
        .arg(Session.CompanyCode);
}

QString fExrInvoiceBookKindsSql()
{
    return QStringLiteral("SELECT IndexKind AS RecNo, NameKind FROM %1 k(IndexKind, NameKind)")
        .arg(ExrInvoiceBookKinds);
}

QList<int> fExrAccountsWithInvoice(int kind, int recNo)
{
    QList<int> accounts;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RNAccountBank FROM Tbl_Exr_HeadInvoice WHERE Company = ? AND "
                                  "IndexState = ? AND RecNo <> ?"),
                   {Session.CompanyCode, kind, recNo});
    while (q.next())
        accounts << q.value(0).toInt();
    return accounts;
}

bool fExrInvoiceInVariance(int recNo, bool book)
{
    return fSqlValue(
               QStringLiteral(
                   "SELECT EXISTS (SELECT 1 FROM Tbl_Exr_DetailVariance v WHERE v.Company = ? AND "
                   "v.RNInvoice = ? AND v.IndexState = ? AND (? <> 1 OR v.IndexDocument = 301)) OR "
                   "EXISTS (SELECT 1 FROM Tbl_Exr_HeadVariance h WHERE h.Company = ? AND h.RNInvoice = ?)"),
               {Session.CompanyCode, recNo, book ? 1 : 0, book ? 1 : 0, Session.CompanyCode, recNo}) !=
           QLatin1String("false");
}

QString fExrVarianceListSql()
{
    return QStringLiteral(
        "SELECT v.*, lf.NameFormal AS NameAccount, u.UserName AS Issuant, i.DocumentNo AS"
        " InvoiceNo, i.DocumentDate AS InvoiceDate FROM Tbl_Exr_HeadVariance v JOIN"
        " View_Acc_ListFormal lf ON lf.Company = v.Company AND lf.RecNo = v.RNAccountBank AND"
        " lf.StateFormal = 7 LEFT JOIN Tbl_Main_DefineUser u ON u.Company = v.Company AND"
        " u.UserID = v.IssuantID LEFT JOIN Tbl_Exr_HeadInvoice i ON i.Company = v.Company AND"
        " i.RecNo = v.RNInvoice WHERE v.Company = ? AND v.FiscalYear = ? ORDER BY"
        " v.DocumentDate, v.DocumentNo");
}

bool fExrLaterVarianceExists(int account, int recNo, const QString &date)
{
    return fSqlValue(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Tbl_Exr_HeadVariance WHERE Company = ? AND "
                                    "RNAccountBank = ? AND RecNo <> ? AND DocumentDate > ?)"),
                     {Session.CompanyCode, account, recNo, date}) == QLatin1String("true");
}

QStringList fExrOpenInvoice(int recNo, int account)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT DocumentNo, DocumentDate FROM Tbl_Exr_HeadInvoice WHERE Company = ?"
                                  " AND RecNo = ? AND RNAccountBank = ? AND IndexState IN (1, 2)"),
                   {Session.CompanyCode, recNo, account});
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

QString fExrFreeInvoicesFilter()
{
    return QStringLiteral(
        " AND RNAccountBank = ? AND IndexState IN (1, 2) AND RecNo NOT IN (SELECT v.RNInvoice"
        " FROM Tbl_Exr_HeadVariance v WHERE v.Company = Tbl_Exr_HeadInvoice.Company AND"
        " v.RecNo <> ?)");
}

SqlStatement fExrVarianceItems(int side, int shown)
{
    return {QStringLiteral("SELECT AutoNumber, Relation, Serial, CodeMoein, Date, RDebtor, RCreditor, Des,"
                           " IndexDocument FROM Exr.Tbl_VarianceWorkItem WHERE Company = ? AND UserID = ? AND"
                           " AdvertRow = ? AND (? = 0 OR (? = 1 AND Relation <> 0) OR (? = 2 AND Relation ="
                           " 0)) ORDER BY AutoNumber"),
            {Session.CompanyCode, Session.UserCode, side, shown, shown, shown}};
}

SqlStatement fExrUnmatchedVarianceItems()
{
    return {QStringLiteral("SELECT CASE AdvertRow WHEN 0 THEN 'بانک' ELSE 'دفتر' END AS Side, Serial,"
                           " Date, RDebtor, RCreditor, Des FROM Exr.Tbl_VarianceWorkItem WHERE Company ="
                           " ? AND UserID = ? AND Relation = 0 ORDER BY AdvertRow, AutoNumber"),
            {Session.CompanyCode, Session.UserCode}};
}
