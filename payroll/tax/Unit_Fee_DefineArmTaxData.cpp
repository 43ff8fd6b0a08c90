#include "tax/Unit_Fee_DefineArmTaxData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"

void pOpenFeeArmTaxes(DataSet &offices)
{
    offices.setSql(
        QStringLiteral(
            "SELECT a.CodeArm, a.NoArm, a.NameArm, a.CityCode, a.TeleArm, a.FileNO,"
            " CASE WHEN btrim(a.BranchNo) = '' THEN '01' ELSE a.BranchNo END AS BranchNo,"
            " a.AddressArm, a.Acc_RNCompany, g.Name AS NameCity, g.Code AS PreNumber,"
            " c.CodeCompany, c.NameCompany"
            " FROM Tbl_Fee_DefineArmTax a"
            " LEFT JOIN Tbl_Main_Geography g ON g.Company = a.Company AND g.Parent = a.CityCode"
            " LEFT JOIN Tbl_Acc_DefineCompany c ON c.Company = a.Company AND c.RecNo = a.Acc_RNCompany"
            " WHERE a.Company = ? ORDER BY a.CodeArm"),
        {Session.CompanyCode});
    pReOpenDataSet(offices, QString());
}

bool fFeeArmTaxCodeTaken(const QString &code, const QVariant &exceptCode)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Fee_DefineArmTax WHERE Company = ? AND NoArm = ?"
                                       " AND CodeArm IS DISTINCT FROM ?::integer"),
                        {Session.CompanyCode, code, exceptCode});
}

bool fFeeArmTaxTitleTaken(const QString &title, const QVariant &city, const QVariant &exceptCode)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Fee_DefineArmTax WHERE Company = ? AND NameArm = ?"
                                       " AND CityCode = ? AND CodeArm IS DISTINCT FROM ?::integer"),
                        {Session.CompanyCode, title, city, exceptCode});
}

void pSaveFeeArmTax(const FeeArmTax &office, bool isNew)
{
    const QVariantList values{office.noArm,        office.nameArm,  office.city,    office.telephone,
                              office.fileNo,       office.branchNo, office.address, office.companyAccount,
                              Session.CompanyCode, office.codeArm};
    if (isNew)
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Fee_DefineArmTax (NoArm, NameArm, CityCode, TeleArm, FileNO, BranchNo,"
                     " AddressArm, Acc_RNCompany, Company, CodeArm) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 values);
    else
        pExecSQL(QStringLiteral(
                     "UPDATE Tbl_Fee_DefineArmTax SET NoArm = ?, NameArm = ?, CityCode = ?, TeleArm = ?,"
                     " FileNO = ?, BranchNo = ?, AddressArm = ?, Acc_RNCompany = ?"
                     " WHERE Company = ? AND CodeArm = ?"),
                 values);
}
