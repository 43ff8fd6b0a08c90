#include "items/Unit_Clr_ObjectOutputsData.h"

#include "data/Session.h"
#include "data/Unit_Transactions.h"

bool fClrImportKindExists(const QString &kind)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineCellarKind WHERE Company = ? AND CodeKind = ?"),
        {Session.CompanyCode, kind});
}

bool fClrImportUnitExists(int unit)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineScruple WHERE Company = ? AND RecNo = ?"),
                        {Session.CompanyCode, unit});
}

bool fClrImportCodeExists(const QString &code)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineObject WHERE Company = ? AND CodeObject = ?"),
        {Session.CompanyCode, code});
}

bool fClrImportTitleExists(const QString &name, const QString &description)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineObject WHERE Company = ? AND "
                                       "translate(replace(NameObject, ' ', ''), 'یکى', 'يكي') = "
                                       "translate(replace(?, ' ', ''), 'یکى', 'يكي') AND "
                                       "replace(coalesce(DesObject, ''), ' ', '') = replace(?, ' ', '')"),
                        {Session.CompanyCode, name, description});
}

void pClrInsertImportedItem(const ClrImportedItem &item)
{
    const int key = fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Clr_DefineObject"));
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, "
                 "LatinNameObject, ActivePrDate, ActiveExDate, RNScruple, RNSecScruple, Each, Equal, "
                 "Tolerance, ActiveTolerance, Active, TechnicalSpecs, NationalCode, MinBacklog, MaxBacklog, "
                 "AceOrdered, AmountOrdered, AceNick, Length, Width, Height, Scale, DesObject) "
                 "VALUES (?, ?, ?, translate(?, 'یکى', 'يكي'), ?, ?, ?, ?, ?, ?::numeric, ?::numeric, "
                 "?::integer, ?, ?, ?, ?, "
                 "?::integer, ?::integer, ?::integer, ?::integer, ?::integer, ?::double precision, "
                 "?::double precision, ?::double precision, ?::double precision, ?)"),
             {key,
              Session.CompanyCode,
              item.code,
              item.name,
              item.latinName,
              item.productionDate ? 1 : 0,
              item.expiryDate ? 1 : 0,
              item.unit,
              item.secondUnit,
              item.each,
              item.equal,
              item.tolerance,
              item.toleranceOn ? 1 : 0,
              item.active ? 1 : 0,
              item.specs,
              item.nationalCode,
              item.minBackLog,
              item.maxBackLog,
              item.aceOrdered,
              item.amountOrdered,
              item.aceNick,
              item.length,
              item.width,
              item.height,
              item.scale,
              item.description});
}

KeyNames fClrUnitGuide()
{
    return fKeyNames(
        QStringLiteral("SELECT RecNo::text, NameScruple FROM Tbl_Clr_DefineScruple WHERE Company = ? "
                       "ORDER BY RecNo"),
        {Session.CompanyCode});
}

KeyNames fClrKindGuide()
{
    return fKeyNames(
        QStringLiteral("SELECT CodeKind, NameKind FROM Tbl_Clr_DefineCellarKind WHERE Company = ? "
                       "ORDER BY CodeKind"),
        {Session.CompanyCode});
}
