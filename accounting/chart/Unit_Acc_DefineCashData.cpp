#include "chart/Unit_Acc_DefineCashData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

SqlStatement fAccCashRows()
{
    return {QStringLiteral("SELECT *, CASE WHEN Active = 1 THEN 'فعال' ELSE 'غير فعال' END AS SActive, ") +
                fRecordVersionSql(QStringLiteral("acc.cash"), QStringLiteral("Company"),
                                  {QStringLiteral("RecNo")}) +
                QStringLiteral(" FROM Tbl_Acc_DefineCash WHERE Company = ? ORDER BY CodeCash"),
            {Session.CompanyCode}};
}

int fAccCashUse(int cash)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT 1 FROM Tbl_Exr_HeadDocument WHERE Company = ? AND IndexDocument IN (201, 202) "
            "AND CodeCash = (SELECT CodeCash FROM Tbl_Acc_DefineCash WHERE Company = ? AND RecNo = ?) "
            "UNION ALL SELECT 2 FROM Tbl_Acc_DefineCashier WHERE Company = ? AND RefCash = ? "
            "UNION ALL SELECT 3 FROM Tbl_Acc_StockCash WHERE Company = ? AND RefCash = ? LIMIT 1"),
        {Session.CompanyCode, Session.CompanyCode, cash, Session.CompanyCode, cash, Session.CompanyCode,
         cash});
    return q.next() ? q.value(0).toInt() : 0;
}

namespace {
QVariantList fCashFields(const AccCash &cash)
{
    return {cash.code, cash.name, cash.nameEN, cash.dateOpen, cash.active};
}
} // namespace

void pAccInsertCash(int recNo, const AccCash &cash)
{
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Acc_DefineCash (CodeCash, NameCash, NameCashEN, DateOpen, Active, "
                       "Company, RecNo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        fCashFields(cash) + QVariantList{Session.CompanyCode, recNo});
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Acc_StockCash (Company, RecNo, RefCash, RefValuta, Num, "
                            "RateValuta, Rial, Stock, Active) SELECT v.Company, ?, ?, v.RecNo, 0, 1, 0, 0, 1 "
                            "FROM Tbl_Acc_DefineValuta v WHERE v.Company = ? AND v.DefaultValue = 1 "
                            "ORDER BY v.RecNo LIMIT 1"),
             {fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Acc_StockCash")), recNo,
              Session.CompanyCode});
}

void pAccUpdateCash(int recNo, const AccCash &cash, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT Acc.SP_UpdateCash(?, ?, ?, ?, ?, ?, ?, ?::bigint)"),
             QVariantList{Session.CompanyCode, recNo} + fCashFields(cash) + QVariantList{version});
}

void pAccDeleteCash(int recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Acc_DefineCash WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, recNo});
}

SqlStatement fAccCashierRows(int cash)
{
    return {QStringLiteral("SELECT c.*, p.CodePersona AS vCodePersona, "
                           "concat_ws(' ', p.NamePersona, p.FamilyPersona) AS NamePersona "
                           "FROM Tbl_Acc_DefineCashier c LEFT JOIN Tbl_Acc_DefinePersona p "
                           "ON p.Company = c.Company AND p.RecNo = c.RNPersona "
                           "WHERE c.Company = ? AND c.RefCash = ? ORDER BY c.NoOrder"),
            {Session.CompanyCode, cash}};
}

QString fAccLastCashierEnd(int cash, bool *found)
{
    QSqlQuery last = fOpenQuery(QStringLiteral("SELECT EndDate FROM Tbl_Acc_DefineCashier WHERE Company = ? "
                                               "AND RefCash = ? ORDER BY NoOrder DESC LIMIT 1"),
                                {Session.CompanyCode, cash});
    *found = last.next();
    return *found ? last.value(0).toString() : QString();
}

QString fAccCashOpenDate(int cash)
{
    return fSqlValue(
        QStringLiteral("SELECT DateOpen FROM Tbl_Acc_DefineCash WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, cash});
}

bool fAccCashierUsed(int cashier)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Exr_HeadDocument WHERE Company = ? AND RNCashier = ? LIMIT 1"),
        {Session.CompanyCode, cashier});
}

bool fAccCashierPersonHeld(int cash, int persona, int recNo)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Acc_DefineCashier WHERE Company = ? AND RefCash = ? "
                       "AND RNPersona = ? AND RecNo <> ?"),
        {Session.CompanyCode, cash, persona, recNo});
}

bool fAccCashierPeriodHeld(int cash, int recNo, const QString &start, const QString &end)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Acc_DefineCashier WHERE Company = ? AND RefCash = ? "
                       "AND RecNo <> ? AND StartDate <= coalesce(nullif(?, ''), '9999/99/99') "
                       "AND ? <= coalesce(nullif(btrim(EndDate, ' /'), ''), '9999/99/99')"),
        {Session.CompanyCode, cash, recNo, end, start});
}

