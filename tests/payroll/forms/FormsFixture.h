#pragma once

#include <QString>

// Two personnel forms of company 1 over salary items of every input kind, written as the installation:
// form 100500 "سوابق" (base date 50, amount 51, note 52, coding 53 onto coding type 100503, option 54,
// picture 55, score 56 onto the standalone form 100504, percent 57 computed as 51 DIV 2, tree 58), the
// insurance form 100502 (base date 50, start 60, end 61), the standalone form 100504 (note 52) and
// coding type 100503 with codings 1 "رسمی" and 2 "قراردادی". Company 2 has form 100600. Persons 000001 and
// 000002 of company 1, 000900 of company 2.
namespace FormsFixture {
inline QString fSeed()
{
    return QStringLiteral(
        "DELETE FROM Tbl_Fee_EffectiveDate; DELETE FROM Main.Tbl_FormsObjectData; DELETE FROM "
        "Main.Tbl_FormItems;"
        "DELETE FROM Main.Tbl_Codings; DELETE FROM Main.Tbl_CodingTypes WHERE ID > 100000;"
        "DELETE FROM Tbl_Fee_MonthFee; DELETE FROM Tbl_Fee_BehoofMaster WHERE BehoofCode BETWEEN 50 AND 61;"
        "DELETE FROM Tbl_Fee_DefinePersonel WHERE PersonelCode IN ('000001', '000002', '000900');"
        "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو') ON CONFLICT "
        "DO "
        "NOTHING;"
        "INSERT INTO Main.Tbl_SystemManager (Company, FeeBaseDate, FeeInsuranceForm, FeeLenPersonel)"
        " VALUES (1, 50, 100502, 6), (2, 50, NULL, 6) ON CONFLICT (Company) DO UPDATE"
        " SET FeeBaseDate = 50, FeeInsuranceForm = EXCLUDED.FeeInsuranceForm, FeeLenPersonel = 6;"
        "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona, Active)"
        " SELECT c, r, '0' || r, 'نام' || r, 'خانواده' || r, 1 FROM generate_series(1, 2) c, "
        "generate_series(1, 2) r"
        " ON CONFLICT DO NOTHING;"
        "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal, IndexSex, IndexSingle, "
        "IndexDutyState)"
        " VALUES (1, '000001', 1, 1, 1, 0), (1, '000002', 2, 1, 1, 0), (2, '000900', 1, 1, 1, 0);"
        "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, LatinBehoof, AgentTypeIndex,"
        " BehoofTypeIndex, INTypeIndex, LinkedCodingTable) VALUES"
        " (1, 50, 'تاریخ اجرا', 'P50', 2, 3, 9, NULL), (1, 51, 'مبلغ', 'P51', 2, 3, 6, NULL),"
        " (1, 52, 'توضیح', 'P52', 2, 3, 8, NULL), (1, 53, 'نوع استخدام', 'P53', 2, 0, 7, 100503),"
        " (1, 54, 'فعال', 'P54', 2, 3, 10, NULL), (1, 55, 'عکس', 'P55', 2, 3, 13, NULL),"
        " (1, 56, 'رتبه', 'P56', 2, 3, 11, 100504), (1, 57, 'نیمه', 'P57', 2, 3, 1, NULL),"
        " (1, 58, 'درخت', 'P58', 2, 3, 12, NULL),"
        " (1, 60, 'شروع کار', 'P60', 2, 0, 9, NULL), (1, 61, 'پایان کار', 'P61', 2, 3, 9, NULL),"
        " (2, 50, 'تاریخ اجرا', 'P50', 2, 3, 9, NULL), (2, 51, 'مبلغ', 'P51', 2, 3, 6, NULL);"
        "INSERT INTO Main.Tbl_CodingTypes (ID, ctTitle, ctSystem, ctType, ctStandalone) VALUES"
        " (100500, 'سوابق', 1, 1, 0), (100502, 'بیمه', 1, 1, 0), (100503, 'انواع استخدام', 1, 0, 0),"
        " (100504, 'رتبه ها', 1, 1, 1), (100600, 'سوابق دو', 2, 1, 0);"
        "INSERT INTO Main.Tbl_Codings (ID, Company, cType, cCode, cTitle) VALUES"
        " (1, 1, 100503, 1, 'رسمی'), (2, 1, 100503, 2, 'قراردادی');"
        "INSERT INTO Main.Tbl_FormItems (ID, Company, RefForm, RefBehoof, fOrder, fMandatory, fLeadToFiat,"
        " FormulList, FormulDesList, FormulMerge) VALUES"
        " (1, 1, 100500, 50, 1, 1, 0, NULL, NULL, NULL), (2, 1, 100500, 51, 2, 1, 1, NULL, NULL, NULL),"
        " (3, 1, 100500, 52, 3, 0, 0, NULL, NULL, NULL), (4, 1, 100500, 53, 4, 0, 1, NULL, NULL, NULL),"
        " (5, 1, 100500, 54, 5, 0, 0, NULL, NULL, NULL), (6, 1, 100500, 55, 6, 0, 0, NULL, NULL, NULL),"
        " (7, 1, 100500, 56, 7, 0, 0, NULL, NULL, NULL),"
        " (8, 1, 100500, 57, 8, 0, 0, E'@P51\\r\\n DIV \\r\\n2\\r\\n', E'مبلغ\\r\\n (تقسیم صحیح بر) "
        "\\r\\n2\\r\\n',"
        " E'@P51 DIV 2\\r\\n'),"
        " (9, 1, 100500, 58, 9, 0, 0, NULL, NULL, NULL),"
        " (20, 1, 100502, 50, 1, 1, 0, NULL, NULL, NULL), (21, 1, 100502, 60, 2, 1, 1, NULL, NULL, NULL),"
        " (22, 1, 100502, 61, 3, 0, 0, NULL, NULL, NULL), (30, 1, 100504, 52, 1, 1, 0, NULL, NULL, NULL),"
        " (40, 2, 100600, 50, 1, 1, 0, NULL, NULL, NULL), (41, 2, 100600, 51, 2, 0, 0, NULL, NULL, NULL);");
}
} // namespace FormsFixture
