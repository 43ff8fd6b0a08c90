#include "companies/Unit_Arm_CompanyData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"

#include <QJsonDocument>
#include <QSqlQuery>

namespace {
QString fJson(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}
} // namespace

IdNames fArmBranches(int company)
{
    return fIdNames(
        QStringLiteral("SELECT RecNo, NameArm FROM Tbl_Main_DefineArm WHERE Company = ? ORDER BY RecNo"),
        {company});
}

void pOpenArmCompanyList(DataSet &companies)
{
    // Each company with the version its save sends back (fEditVersion).
    companies.setSql(QStringLiteral("SELECT l.*, dbo.Fun_Arm_CompanyVersion(l.CompanyID) AS ") +
                         RecordVersionColumn + QStringLiteral(" FROM dbo.Fun_Arm_CompanyList(?) l"),
                     {Session.CompanyCode});
    companies.open();
}

QList<ArmCompanyNode> fArmCompanyNodes(bool withOwn)
{
    QList<ArmCompanyNode> nodes;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT CompanyID, Parent, NameCompany FROM dbo.Fun_Arm_CompanyList(?) "
                                  "WHERE ? OR CompanyID <> ? ORDER BY CompanyID"),
                   {Session.CompanyCode, withOwn, Session.CompanyCode});
    while (q.next())
        nodes.append({q.value(0), q.value(1).toInt(), q.value(2).toString()});
    return nodes;
}

int fArmPrimaryCompany()
{
    return fSqlValue(
               QStringLiteral("SELECT min(CompanyID) FROM Tbl_Main_DefineCompany WHERE IsPrimary = 1 AND "
                              "Active = 1"))
        .toInt();
}

QList<ArmProvince> fArmProvinces()
{
    QList<ArmProvince> provinces;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Code, Name, OstanCode FROM Acc.Tbl_DefineFiscalDomain WHERE "
                                  "Code = OstanCode * 100000 GROUP BY ID, Name, Code, OstanCode ORDER BY "
                                  "Code"));
    while (q.next())
        provinces.append({q.value(0), q.value(1).toString(), q.value(2)});
    return provinces;
}

KeyNames fArmFiscalDomains(const QVariant &provinceCode)
{
    return fKeyNames(QStringLiteral("SELECT ID, Name FROM Acc.Tbl_DefineFiscalDomain WHERE OstanCode "
                                    "* 100000 <> Code AND OstanCode * 100000 = ? ORDER BY Code, ID"),
                     {provinceCode});
}

KeyNames fArmTaxOffices(const QVariant &ostan)
{
    return fKeyNames(QStringLiteral("SELECT OfficeCode, OfficeName FROM Acc.Tbl_OfficeKol "
                                    "WHERE ProvinceCode = ? ORDER BY OfficeCode"),
                     {ostan});
}

std::optional<QVariant> fArmDomainProvince(int domain)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT OstanCode * 100000 FROM Acc.Tbl_DefineFiscalDomain WHERE ID = ?"), {domain});
    if (!q.next()) return std::nullopt;
    return q.value(0);
}

int fArmSaveCompany(const QVariant &id, int parent, const QJsonObject &values, const QVariant &version)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT dbo.SP_Arm_SaveCompany(?, ?, ?::jsonb, ?::bigint)"),
                             {id, parent, fJson(values), version});
    return q.next() ? q.value(0).toInt() : 0;
}

void pArmDeleteCompany(const QVariant &id)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Arm_DeleteCompany(?)"), {id});
}

QJsonObject fArmCompanySetting(int company)
{
    return QJsonDocument::fromJson(
               fSqlValue(QStringLiteral("SELECT dbo.Fun_Arm_CompanySetting(?)::text"), {company}).toUtf8())
        .object();
}

void pArmSaveCompanySetting(int company, const QJsonObject &switches, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Arm_SaveCompanySetting(?, ?::jsonb, ?::bigint)"),
             {company, fJson(switches), version});
}

int fArmMasterCompany()
{
    return fSqlValue(QStringLiteral("SELECT dbo.Fun_Arm_GetMasterCompany(?)"), {Session.CompanyCode}).toInt();
}

QString fArmMasterCompanyName(const QVariant &company)
{
    return fSqlValue(QStringLiteral("SELECT dbo.Fun_Arm_MasterCompanyName(?)"),
                     {company.isNull() ? QVariant(Session.CompanyCode) : company});
}

bool fArmIsMasterCompany()
{
    return fSqlValue(QStringLiteral("SELECT (dbo.Fun_Arm_GetMasterCompany(?) = ?)::int"),
                     {Session.CompanyCode, Session.CompanyCode}) == u'1';
}
