#include "Unit_DM_SalaryFee.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "items/Unit_Fee_Items.h"
#include "session/Unit_DM_Reopen.h"

#include <memory>

namespace {
TDM_SalaryFee *current = nullptr;
std::unique_ptr<TDM_SalaryFee> owned;

bool fRefresh(DataSet &dataSet, const QString &sql, const QVariantList &values,
              const QString &uniqueTable = {})
{
    dataSet.setProperty("Tag", 0);
    if (fReopen(dataSet, sql, values, uniqueTable)) return true;
    dataSet.close();
    return false;
}

// The catalogue's number of a table, "0" when it has none or cannot be read.
QString fCatalogNumber(const QString &table)
{
    const QString number =
        fSqlValue(QStringLiteral(
                      "SELECT RecNo FROM Rpt.Tbl_CatalogTables WHERE TableNameEN = ? ORDER BY RecNo LIMIT 1"),
                  {table});
    return number.isEmpty() ? QStringLiteral("0") : number;
}
} // namespace

TDM_SalaryFee::TDM_SalaryFee()
{
    current = this;
    InsuranceTable = fCatalogNumber(QStringLiteral("dbo.Tbl_Fee_DefineInsurance"));
    EmployeeTable = fCatalogNumber(QStringLiteral("dbo.Tbl_Fee_DefineEmployeeType"));
    CompanyTable = fCatalogNumber(QStringLiteral("dbo.Tbl_Acc_DefineCompany"));
    InsuranceDetailYear = fCatalogNumber(QStringLiteral("dbo.Tbl_Fee_InsuranceTable"));
}

TDM_SalaryFee::~TDM_SalaryFee()
{
    if (current == this) current = nullptr;
}

TDM_SalaryFee &DM_SalaryFee()
{
    if (!current) owned = std::make_unique<TDM_SalaryFee>();
    return *current;
}

void pRegisterSalaryFeeHooks()
{
    Registry::pRegisterHook(QStringLiteral("TDM_SalaryFee.Create"), [](const QVariantList &) {
        owned = std::make_unique<TDM_SalaryFee>();
        return QVariant();
    });
    Registry::pRegisterHook(QStringLiteral("TDM_SalaryFee.Free"), [](const QVariantList &) {
        owned.reset();
        return QVariant();
    });
}

bool TDM_SalaryFee::CADO_DefineBehoof(BehoofKinds kinds)
{
    const QString only = kinds == BehoofKinds::FileItems     ? QStringLiteral(" AND m.BehoofTypeIndex = 3")
                         : kinds == BehoofKinds::SalaryItems ? QStringLiteral(" AND m.BehoofTypeIndex <> 3")
                                                             : QString();
    return fRefresh(ADO_DefineBehoof,
                    QStringLiteral("SELECT m.*, %1 FROM Tbl_Fee_BehoofMaster m WHERE m.Company = ?%2"
                                   " ORDER BY m.BehoofCode")
                        .arg(fBehoofCaptionColumns(), only),
                    {Session.CompanyCode}, QStringLiteral("Tbl_Fee_BehoofMaster"));
}

bool TDM_SalaryFee::CADO_DefineEmployeeType()
{
    return fRefresh(
        ADO_DefineEmployeeType,
        QStringLiteral(
            "SELECT t.*, CASE t.IndexEmployee WHEN 1 THEN 'تمام وقت' WHEN 2 THEN 'پاره وقت'"
            " WHEN 3 THEN 'ساعتي' WHEN 4 THEN 'پيماني' WHEN 5 THEN 'موقت' ELSE 'ساير' END AS Employee,"
            " CASE WHEN t.Tax = 1 THEN 'جدول مالیاتی' ELSE 'درصد' END AS KindTax"
            " FROM Tbl_Fee_DefineEmployeeType t WHERE t.Company = ? ORDER BY t.EmployeeCode"),
        {Session.CompanyCode}, QStringLiteral("Tbl_Fee_DefineEmployeeType"));
}

bool TDM_SalaryFee::CADO_DefineVacation()
{
    return fRefresh(
        ADO_DefineVacation,
        QStringLiteral("SELECT v.*, t.EmployeeName FROM Tbl_Fee_DefineVacation v JOIN "
                       "Tbl_Fee_DefineEmployeeType t ON t.Company = v.Company AND t.EmployeeCode = "
                       "v.EmployeeCode WHERE v.Company = ? ORDER BY v.EmployeeCode, v.TypeVacation"),
        {Session.CompanyCode}, QStringLiteral("Tbl_Fee_DefineVacation"));
}

