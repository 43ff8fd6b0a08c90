#include "chart/Unit_Acc_DefineAccountBankData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"

#include <QSqlQuery>

IdNames fAccBankBranches()
{
    return fIdNames(
        QStringLiteral("SELECT a.RecNo, concat_ws(' ', b.NameBank, a.NameArm) FROM Tbl_Acc_DefineArm a "
                       "JOIN Tbl_Acc_DefineBank b ON b.Company = a.Company AND b.RecNo = a.RefBank "
                       "WHERE a.Company = ? ORDER BY a.RecNo"),
        {Session.CompanyCode});
}

const QStringList &fAccBankAccountTypes()
{
    static const QStringList types{QStringLiteral("حساب جاري"),
                                   QStringLiteral("حساب سپرده سرمايه گذاري کوتاه مدت"),
                                   QStringLiteral("حساب سپرده سرمايه گذاري بلند مدت"),
                                   QStringLiteral("اعتباري"),
                                   QStringLiteral("حساب سپرده قرض الحسنه پس انداز"),
                                   QStringLiteral("عابر بانک"),
                                   QStringLiteral("سيبا"),
                                   QStringLiteral("حساب جاري فراگير"),
                                   QStringLiteral("حساب پشتيبان")};
    return types;
}

SqlStatement fAccBankAccountRows(int branch)
{
    return {QStringLiteral(
                "SELECT t.*, v.NameValuta, (?::text[])[t.TypeAccount + 1] AS Account, "
                "CASE WHEN t.Active = 1 THEN 'فعال' ELSE 'غير فعال' END AS SActive, g.Name AS NameGroup, "
                "b.NameBank, a.NameArm, ") +
                // Each account with the version its save sends back (fEditVersion).
                fRecordVersionSql(QStringLiteral("acc.accountbank"), QStringLiteral("r.Company"),
                                  {QStringLiteral("r.RecNo")}) +
                QStringLiteral(
                    " FROM Tbl_Acc_DefineAccountBank r "
                    // The balance shown and printed is the treasury's kept one.
                    "CROSS JOIN LATERAL jsonb_populate_record(r, jsonb_build_object('stock', (SELECT k.Stock"
                    " FROM Exr.Fun_KeptStock(r.Company, 1::smallint, r.RecNo, r.RNValuta) k))) t "
                    "LEFT JOIN Tbl_Acc_DefineArm a ON a.Company = t.Company AND a.RecNo = t.RefArm "
                    "LEFT JOIN Tbl_Acc_DefineBank b ON b.Company = a.Company AND b.RecNo = a.RefBank "
                    "LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = t.Company AND v.RecNo = t.RNValuta "
                    "LEFT JOIN Tbl_Acc_DefineGroupFormal g ON g.Company = t.Company"
                    " AND g.RecNo = t.RNGroupFormal "
                    "WHERE r.Company = ? AND (? = 0 OR r.RefArm = ?) ORDER BY r.RecNo"),
            {fSqlTextArray(fAccBankAccountTypes()),
             Session.CompanyCode, branch, branch}};
}

QString fAccBaseValutaCode()
{
    return fSqlValue(
        QStringLiteral("SELECT CodeFormal FROM Tbl_Acc_DefineValuta WHERE Company = ? AND CodeValuta = '1'"),
        {Session.CompanyCode});
}

namespace {
QVariantList fBankAccountFields(const AccBankAccount &a)
{
    return {a.code,       a.group,  a.number,       a.type,   a.invoice,     a.term, a.dateOpen,
            a.codeValuta, a.valuta, a.dateVariance, a.active, a.attachedPos, a.rate, a.num};
}
} // namespace

void pAccInsertBankAccount(int recNo, int branch, const AccBankAccount &account)
{
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Acc_DefineAccountBank (CodeAccount, RNGroupFormal, NumberAccount, "
                 "TypeAccount, IndexInvoice, TermRemoval, DateOpen, CodeValuta, RNValuta, DateVariance, "
                 "Active, AttachedPos, RateValuta, Num, Company, RecNo, RefArm, Stock) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?::numeric, ?::numeric, ?, ?, ?, "
                 "?::numeric)"),
             fBankAccountFields(account) + QVariantList{Session.CompanyCode, recNo, branch, account.num});
}

bool fAccUpdateBankAccount(int recNo, const AccBankAccount &account, const QVariant &version)
{
    return fSqlValue(QStringLiteral(
                         "SELECT Acc.SP_UpdateAccountBank(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?::integer, ?, ?, ?,"
                         " ?::numeric, ?::numeric, ?::integer, ?::bigint)"),
                     QVariantList{Session.CompanyCode, recNo} + fBankAccountFields(account) +
                         QVariantList{account.valuta, version}) == u"true";
}

bool fAccDeleteBankAccount(int recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Acc_AccessAccountBank WHERE Company = ? AND RefAccount = ?"),
             {Session.CompanyCode, recNo});
    return fOpenQuery(QStringLiteral("DELETE FROM Tbl_Acc_DefineAccountBank WHERE Company = ? AND RecNo = ? "
                                     "AND NOT (SELECT k.Moved FROM Exr.Fun_KeptStock(Company, 1::smallint, "
                                     "RecNo, RNValuta) k) RETURNING RecNo"),
                      {Session.CompanyCode, recNo})
        .next();
}

SqlStatement fAccBankAccessRows(int account)
{
    return {QStringLiteral(
                "SELECT a.*, u.UserName FROM Tbl_Acc_AccessAccountBank a LEFT JOIN Tbl_Main_DefineUser u "
                "ON u.Company = a.Company AND u.UserID = a.UserID WHERE a.Company = ? AND a.RefAccount = ? "
                "ORDER BY a.RecNo"),
            {Session.CompanyCode, account}};
}

QString fAccBankUsersSource()
{
    // Users' roles read only the users' public columns.
    return QStringLiteral("(SELECT Company, UserID, UserName FROM Tbl_Main_DefineUser) U");
}

SqlStatement fAccBankUsersNotReaders(int account)
{
    return {QStringLiteral(" And UserID Not In (Select UserID From Tbl_Acc_AccessAccountBank "
                           "Where Company = ? And RefAccount = ?)"),
            {Session.CompanyCode, account}};
}

bool fAccUserExists(int user)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Main_DefineUser WHERE Company = ? AND UserID = ?"),
                        {Session.CompanyCode, user});
}

bool fAccBankReaderHeld(int account, int user, int recNo)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Acc_AccessAccountBank WHERE Company = ? AND "
                                       "RefAccount = ? AND UserID = ? AND RecNo <> ?"),
                        {Session.CompanyCode, account, user, recNo});
}

void pAccInsertBankReader(int recNo, int account, int user)
{
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Acc_AccessAccountBank (Company, RecNo, RefAccount, UserID) "
                            "VALUES (?, ?, ?, ?)"),
             {Session.CompanyCode, recNo, account, user});
}

void pAccUpdateBankReader(int recNo, int user)
{
    pExecSQL(
        QStringLiteral("UPDATE Tbl_Acc_AccessAccountBank SET UserID = ? WHERE Company = ? AND RecNo = ?"),
        {user, Session.CompanyCode, recNo});
}

void pAccDeleteBankReader(int recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Acc_AccessAccountBank WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, recNo});
}
