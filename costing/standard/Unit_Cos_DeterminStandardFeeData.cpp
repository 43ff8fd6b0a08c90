#include "standard/Unit_Cos_DeterminStandardFeeData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

void pCosAddRawMaterial(int window, int row, int period, int item)
{
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, RNPeriod, "
                 "RNObject, "
                 "TypeName, CodeObject, NameObject, RNPortion, OverHeadTime, OverHeadTime1, NamePortion, "
                 "NameMoein, Ratio, ScaleObject, FeeObject, TimeWage, TimeWage1) SELECT o.Company, ?, ?, 0, "
                 "?, ?, "
                 "o.RecNo, k.NameKind, o.CodeObject, o.NameObject, o.RNScruple, o.RNScruple, o.RNSecScruple, "
                 "u.NameScruple, u2.NameScruple, o.Each, o.Equal, 0, 0, 0 FROM Tbl_Clr_DefineObject o JOIN "
                 "Tbl_Clr_DefineScruple u ON u.Company = o.Company AND u.RecNo = o.RNScruple LEFT JOIN "
                 "Tbl_Clr_DefineScruple u2 ON u2.Company = o.Company AND u2.RecNo = o.RNSecScruple LEFT JOIN "
                 "Tbl_Clr_DefineCellarKind k ON k.Company = o.Company AND k.CodeKind = "
                 "Clr.Fun_ItemKindCode(o.Company, o.CodeObject) WHERE o.Company = ? AND o.RecNo = ? AND NOT "
                 "EXISTS (SELECT 1 FROM Tbl_Cos_TempOperation t WHERE t.Company = o.Company AND t.UserID = ? "
                 "AND t.WindowTag = ? AND t.RNObject = o.RecNo)"),
             {Session.UserCode, window, row, period, Session.CompanyCode, item, Session.UserCode, window});
}

void pCosSetRateUnit(const QVariant &line, bool second)
{
    pExecSQL(
        QStringLiteral("UPDATE Tbl_Cos_TempOperation t SET RNPortion = CASE WHEN ? THEN o.RNSecScruple "
                       "ELSE o.RNScruple END, NamePortion = u.NameScruple FROM Tbl_Clr_DefineObject o JOIN "
                       "Tbl_Clr_DefineScruple u ON u.Company = o.Company AND u.RecNo = CASE WHEN ? THEN "
                       "o.RNSecScruple ELSE o.RNScruple END WHERE t.AutoNumber = ? AND t.UserID = ? AND "
                       "o.Company = t.Company AND o.RecNo = t.RNObject"),
        {second, second, line, Session.UserCode});
}

void pCosLastPurchaseRates(int window)
{
    pExecSQL(
        QStringLiteral(
            "UPDATE Tbl_Cos_TempOperation t SET FeeObject = round(r.Tot / CASE WHEN t.RNPortion = "
            "o.RNScruple "
            "THEN r.PriValue ELSE r.ForValue END, 3) FROM Tbl_Clr_DefineObject o, LATERAL (SELECT "
            "d.PriValue, "
            "d.ForValue, (SELECT sum(p.TotFactor) FROM Tbl_Clr_DetailPrice p WHERE p.Company = d.Company "
            "AND "
            "p.RefRecNo = d.DRecNo) AS Tot FROM View_Clr_AllDocument d JOIN Tbl_Clr_StandardPeriod sp ON "
            "sp.Company = d.Company AND d.DocumentDate <= sp.EndDate WHERE d.Company = t.Company AND "
            "d.RNObject = t.RNObject AND d.IndexDocument IN (1001, 1002, 1003) AND d.DIndexState >= 3 "
            "AND "
            "sp.RecNo = t.RNPeriod ORDER BY d.DocumentDate DESC, d.DayNo DESC, d.DRecNo DESC LIMIT 1) r "
            "WHERE "
            "t.Company = ? AND t.UserID = ? AND t.WindowTag = ? AND o.Company = t.Company AND o.RecNo = "
            "t.RNObject AND r.Tot IS NOT NULL AND coalesce(CASE WHEN t.RNPortion = o.RNScruple THEN "
            "r.PriValue "
            "ELSE r.ForValue END, 0) <> 0"),
        {Session.CompanyCode, Session.UserCode, window});
}

void pCosSaveStandardRates(int period, double percent, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Cos_SaveDeterminStandardFee(?, ?, ?, ?, ?)"),
             {Session.CompanyCode, Session.UserCode, period, percent, version});
}

void pCosDeleteStandardRates(int period)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Cos_DeterminStandardFee WHERE Company = ? AND RNPeriod = ?"),
             {Session.CompanyCode, period});
}
