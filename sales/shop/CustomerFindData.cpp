#include "shop/CustomerFindData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"

namespace {
// The company's warehouses that are not yet the shop's.
QString fStoreOtherCellarsSql()
{
    return QStringLiteral(
        "SELECT c.RecNo, c.CodeCellar, c.NameCellar FROM Tbl_Clr_DefineCellar c WHERE c.Company = ?"
        " AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_Store_DefaultInfo d WHERE d.Company = c.Company"
        " AND d.RefCellar = c.RecNo AND d.IndexTypeProccess = 2) ORDER BY c.CodeCellar");
}

KeyNames fStoreCompanyKeyNames(const QString &sql)
{
    return fKeyNames(sql, {Session.CompanyCode});
}
} // namespace

KeyNames fStoreTaxBelongs()
{
    return fStoreCompanyKeyNames(
        QStringLiteral("SELECT RecNo, BelongName FROM Sal.Tbl_DefineBelong WHERE Company = ? AND IsActive = 1"
                       " AND IndexSpecial = 2 ORDER BY BelongCode"));
}

KeyNames fStoreTollBelongs()
{
    return fStoreCompanyKeyNames(
        QStringLiteral("SELECT RecNo, BelongName FROM Sal.Tbl_DefineBelong WHERE Company = ? AND IsActive = 1"
                       " AND IndexSpecial = 3 ORDER BY BelongCode"));
}

QVariant fStoreSettingVersion()
{
    return fRecordVersion(QStringLiteral("sal.shopsetting"), {QString::number(Session.CompanyCode)});
}

std::optional<QSqlRecord> fStoreSettingRow()
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT T1.*, T2.BelongName AS BelongNameTax, T3.BelongName AS BelongNameToll"
                       " FROM Sal.Tbl_Store_Setting T1"
                       " LEFT JOIN Sal.Tbl_DefineBelong T2 ON T2.Company = T1.Company"
                       " AND T2.RecNo = T1.RecNoBelongTax"
                       " LEFT JOIN Sal.Tbl_DefineBelong T3 ON T3.Company = T1.Company"
                       " AND T3.RecNo = T1.RecNoBelongToll WHERE T1.Company = ?"),
        {Session.CompanyCode});
    if (!q.next()) return std::nullopt;
    return q.record();
}

KeyNames fStoreCustomItemChoices(int kind)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo, Code, Name FROM Sal.Fun_Store_CustomItemChoices(?, ?)"),
                             {Session.CompanyCode, kind});
    KeyNames choices;
    while (q.next())
        choices.append({q.value(0), q.value(1).toString() + QStringLiteral(" - ") + q.value(2).toString()});
    return choices;
}

void pStoreSaveSetting(const QString &values, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_Store_SaveSetting(?, ?::jsonb, ?)"),
             {Session.CompanyCode, values, version});
}

SqlStatement fStoreProcessMarks()
{
    return {QStringLiteral(
                "SELECT T1.Company, T1.RecNo, T1.ProcessName, T1.ProcessCode,"
                " CASE WHEN T2.RecNo IS NOT NULL THEN 'فرایند فروشگاهی' ELSE '' END AS Title"
                " FROM Sal.Tbl_DefineProcess T1 LEFT JOIN Sal.Tbl_Store_DefaultInfo T2"
                " ON T2.Company = T1.Company AND T2.RefProccess = T1.RecNo AND T2.IndexTypeProccess = 1"
                " WHERE T1.Company = ? ORDER BY T1.ProcessCode"),
            {Session.CompanyCode}};
}

SqlStatement fStoreCellarMarks()
{
    return {QStringLiteral("SELECT T1.Company, T1.RecNo, T1.CodeCellar, T1.NameCellar,"
                           " CASE WHEN T2.RecNo IS NOT NULL THEN 'انبار فروشگاهی' ELSE '' END AS Title"
                           " FROM Tbl_Clr_DefineCellar T1 JOIN Sal.Tbl_Store_DefaultInfo T2"
                           " ON T2.Company = T1.Company AND T2.RefCellar = T1.RecNo AND T2.IndexTypeProccess = 2"
                           " WHERE T1.Company = ? ORDER BY T1.CodeCellar"),
            {Session.CompanyCode}};
}

void pStoreSetMark(int kind, int recNo, bool on)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_Store_SetMark(?, ?, ?, ?)"), {Session.CompanyCode, kind, recNo, on});
}

bool fStoreNoCellars()
{
    return fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineCellar WHERE Company = ?"),
                       {Session.CompanyCode});
}

bool fStoreNoOtherCellars()
{
    return fSqlIsEmpty(fStoreOtherCellarsSql(), {Session.CompanyCode});
}

SqlStatement fStoreOtherCellars()
{
    return {fStoreOtherCellarsSql(), {Session.CompanyCode}};
}

