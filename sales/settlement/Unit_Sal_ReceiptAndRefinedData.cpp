#include "settlement/Unit_Sal_ReceiptAndRefinedData.h"

#include "data/Session.h"
#include "data/Unit_Connections.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

namespace {
// A call of the receipt functions, under a savepoint inside an open transaction; their refusals are
// SalReceiptRefusal, anything else SqlError.
PgResult fReceiptFunctionCall(const QString &sql, const QVariantList &values)
{
    const QSqlDatabase db = fDatabaseFor({});
    PgResult result = fTransactionState(db) == TransactionState::Open
                          ? fExecParamsUnderSavepoint(db, QStringLiteral("sal_receipt"), sql, values)
                          : fExecParams(db, sql, values);
    if (result.ok()) return result;
    const QString state = result.sqlState();
    if (state == QLatin1String("TL001") || state.startsWith(QLatin1String("23")) ||
        state.startsWith(QLatin1String("P0")) || state == QLatin1String("42501") ||
        state == QLatin1String("55P03"))
        throw SalReceiptRefusal{result.error(),
                                state == QLatin1String("TL001") ? result.errorDetail().toInt() : 0};
    throw SqlError(result.error());
}

// A name typed in a grid cell keeps the Persian ye and kaf, while the names saved through the edit boxes
// have the Arabic ones: both are compared with the Arabic letters.
QString fReceiptFoldedLetters(const QString &column)
{
    return QStringLiteral("translate(%1, '\u06CC\u0649\u06A9', '\u064A\u064A\u0643')").arg(column);
}

const QString ReceiptScratchOfSession =
    QStringLiteral(" WHERE Company = ? AND UserID = ? AND SessionPid = pg_backend_pid()");
} // namespace

std::optional<KeyName> fSalReceiptDefaultCurrency()
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT CodeValuta, NameValuta FROM Tbl_Acc_DefineValuta WHERE Company = ? AND "
                       "(DefaultValue = 1 OR RecNo = dbo.Fun_Acc_BaseValuta(?)) ORDER BY DefaultValue DESC LIMIT 1"),
        {Session.CompanyCode, Session.CompanyCode});
    if (!q.next()) return std::nullopt;
    return KeyName{q.value(0), q.value(1).toString()};
}

SqlStatement fSalReceiptScratchRows()
{
    return {QStringLiteral("SELECT * FROM Sal.Tbl_TempRecieveInfo") + ReceiptScratchOfSession +
                QStringLiteral(" ORDER BY AutoNumber"),
            {Session.CompanyCode, Session.UserCode}};
}

SqlStatement fSalReceiptScratchDocuments()
{
    return {QStringLiteral("SELECT * FROM Sal.Tbl_TempDocumentRefined") + ReceiptScratchOfSession +
                QStringLiteral(" ORDER BY DocumentDate, AutoNumber"),
            {Session.CompanyCode, Session.UserCode}};
}