bool TDM_SalaryFee::CADO_DefineWorkCalendar(int employeeCode, bool allYears)
{
    // The solar years the fiscal year starts and ends in (none before a year is chosen).
    return fRefresh(
        ADO_DefineWorkCalendar,
        QStringLiteral("SELECT c.* FROM Tbl_Fee_DefineWorkCalendar c WHERE c.Company = ? AND "
                       "c.EmployeeCode = ? AND (? OR c.Year IN (nullif(left(?, 4), '')::integer, "
                       "nullif(left(?, 4), '')::integer)) ORDER BY c.Year"),
        {Session.CompanyCode, employeeCode, allYears, Session.FiscalYearStart, Session.FiscalYearEnd},
        QStringLiteral("Tbl_Fee_DefineWorkCalendar"));
}

bool TDM_SalaryFee::CADO_DefineInsurance()
{
    return fRefresh(ADO_DefineInsurance,
                    QStringLiteral("SELECT i.*, k.Title AS NameKind FROM Tbl_Fee_DefineInsurance i"
                                   " LEFT JOIN dbo.Fun_Fee_InsuranceKinds(?) k ON k.Code = i.IndexKind"
                                   " WHERE i.Company = ? ORDER BY i.CodeInsurance"),
                    {Session.CompanyCode, Session.CompanyCode}, QStringLiteral("Tbl_Fee_DefineInsurance"));
}

bool TDM_SalaryFee::CADO_BehoofDetail(int employeeCode, int codeInsurance, const QString &fromDate)
{
    return fRefresh(
        ADO_BehoofDetail,
        QStringLiteral(
            "SELECT DISTINCT ON (d.BehoofCode) d.*, m.FarsiBehoof, m.INTypeIndex, m.LatinBehoof,"
            " m.AgentTypeIndex, m.BehoofTypeIndex, %1, dbo.Fun_Fee_DeleteEnter(d.FormulDesList) AS "
            "EFormulDesList,"
            // A change no user of the company made is the installation's (its upgrades) or support's.
            " 'آخرین تغییرات عامل: ' || ' توسط ' || chr(34) || coalesce(u.UserName, CASE WHEN EXISTS ("
            "   SELECT 1 FROM pg_catalog.pg_roles r"
            "   JOIN pg_catalog.pg_database db ON db.datname = current_database()"
            "   WHERE r.rolname = d.ChangeUser AND pg_has_role(r.oid, db.datdba, 'MEMBER'))"
            "   THEN 'نرم افزار بروزرسانی' ELSE 'پشتیبان نرم افزار' END) || chr(34) ||"
            " ' در تاریخ: ' || coalesce(dbo.Fun_Main_MiladiToShamsi(d.ChangeDate::date), '') ||"
            " ' در ساعت: ' || coalesce(to_char(d.ChangeDate, 'HH24') || chr(58) ||"
            "   to_char(d.ChangeDate, 'MI') || chr(58) || to_char(d.ChangeDate, 'SS'), '') ||"
            " ' نوع تغییرات: ' || chr(34) || CASE d.ChangeIndex WHEN 0 THEN 'ایجاد'"
            " WHEN 1 THEN 'خصوصیات عامل' WHEN 2 THEN 'فرمول های محاسباتی'"
            " WHEN 3 THEN 'اولویت محاسبه عوامل' WHEN 4 THEN 'سایر موارد'"
            " ELSE '*' END || chr(34) AS ChangeDetail"
            " FROM Tbl_Fee_BehoofDetail d"
            " JOIN Tbl_Fee_BehoofMaster m ON m.Company = d.Company AND m.BehoofCode = d.BehoofCode"
            " LEFT JOIN Tbl_Main_DefineUser u ON u.Company = d.Company AND u.SQLUserName = d.ChangeUser"
            " WHERE d.Company = ? AND d.EmployeeCode = ? AND d.CodeInsurance = ? AND d.FromDate <= ?"
            " ORDER BY d.BehoofCode, d.FromDate DESC")
            .arg(fBehoofCaptionColumns()),
        {Session.CompanyCode, employeeCode, codeInsurance, fromDate}, QStringLiteral("Tbl_Fee_BehoofDetail"));
}

bool TDM_SalaryFee::CADO_CodingTypesANDTables()
{
    return fRefresh(
        ADO_CodingTypesANDTables,
        QStringLiteral("SELECT RecNo, TableNameFA, TableNameEN, OwnerNameEN FROM Rpt.Tbl_CatalogTables"
                       " WHERE OwnerNameEN IN ('Fee', 'Acc', 'Main')"
                       " UNION ALL SELECT ID, ctTitle, 'Main.Tbl_Codings', 'Fee' FROM Main.Tbl_CodingTypes"
                       " WHERE ctSystem = ? ORDER BY 2, 4 DESC, 1"),
        {Session.CompanyCode});
}

bool TDM_SalaryFee::CADO_Forms()
{
    return fRefresh(ADO_Forms,
                    QStringLiteral("SELECT ID, TblName FROM Main.Tbl_DefineTables WHERE TblSystem = ?"
                                   " ORDER BY TblName, ID"),
                    {Session.CompanyCode});
}