SqlStatement fStoreUserDefaultsRows()
{
    // Each user's defaults with the version their save sends back (fEditVersion).
    return {QStringLiteral("SELECT *, ") +
                fRecordVersionSql(QStringLiteral("sal.shopuserdefaults"), QStringLiteral("Company"),
                                  {QStringLiteral("Id")}) +
                QStringLiteral(" FROM Sal.View_Store_DefaultUserInfo WHERE Company = ? ORDER BY UserName"),
            {Session.CompanyCode}};
}

bool fStoreHasNoMarks()
{
    return fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Sal.Tbl_Store_DefaultInfo WHERE Company = ?"),
                       {Session.CompanyCode});
}

KeyNames fStoreCellarChoices()
{
    return fStoreCompanyKeyNames(QStringLiteral("SELECT RecNo, CodeCellar || ' - ' || NameCellar FROM Tbl_Clr_DefineCellar"
                                           " WHERE Company = ? AND Active = 1 ORDER BY CodeCellar"));
}

KeyNames fStoreSellerChoices()
{
    return fStoreCompanyKeyNames(
        QStringLiteral("SELECT RecNo, SellerCode || ' - ' || coalesce(SellerName, '') FROM Sal.View_DefineSeller"
                       " WHERE Company = ? AND IsActive = 1 ORDER BY SellerCode"));
}

KeyNames fStoreSaleCenterChoices()
{
    return fStoreCompanyKeyNames(QStringLiteral("SELECT RecNo, SaleCenterCode || ' - ' || coalesce(SaleCenterName, '')"
                                           " FROM Sal.View_DefineSaleCenter WHERE Company = ? AND IsActive = 1"
                                           " ORDER BY SaleCenterCode"));
}

KeyNames fStoreSaleMethodChoices()
{
    return fStoreCompanyKeyNames(QStringLiteral("SELECT RecNo, MethodCode || ' - ' || MethodName FROM Sal.Tbl_DefineSaleMethod"
                                           " WHERE Company = ? AND IsActive = 1 ORDER BY MethodCode"));
}

KeyNames fStoreDeliverySiteChoices()
{
    return fStoreCompanyKeyNames(QStringLiteral("SELECT RecNo, SiteCode || ' - ' || SiteName FROM Sal.Tbl_DefineDeliverySite"
                                           " WHERE Company = ? AND IsActive = 1 ORDER BY SiteCode"));
}

KeyNames fStoreProcessChoices()
{
    return fStoreCompanyKeyNames(QStringLiteral(
        "SELECT p.RecNo, p.ProcessCode || ' - ' || p.ProcessName FROM Sal.Tbl_DefineProcess p"
        " WHERE p.Company = ? AND p.RecNo IN (SELECT RefProccess FROM Sal.Tbl_Store_DefaultInfo"
        " WHERE Company = p.Company AND IndexTypeProccess = 1) ORDER BY p.ProcessCode"));
}

KeyNames fStoreAccCashChoices()
{
    return fStoreCompanyKeyNames(QStringLiteral("SELECT RecNo, CodeCash || ' - ' || NameCash FROM Tbl_Acc_DefineCash"
                                           " WHERE Company = ? AND Active = 1 ORDER BY CodeCash"));
}

KeyNames fStoreUserBoxChoices(int user)
{
    return fKeyNames(QStringLiteral(
                         "SELECT b.Id, b.Code || ' - ' || b.Name FROM Sal.Tbl_StoreCashBox b"
                         " WHERE b.Company = ? AND b.Id IN (SELECT Id_StoreCash FROM Sal.Tbl_Store_DefaultInfo"
                         " WHERE IndexTypeProccess = 7 AND Company = b.Company AND UserId = ?) ORDER BY b.Code"),
                     {Session.CompanyCode, user});
}

QString fStoreCustomerCode(int customer)
{
    return fSqlValue(QStringLiteral("SELECT CustomerCode FROM Sal.Tbl_DefineCustomer WHERE Company = ? AND RecNo = ?"),
                     {Session.CompanyCode, customer});
}

QString fStoreUsersWithoutDefaults()
{
    return QStringLiteral(" AND UserID NOT IN (SELECT UserId FROM Sal.Tbl_Store_DefaultUserInfo WHERE Company = %1)")
        .arg(Session.CompanyCode);
}

int fStoreSaveUserDefaults(const StoreUserDefaults &r)
{
    QSqlQuery saved = fOpenQuery(
        QStringLiteral("SELECT Sal.SP_Store_SaveDefaultUserInfo(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {Session.CompanyCode, r.id, r.user, r.process, r.cellar, r.customer, r.seller, r.storeCash, r.saleCenter,
         r.saleMethod, r.deliverySite, r.accCash, r.receiptMethod, r.version});
    return saved.next() ? saved.value(0).toInt() : 0;
}

void pStoreDeleteUserDefaults(const QVariant &id, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_Store_DeleteDefaultUserInfo(?, ?, ?::bigint)"),
             {Session.CompanyCode, id, version});
}