bool fAccCashierFollowed(int cash, int noOrder)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Acc_DefineCashier WHERE Company = ? AND RefCash = ? "
                       "AND NoOrder > ?"),
        {Session.CompanyCode, cash, noOrder});
}

void pAccLockCash(int cash)
{
    pExecSQL(QStringLiteral("SELECT 1 FROM Tbl_Acc_DefineCash WHERE Company = ? AND RecNo = ? FOR UPDATE"),
             {Session.CompanyCode, cash});
}

namespace {
QVariantList fCashierFields(const AccCashier &cashier)
{
    return {cashier.persona, cashier.start, cashier.end, cashier.group, Session.CompanyCode};
}
} // namespace

void pAccInsertCashier(int recNo, int cash, const AccCashier &cashier)
{
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Acc_DefineCashier (RNPersona, StartDate, EndDate, RNGroupFormal, "
                       "Company, RecNo, RefCash, NoOrder) VALUES (?, ?, ?, ?, ?, ?, ?, (SELECT "
                       "coalesce(max(NoOrder), 0) + 1 FROM Tbl_Acc_DefineCashier "
                       "WHERE Company = ? AND RefCash = ?))"),
        fCashierFields(cashier) + QVariantList{recNo, cash, Session.CompanyCode, cash});
}

void pAccUpdateCashier(int recNo, const AccCashier &cashier)
{
    pExecSQL(QStringLiteral("UPDATE Tbl_Acc_DefineCashier SET RNPersona = ?, StartDate = ?, EndDate = ?, "
                            "RNGroupFormal = coalesce(?, RNGroupFormal) WHERE Company = ? AND RecNo = ?"),
             fCashierFields(cashier) + QVariantList{recNo});
}

void pAccDeleteCashier(int recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Acc_DefineCashier WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, recNo});
}

QString fAccPersonaCode(int persona)
{
    return fSqlValue(
        QStringLiteral("SELECT CodePersona FROM Tbl_Acc_DefinePersona WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, persona});
}

SqlStatement fAccStockCashRows(int cash)
{
    // The balance shown and printed is the treasury's kept one.
    return {QStringLiteral(
                "SELECT s.*, v.CodeFormal, v.NameValuta, v.CodeValuta FROM Tbl_Acc_StockCash r "
                "CROSS JOIN LATERAL jsonb_populate_record(r, jsonb_build_object('stock', (SELECT "
                "k.Stock FROM Exr.Fun_KeptStock(r.Company, 0::smallint, r.RefCash, r.RefValuta) k))) s "
                "LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = s.Company "
                "AND v.RecNo = s.RefValuta WHERE r.Company = ? AND r.RefCash = ? "
                "ORDER BY r.RecNo"),
            {Session.CompanyCode, cash}};
}

QString fAccFreeValutaCondition(int cash, int recNo)
{
    return QStringLiteral(" And RecNo Not In (Select RefValuta From Tbl_Acc_StockCash Where Company = %1 And "
                          "RefCash = %2 And RecNo <> %3)")
        .arg(Session.CompanyCode)
        .arg(cash)
        .arg(recNo);
}

bool fAccValutaFree(int cash, int recNo, int valuta)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Acc_DefineValuta WHERE Company = ? AND RecNo = ?") +
                            fAccFreeValutaCondition(cash, recNo),
                        {Session.CompanyCode, valuta});
}

bool fAccOtherDefaultValuta(int cash, int recNo)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Acc_StockCash WHERE Company = ? AND RefCash = ? "
                                       "AND Active = 1 AND RecNo <> ?"),
                        {Session.CompanyCode, cash, recNo});
}

Money fAccSaveStockCash(int recNo, bool isNew, int cash, int valuta, const QString &num, const QString &rate,
                        const QString &rial, bool active)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT dbo.Fun_Acc_SaveStockCash(?, ?, ?, ?, ?, ?::numeric, ?::numeric, "
                                  "?::numeric, ?::smallint)"),
                   {Session.CompanyCode, recNo, isNew, cash, valuta, num, rate, rial, active ? 1 : 0});
    q.next();
    return Money::fromText(q.value(0).toString()).value_or(Money());
}

bool fAccDeleteStockCash(int recNo)
{
    return fOpenQuery(QStringLiteral("DELETE FROM Tbl_Acc_StockCash WHERE Company = ? AND RecNo = ? "
                                     "AND NOT (SELECT k.Moved FROM Exr.Fun_KeptStock(Company, 0::smallint, "
                                     "RefCash, RefValuta) k) RETURNING RecNo"),
                      {Session.CompanyCode, recNo})
        .next();
}
