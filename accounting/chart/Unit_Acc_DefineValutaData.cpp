#include "chart/Unit_Acc_DefineValutaData.h"

#include "data/Session.h"

#include <QSqlQuery>

SqlStatement fAccValutaRows()
{
    return {QStringLiteral("SELECT * FROM Tbl_Acc_DefineValuta WHERE Company = ? ORDER BY CodeFormal, RecNo"),
            {Session.CompanyCode}};
}

KeyNames fAccValutaTypes()
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT DISTINCT F2, F3 FROM Tbl_TTMS_Base WHERE F1 = 'ARZ' ORDER BY F3, F2"));
    KeyNames types;
    while (q.next())
        types.append({q.value(0).toString(), q.value(1).toString()});
    return types;
}

bool fAccValutaInUse(int valuta)
{
    return fSqlValue(QStringLiteral("SELECT dbo.Fun_Acc_ValutaInUse(?, ?)"), {Session.CompanyCode, valuta}) ==
           QLatin1String("true");
}

QString fAccNextValutaCode()
{
    return fSqlValue(
        QStringLiteral("SELECT max(CASE WHEN CodeFormal ~ '^[0-9]+$' THEN CodeFormal::numeric ELSE 0 "
                       "END) + 1 FROM Tbl_Acc_DefineValuta WHERE Company = ?"),
        {Session.CompanyCode});
}

bool fAccStandardValuta(int codeValuta, AccStandardValuta *valuta)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT NameValuta, NameLatin, Country, Alpha"
                                            " FROM dbo.Fun_Acc_StandardValuta(?) WHERE CodeValuta = ?"),
                             {Session.CompanyCode, codeValuta});
    if (!q.next()) return false;
    *valuta = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
    return true;
}

SqlStatement fAccStandardValutaSource()
{
    return {QStringLiteral("dbo.Fun_Acc_StandardValuta(?)"), {Session.CompanyCode}};
}

bool fAccValutaCodeHeld(const QString &code, int recNo, bool preventAllKinds)
{
    return !fSqlIsEmpty(preventAllKinds
                            ? QStringLiteral("SELECT RecNo FROM View_Acc_ListFormal WHERE Company = ? "
                                             "AND CodeFormal = ? AND RecNo <> ?")
                            : QStringLiteral("SELECT RecNo FROM Tbl_Acc_DefineValuta WHERE Company = ? "
                                             "AND CodeFormal = ? AND RecNo <> ?"),
                        {Session.CompanyCode, code, recNo});
}

int fAccLargestValutaNumber()
{
    return fSqlValue(QStringLiteral(
                         "SELECT coalesce(max(CodeValuta), 0) FROM Tbl_Acc_DefineValuta WHERE Company = ?"),
                     {Session.CompanyCode})
        .toInt();
}

void pAccClearOtherDefaultValuta(int recNo)
{
    pExecSQL(QStringLiteral("UPDATE Tbl_Acc_DefineValuta SET DefaultValue = 0 WHERE Company = ? "
                            "AND RecNo <> ? AND DefaultValue <> 0"),
             {Session.CompanyCode, recNo});
}

namespace {
QVariantList fValutaFields(int recNo, const AccValuta &v)
{
    return {v.codeFormal, v.codeValuta,   v.name,     v.latinName, v.country,           v.alpha,
            v.active,     v.defaultValue, v.decimals, v.type,      Session.CompanyCode, recNo};
}
} // namespace

void pAccInsertValuta(int recNo, const AccValuta &valuta)
{
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Acc_DefineValuta (CodeFormal, CodeValuta, NameValuta, NameLatin,"
                       " Country, Alpha, Active, DefaultValue, ValutaDecimal, TTMS_Value, Company, RecNo)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        fValutaFields(recNo, valuta));
}

void pAccUpdateValuta(int recNo, const AccValuta &valuta)
{
    pExecSQL(QStringLiteral("UPDATE Tbl_Acc_DefineValuta SET CodeFormal = ?, CodeValuta = ?, NameValuta = ?,"
                            " NameLatin = ?, Country = ?, Alpha = ?, Active = ?, DefaultValue = ?,"
                            " ValutaDecimal = ?, TTMS_Value = ? WHERE Company = ? AND RecNo = ?"),
             fValutaFields(recNo, valuta));
}

void pAccDeleteValuta(int recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Acc_DefineValuta WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, recNo});
}

bool fAccHasValuta()
{
    return fOpenQuery(QStringLiteral("SELECT 1 FROM Tbl_Acc_DefineValuta WHERE Company = ? LIMIT 1"),
                      {Session.CompanyCode})
        .next();
}