SqlStatement fSalReceipts(const SqlStatement &condition)
{
    QString sql = QStringLiteral(
        "SELECT t1.RecNo, Main.Fun_RecordVersion('sal.receipt', t1.Company, ARRAY[t1.RecNo::text]) AS "
        "RecordVersion,"
        " t1.RefGroup, t2.CustomerCode, t2.CustomerName, t1.DocumentNo, t1.DocumentDate, "
        "t1.FiscalYear, t1.IssuantID, t1.Company, t1.RefCustomer, t1.IndexStatus, u.UserName, "
        "g.GroupCode, g.GroupName, coalesce((SELECT sum(r.Num * r.Rate) FROM Sal.Tbl_RecieveInfo r "
        "WHERE r.Company = t1.Company AND r.RefRecNo = t1.RecNo), 0) AS SumNum, "
        "CASE t1.IndexStatus WHEN 1 THEN 'تکمیل نشده' WHEN 2 THEN 'تکمیل شده' ELSE '' END AS Status "
        "FROM Sal.Tbl_HeadRecieveInfo t1 "
        "JOIN Sal.View_DefineCustomer t2 ON t2.Company = t1.Company AND t2.RecNo = t1.RefCustomer "
        "LEFT JOIN Tbl_Main_DefineUser u ON u.Company = t1.Company AND u.UserID = t1.IssuantID "
        "LEFT JOIN Sal.Tbl_GroupObject g ON g.Company = t1.Company AND g.RecNo = t1.RefGroup "
        "WHERE t1.Company = ? AND t1.FiscalYear = ?");
    QVariantList values{Session.CompanyCode, Session.FiscalYearStart};
    if (!condition.sql.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND t1.RecNo IN (SELECT T2.RecNo FROM Sal.Tbl_HeadRecieveInfo T2 "
                              "JOIN Sal.Tbl_RecieveInfo T3 ON T3.Company = T2.Company AND T3.RefRecNo = T2.RecNo "
                              "LEFT JOIN Sal.Tbl_ReceiptAndRefined t4 ON t4.Company = T2.Company AND t4.RefRecNo = "
                              "T2.RecNo "
                              "LEFT JOIN Sal.Tbl_HeadDocument T5 ON T5.Company = T2.Company AND T5.RecNo = t4.RefSalDoc "
                              "WHERE T2.Company = t1.Company AND T2.FiscalYear = t1.FiscalYear AND (") +
               condition.sql + QStringLiteral("))");
        values += condition.values;
    }
    return {sql + QStringLiteral(" ORDER BY t1.DocumentNo"), values};
}

void pSalReceiptOperation(int recNo, const QString &tags)
{
    fReceiptFunctionCall(QStringLiteral("SELECT Sal.SP_ListReceiptAndRefined(?, ?)"), {recNo, tags});
}

int fSalSaveReceipt(const QString &header)
{
    const PgResult saved = fReceiptFunctionCall(QStringLiteral("SELECT Sal.SP_SaveRecieveInfo(?::jsonb)"), {header});
    return QJsonDocument::fromJson(saved.text(0, 0).toUtf8()).object().value(QStringLiteral("RecNo")).toInt();
}

bool fSalReceiptHeld(int recNo)
{
    return fSqlValue(QStringLiteral("SELECT Sal.Fun_ReceiptHeld(?, ?)"), {Session.CompanyCode, recNo}) ==
           QLatin1String("true");
}

void pSalReceiptRowKind(const QVariant &row, int kind, const QString &kindName, int customer, int group)
{
    pExecSQL(QStringLiteral("UPDATE Sal.Tbl_TempRecieveInfo t SET IndexKind = ?, Kind = ?, "
                            "RefCash = CASE WHEN ? IN (5, 6, 8) THEN 0 END, "
                            "Rate = CASE WHEN ? IN (5, 6, 8) THEN 1 ELSE t.Rate END, "
                            "Num = CASE WHEN ? IN (5, 8) THEN s.Claims WHEN ? = 6 THEN "
                            "greatest(s.OpeningClaims, 0) ELSE t.Num END "
                            "FROM Sal.Fun_ReceiptSummary(?, ?) s WHERE t.AutoNumber = ?"),
             {kind, kindName, kind, kind, kind, kind, customer, group, row});
}

