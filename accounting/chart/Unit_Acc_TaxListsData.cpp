#include "chart/Unit_Acc_TaxListsData.h"

KeyNames fAccTaxProvinces()
{
    return fKeyNames(QStringLiteral("SELECT OstanCode, Name FROM Acc.Tbl_DefineFiscalDomain"
                                    " WHERE Code = OstanCode * 100000 ORDER BY Code"));
}

KeyNames fAccTaxDomains(int province)
{
    return fKeyNames(QStringLiteral("SELECT ID, Name FROM Acc.Tbl_DefineFiscalDomain"
                                    " WHERE OstanCode = ? AND Code <> OstanCode * 100000 ORDER BY Code"),
                     {province});
}

int fAccTaxDomainProvince(int domain)
{
    return fSqlValue(QStringLiteral("SELECT OstanCode FROM Acc.Tbl_DefineFiscalDomain WHERE ID = ?"),
                     {domain})
        .toInt();
}

KeyNames fAccTaxPersonKinds()
{
    return fKeyNames(
        QStringLiteral("SELECT Id, Title FROM Tbl_Main_Consts WHERE GroupId = 1 ORDER BY Code, Id"));
}

KeyNames fAccTaxPersonCategories()
{
    return fKeyNames(
        QStringLiteral("SELECT Id, Title FROM Tbl_Main_Consts WHERE GroupId = 2 ORDER BY Code, Id"));
}

KeyNames fAccTaxSystemProvinces()
{
    return fKeyNames(
        QStringLiteral("SELECT DISTINCT F5, F4 FROM Tbl_TTMS_Base WHERE F1 = 'Zone' ORDER BY F4"));
}

KeyNames fAccTaxSystemCities(const QString &province)
{
    return fKeyNames(
        QStringLiteral("SELECT F2, F3 FROM Tbl_TTMS_Base WHERE F1 = 'Zone' AND F5 = ? ORDER BY F3"),
        {province});
}
