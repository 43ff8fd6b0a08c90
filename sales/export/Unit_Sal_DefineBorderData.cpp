#include "export/Unit_Sal_DefineBorderData.h"

#include "data/Session.h"

SqlStatement fSalBorderRows()
{
    // Each border with the version its save sends back (fEditVersion).
    return {QStringLiteral("SELECT b.Id, b.Company, b.Code, b.Name, b.RefCity, b.IsActive::integer AS IsActive, c.Name AS CityName,"
                           " p.Name AS ProvinceName, Main.Fun_RecordVersion('sal.border', b.Company, ARRAY[b.Id::text]) AS"
                           " RecordVersion FROM Sal.Tbl_DefineBorder b"
                           " LEFT JOIN Tbl_Main_Geography c ON c.Company = b.Company AND c.Parent = b.RefCity"
                           " LEFT JOIN Tbl_Main_Geography p ON p.Company = c.Company AND p.Parent = c.Child"
                           " WHERE b.Company = ? ORDER BY b.Code, b.Id"),
            {Session.CompanyCode}};
}

int fSalSaveBorder(const SalBorder &b)
{
    return fSqlValue(QStringLiteral("SELECT Sal.SP_SaveBorder(?, ?, ?, ?, ?, ?, ?)"),
                     {Session.CompanyCode, b.id, b.code, b.name, b.city, b.active, b.version})
        .toInt();
}

void pSalDeleteBorder(const QVariant &id)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_DeleteBorder(?, ?)"), {Session.CompanyCode, id});
}