void pSalReceiptRowTyped(const QVariant &row, const QString &field)
{
    const auto is = [&field](const char *name) { return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (is("NameBank"))
        pExecSQL(QStringLiteral("UPDATE Sal.Tbl_TempRecieveInfo t SET (RefBank, NameBank) = (SELECT b.RecNo, b.NameBank "
                                "FROM Tbl_Acc_DefineBank b WHERE b.Company = t.Company AND coalesce(t.NameBank, '') <> '' "
                                "AND left(%1, length(t.NameBank)) = %2 ORDER BY b.NameBank, b.RecNo LIMIT 1) "
                                "WHERE AutoNumber = ?")
                     .arg(fReceiptFoldedLetters(QStringLiteral("b.NameBank")),
                          fReceiptFoldedLetters(QStringLiteral("t.NameBank"))),
                 {row});
    else if (is("RefAccount"))
        pExecSQL(QStringLiteral("UPDATE Sal.Tbl_TempRecieveInfo t SET (RefAccount, RNAccountBank, ArmName, RNValuta) = "
                                "(SELECT f.CodeFormal, a.RecNo, f.NameFormal, a.RNValuta FROM Tbl_Acc_DefineAccountBank a "
                                "JOIN View_Acc_ListFormal f ON f.Company = a.Company AND f.RecNo = a.RecNo AND "
                                "f.StateFormal = 7 WHERE a.Company = t.Company AND f.Active = 1 AND "
                                "coalesce(t.RefAccount, '') <> '' AND left(f.CodeFormal, length(t.RefAccount)) = "
                                "t.RefAccount ORDER BY f.CodeFormal, a.RecNo LIMIT 1) WHERE AutoNumber = ?"),
                 {row});
    else if (is("NameValuta"))
        // The base currency is at rate 1.
        pExecSQL(QStringLiteral("UPDATE Sal.Tbl_TempRecieveInfo t SET (CodeValuta, NameValuta, Rate) = (SELECT "
                                "v.CodeValuta, v.NameValuta, CASE WHEN v.RecNo = dbo.Fun_Acc_BaseValuta(t.Company) THEN 1 "
                                "ELSE t.Rate END FROM Tbl_Acc_DefineValuta v WHERE v.Company = t.Company AND v.Active = 1 "
                                "AND coalesce(t.NameValuta, '') <> '' AND left(%1, length(t.NameValuta)) = "
                                "%2 ORDER BY v.NameValuta, v.RecNo LIMIT 1) WHERE AutoNumber = ?")
                     .arg(fReceiptFoldedLetters(QStringLiteral("v.NameValuta")),
                          fReceiptFoldedLetters(QStringLiteral("t.NameValuta"))),
                 {row});
}

void pSalReceiptRowAmounts(const QVariant &row, bool typedRials)
{
    if (typedRials)
        pExecSQL(QStringLiteral("UPDATE Sal.Tbl_TempRecieveInfo SET Num = round(Rial / Rate, 4) "
                                "WHERE AutoNumber = ? AND Rate > 0 AND Rial IS NOT NULL"),
                 {row});
    else
        pExecSQL(QStringLiteral("UPDATE Sal.Tbl_TempRecieveInfo SET Rial = round(coalesce(Num, 0) * coalesce(Rate, 0), 4) "
                                "WHERE AutoNumber = ?"),
                 {row});
}

void pSalReceiptRowBank(const QVariant &row, const QVariant &bank, const QVariant &name)
{
    pExecSQL(QStringLiteral("UPDATE Sal.Tbl_TempRecieveInfo SET RefBank = ?, NameBank = ? WHERE AutoNumber = ?"),
             {bank, name, row});
}

void pSalReceiptRowAccount(const QVariant &row, const QVariant &code, const QVariant &account, const QVariant &name,
                           const QVariant &currency)
{
    pExecSQL(QStringLiteral("UPDATE Sal.Tbl_TempRecieveInfo SET RefAccount = ?, RNAccountBank = ?, ArmName = ?, "
                            "RNValuta = ?, CodeValuta = NULL, NameValuta = NULL WHERE AutoNumber = ?"),
             {code, account, name, currency, row});
}

void pSalReceiptRowCash(const QVariant &row, const QVariant &cash, const QVariant &name)
{
    pExecSQL(QStringLiteral("UPDATE Sal.Tbl_TempRecieveInfo SET RefCash = ?, NameCash = ?, CodeValuta = NULL, "
                            "NameValuta = NULL WHERE AutoNumber = ?"),
             {cash, name, row});
}

void pSalReceiptRowCurrency(const QVariant &row, const QVariant &code, const QVariant &name, const QVariant &currency)
{
    pExecSQL(QStringLiteral("UPDATE Sal.Tbl_TempRecieveInfo SET CodeValuta = ?, NameValuta = ?, "
                            "Rate = CASE WHEN ? = dbo.Fun_Acc_BaseValuta(?) THEN 1 ELSE Rate END WHERE AutoNumber = ?"),
             {code, name, currency, Session.CompanyCode, row});
}

void pSalReceiptRowReturned(const QVariant &row, const SalReceiptRowFill &fill)
{
    pExecSQL(QStringLiteral("UPDATE Sal.Tbl_TempRecieveInfo SET Date = ?, IndexKind = 0, Kind = ?, Serial = ?, "
                            "Series = ?, ArmName = ?, Rate = 1, Num = ?::numeric, CodeValuta = ?, NameValuta = ? "
                            "WHERE AutoNumber = ?"),
             {fill.date, fill.kindName, fill.serial, fill.key, fill.armName, fill.amount, fill.currencyCode,
              fill.currencyName, row});
}

void pSalReceiptRowNoteLine(const QVariant &row, const SalReceiptRowFill &fill)
{
    // The amount is the line's: the save takes it again from the note.
    pExecSQL(QStringLiteral("UPDATE Sal.Tbl_TempRecieveInfo SET Date = ?, IndexKind = 7, Kind = ?, Serial = ?, "
                            "DebtorCreditorId = ?, ArmName = ?, Rate = 1, Num = ?::numeric, CodeValuta = ?, "
                            "NameValuta = ? WHERE AutoNumber = ?"),
             {fill.date, fill.kindName, fill.serial, fill.key, fill.armName, fill.amount, fill.currencyCode,
              fill.currencyName, row});
}

void pSalReceiptAddDocument(const std::function<QVariant(const char *)> &v)
{
    pExecSQL(QStringLiteral("INSERT INTO Sal.Tbl_TempDocumentRefined (Company, UserID, RecNo, TaypeIndex, "
                            "FormName, ProcessName, "
                            "DocumentNo, DocumentDate, Status, RNValuta, NameValuta, SumTotDoc, SumCur, "
                            "SumTot, SumRemind) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?::numeric, ?::numeric, ?::numeric, "
                            "?::numeric - coalesce(?::numeric, 0))"),
             {Session.CompanyCode, Session.UserCode, v("RecNo"), v("TaypeIndex"), v("FormName"), v("ProcessName"),
              v("DocumentNo"), v("DocumentDate"), v("Status"), v("RNValuta"), v("NameValuta"), v("SumTotDoc"),
              v("SumCur"), v("SumTot"), v("SumTotDoc"), v("SumTot")});
}

bool fSalReceiptClearsReceivables()
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Sal.Tbl_TempRecieveInfo") + ReceiptScratchOfSession +
                            QStringLiteral(" AND IndexKind = 8"),
                        {Session.CompanyCode, Session.UserCode});
}

