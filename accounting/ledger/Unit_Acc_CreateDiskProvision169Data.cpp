#include "ledger/Unit_Acc_CreateDiskProvision169Data.h"

#include "data/Session.h"

#include <QSqlQuery>

void pAcc169Run(const QString &function, const QString &start, const QString &end, int group)
{
    fOpenQuery(QStringLiteral("SELECT Acc.%1(?, ?, ?, ?)").arg(function),
               {Session.CompanyCode, start, end, group});
}

SqlStatement fAcc169BuyRows(const QString &tags)
{
    return {QStringLiteral("SELECT * FROM Acc.Tbl_TempDetailBuy169 WHERE Company = ? AND UserID = "
                           "Main.Fun_SessionUserID(?) AND SystemTag = ANY (?::integer[]) "
                           "ORDER BY AutoNumber"),
            {Session.CompanyCode, Session.CompanyCode, tags}};
}

SqlStatement fAcc169SaleRows(const QString &table)
{
    return {QStringLiteral("SELECT * FROM %1 WHERE Company = ? AND UserID = "
                           "Main.Fun_SessionUserID(?) ORDER BY AutoNumber")
                .arg(table),
            {Session.CompanyCode, Session.CompanyCode}};
}

void pAcc169MarkCategory(int mark, const QString &tags)
{
    fOpenQuery(QStringLiteral("UPDATE Acc.Tbl_TempDetailBuy169 SET IsCategory = ? WHERE Company = ? AND "
                              "UserID = Main.Fun_SessionUserID(?) AND SystemTag = ANY (?::integer[])"),
               {mark, Session.CompanyCode, Session.CompanyCode, tags});
}

SqlStatement fAcc169Taxpayer()
{
    return {QStringLiteral(
                "SELECT CASE WHEN c.KindOfCompany = 0 THEN trim(coalesce(c.Name1, '') || ' ' || "
                "coalesce(c.Family1, '')) ELSE c.NameCompany END AS companyNameField, c.OldEconomicCode AS "
                "oldEconomicNoField, c.EconomicCode AS newEconomicNoField, c.NationalCode AS "
                "nationalCodeField, "
                "c.KindOfCompany AS taxPayerTypeField, c.PostalCode AS postalCodeField, 'ايران' AS "
                "countryField, "
                "c.TelCode AS telCodeField, c.TelCompany AS telNoField, c.Fax AS faxNoField, c.RegistryNo AS "
                "registrationNoField, d.Code AS hozehField, c.AddressCompany AS Address, d.OstanCode AS "
                "ShahrCode, "
                "c.OfficeKolCode AS EdareKolCode, c.UserName, c.TypeBand AS Band, c.TypeSabte AS SabteNam, "
                "c.CompanyOwner AS MoadyName, c.Nationality AS Tabeiat, NULL::varchar AS MobileNo "
                "FROM Tbl_Main_DefineCompany c LEFT JOIN Acc.Tbl_DefineFiscalDomain d ON d.Id = c.RefDomain "
                "WHERE c.CompanyID = ?"),
            {Session.CompanyCode}};
}
