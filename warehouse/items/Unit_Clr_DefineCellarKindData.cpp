#include "items/Unit_Clr_DefineCellarKindData.h"

#include "data/Session.h"

QString fAssetKindCode()
{
    const QString code = fSqlValue(
        QStringLiteral("SELECT CodeKind FROM Tbl_Clr_DefineCellarKind WHERE Company = ? AND IsAsset = 1"),
        {Session.CompanyCode});
    return code.isEmpty() ? QStringLiteral("0") : code;
}

SqlStatement fClrCellarKindRows()
{
    return {QStringLiteral("SELECT * FROM Tbl_Clr_DefineCellarKind WHERE Company = ? ORDER BY RecNo"),
            {Session.CompanyCode}};
}

KeyNames fClrKindCodes()
{
    return fKeyNames(
        QStringLiteral(
            "SELECT CodeKind, NameKind FROM Tbl_Clr_DefineCellarKind WHERE Company = ? ORDER BY RecNo"),
        {Session.CompanyCode});
}

ClrKindUse fClrCellarKindUse(const QString &code)
{
    const QVariantList values{Session.CompanyCode, code, code};
    const struct
    {
        const char *sql;
        ClrKindUse use;
    } checks[] = {
        {"SELECT 1 FROM Tbl_Clr_DefineCellar WHERE Company = ? AND left(CodeCellar, length(?)) = ? LIMIT 1",
         ClrKindUse::Warehouse},
        {"SELECT 1 FROM Tbl_Clr_DefineObject WHERE Company = ? AND left(CodeObject, length(?)) = ? LIMIT 1",
         ClrKindUse::Item},
        {"SELECT 1 FROM Tbl_Clr_DefineGroupObject g WHERE g.Company = ? AND g.RNChild IN (SELECT r.RecNo"
         " FROM Tbl_Clr_DefineGroupObject r WHERE r.Company = g.Company AND r.RNChild = 0 AND r.CodeGroup = ?"
         " AND r.CodeGroup = ?) LIMIT 1",
         ClrKindUse::SubGroup},
    };
    for (const auto &check : checks)
        if (!fSqlIsEmpty(QLatin1String(check.sql), values)) return check.use;
    return ClrKindUse::None;
}

bool fClrCellarKindCodeHeld(const QString &code, int recNo)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineCellarKind WHERE Company = ? AND "
                                       "RecNo <> ? AND CodeKind::integer = ?::integer"),
                        {Session.CompanyCode, recNo, code});
}

bool fClrCellarKindNameHeld(const QString &name, int recNo)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineCellarKind WHERE Company = ? AND "
                                       "RecNo <> ? AND NameKind = ?"),
                        {Session.CompanyCode, recNo, name});
}

bool fClrOtherAssetKind(int recNo)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineCellarKind WHERE Company = ? AND "
                                       "RecNo <> ? AND IsAsset = 1"),
                        {Session.CompanyCode, recNo});
}

void pClrInsertDefaultKinds(int first)
{
    static const char *const names[] = {"ملزومات مصرفي",   "مواد اولیه و بسته بندی", "قطعات و لوازم یدکی",
                                        "محصولات تولیدی",  "کالای نیمه ساخته",       "دارایی ثابت",
                                        "محصولات بازرگانی"};
    for (int code = 1; code <= 7; ++code)
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, "
                                "IsAsset) VALUES (?, ?, ?, ?, ?)"),
                 {first + code - 1, Session.CompanyCode, QString::number(code),
                  QString::fromUtf8(names[code - 1]), code == 6 ? 1 : 0});
}