std::optional<QVariantList> fSalReceiptSummary(int customer, int group)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT Debt, Claims, OpeningDebt, OpeningClaims FROM Sal.Fun_ReceiptSummary(?, ?)"),
        {customer, group});
    if (!q.next()) return std::nullopt;
    return QVariantList{q.value(0), q.value(1), q.value(2), q.value(3)};
}

QVariantList fSalReceiptScratchSums()
{
    QSqlQuery t = fOpenQuery(QStringLiteral("SELECT coalesce(sum(Num * Rate) FILTER (WHERE IndexKind = 2), 0), "
                                            "coalesce(sum(Num * Rate) FILTER (WHERE IndexKind = 3), 0), "
                                            "coalesce(sum(Num * Rate) FILTER (WHERE IndexKind = 1), 0), "
                                            "coalesce(sum(Num * Rate) FILTER (WHERE IndexKind = 4), 0), "
                                            "coalesce(sum(Num * Rate) FILTER (WHERE IndexKind = 5), 0), "
                                            "coalesce(sum(Num * Rate) FILTER (WHERE IndexKind = 7), 0), "
                                            "coalesce(sum(Num * Rate) FILTER (WHERE IndexKind = 0), 0), "
                                            "coalesce(sum(Num * Rate) FILTER (WHERE IndexKind = 6), 0), "
                                            "(SELECT coalesce(sum(SumTotDoc), 0) FROM Sal.Tbl_TempDocumentRefined d "
                                            "WHERE d.Company = ? AND d.UserID = ? "
                                            "AND d.SessionPid = pg_backend_pid()) "
                                            "FROM Sal.Tbl_TempRecieveInfo WHERE Company = ? AND UserID = ? AND "
                                            "SessionPid = pg_backend_pid()"),
                             {Session.CompanyCode, Session.UserCode, Session.CompanyCode, Session.UserCode});
    if (!t.next()) return {};
    QVariantList sums;
    for (int i = 0; i < 9; ++i)
        sums << t.value(i);
    return sums;
}

