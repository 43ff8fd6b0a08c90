#pragma once

// The data layer of the group's company tree and company settings (Unit_Arm_Main_DefineCompany,
// Unit_Arm_CompanySetting), and of the group's main company the other windows name. Each function throws
// SqlError. Every write is one server function (dbo.SP_Arm_SaveCompany, dbo.SP_Arm_DeleteCompany,
// dbo.SP_Arm_SaveCompanySetting) that checks the caller's right and keeps the tree whole; the list is the
// session's tree as dbo.Fun_Arm_CompanyList gives it.

#include "data/Unit_Sql.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <optional>

class DataSet;

// A company's branches by key.
IdNames fArmBranches(int company);

// The companies of the session's tree with every column the company window edits.
void pOpenArmCompanyList(DataSet &companies);

// A company of the session's tree: its number, parent and name.
struct ArmCompanyNode
{
    QVariant id;
    int parent = 0;
    QString name;
};
// The tree's companies by number, without the session's own company when withOwn is false.
QList<ArmCompanyNode> fArmCompanyNodes(bool withOwn);

// The active primary company, the one outside which a new top company may be made.
int fArmPrimaryCompany();

// A province of the fiscal domains: its code, name and province number (OstanCode).
struct ArmProvince
{
    QVariant code;
    QString name;
    QVariant ostan;
};
QList<ArmProvince> fArmProvinces();
// The fiscal domains of a province's code and the general tax offices of its number, by key.
KeyNames fArmFiscalDomains(const QVariant &provinceCode);
KeyNames fArmTaxOffices(const QVariant &ostan);
// The province code a fiscal domain belongs to; none for an unknown domain.
std::optional<QVariant> fArmDomainProvince(int domain);

// A company saved (id null: a new one under parent, 0 a new top company) from its columns by lower-case
// name, a stored one with the record version its window read: its number.
int fArmSaveCompany(const QVariant &id, int parent, const QJsonObject &values, const QVariant &version);
void pArmDeleteCompany(const QVariant &id);

// A company's module switches by lower-case column name (its record version under "recordversion"), and
// those saved with the version read.
QJsonObject fArmCompanySetting(int company);
void pArmSaveCompanySetting(int company, const QJsonObject &switches, const QVariant &version);

// The main (standard) company of the session's company, its name (or that of a company of the session's
// tree), and whether the session's company is it.
int fArmMasterCompany();
QString fArmMasterCompanyName(const QVariant &company = {});
bool fArmIsMasterCompany();