std::optional<IdName> fSalReceiptCustomer(const QString &code)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo, CustomerName FROM Sal.View_DefineCustomer WHERE Company = ? "
                                            "AND CustomerCode = ? AND IsActive = 1"),
                             {Session.CompanyCode, code});
    if (!q.next()) return std::nullopt;
    return IdName{q.value(0).toInt(), q.value(1).toString()};
}

QString fSalReceiptKindsSource()
{
    return QStringLiteral("SELECT k AS RecNo, Sal.Fun_ReceiptKindName(k) AS KindName FROM "
                          "generate_series(0, 8) k ORDER BY k");
}

QString fSalReceiptAccountsSource()
{
    // Accounts hidden from the user are not read (their row security).
    return QStringLiteral("SELECT a.RecNo, f.CodeFormal, f.NameFormal, a.RNValuta FROM "
                          "Tbl_Acc_DefineAccountBank a JOIN View_Acc_ListFormal f ON f.Company = a.Company "
                          "AND f.RecNo = a.RecNo AND f.StateFormal = 7 WHERE a.Company = %1 AND f.Active = 1 "
                          "ORDER BY f.CodeFormal")
        .arg(Session.CompanyCode);
}

SqlStatement fSalReceiptReturnedSource(int customer)
{
    return {QStringLiteral("SELECT * FROM Sal.Fun_ReceiptReturnedDocuments(?)"), {customer}};
}

SqlStatement fSalReceiptNoteLinesSource(int customer)
{
    return {QStringLiteral("SELECT * FROM Sal.Fun_ReceiptNoteLines(?)"), {customer}};
}

SqlStatement fSalReceiptDocumentsSource(int customer)
{
    return {QStringLiteral("SELECT * FROM Sal.Fun_ReceiptDocuments(?)"), {customer}};
}

SqlStatement fSalReceiptCashCondition()
{
    return {QStringLiteral(" And Active = 1 And RecNo In (Select c.RefCash From Tbl_Acc_DefineCashier c Join "
                           "Tbl_Main_DefineUser u On u.Company = c.Company And u.RNPersona = c.RNPersona "
                           "Where c.Company = ? And u.UserID = ?)"),
            {Session.CompanyCode, Session.UserCode}};
}

SqlStatement fSalReceiptCurrencyCondition(int kind, const QVariant &cash, const QVariant &accountCurrency)
{
    SqlStatement condition{QStringLiteral(" And Active = 1"), {}};
    if ((kind == 1 || kind == 3) && cash.toInt() > 0) {
        condition.sql += QStringLiteral(" And RecNo In (Select s.RefValuta From Tbl_Acc_StockCash s Where s.Company = ? "
                                        "And s.RefCash = ?)");
        condition.values = {Session.CompanyCode, cash};
    } else if (kind == 2 && !accountCurrency.isNull()) {
        condition.sql += QStringLiteral(" And RecNo = ?");
        condition.values = {accountCurrency};
    }
    return condition;
}

QString fSalReceiptGroupsOrder()
{
    return QStringLiteral(" Order By GroupCode");
}
