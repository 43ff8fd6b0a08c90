#pragma once

// The chart, operation accounts, box, bank, bank account, persons and a description template that the
// treasury article tests share.

#include "UserRoles.h"

inline bool fSetUpArticleChart()
{
    // Accounts: 10 cash (persons), 11 persons (persons or companies), 12 banks (bank accounts),
    // 13 bank fees, 14 received cheques (persons, followed up).
    return UserRoles::fRun(QStringLiteral(
        "UPDATE Tbl_Acc_DefineMoein SET Formal = '{2}' WHERE RecNo = 10;"
        "UPDATE Tbl_Acc_DefineMoein SET Formal = '{2}{3}' WHERE RecNo = 11;"
        "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, RefTotal, Formal, "
        "IsDetection)"
        " VALUES (1, 12, '1102', 'بانک', 1, '{7}', 0), (1, 13, '1103', 'کارمزد', 1, '', 0),"
        " (1, 14, '1104', 'اسناد دریافتنی', 1, '{2}', 1), (1, 15, '1105', 'ارزی', 1, '{2}{8}', 0);"
        "INSERT INTO Tbl_Main_DefineArm (Company, RecNo, CodeArm, NameArm) VALUES (1, 1, '01', 'مرکزی'),"
        " (1, 2, '02', 'شمال');"
        "INSERT INTO Tbl_Main_ArmUsers (Company, RecNo, UserID, RNArm, AccessView) VALUES (1, 1, 2, 1, "
        "1);"
        "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeFormal, NameValuta, CodeValuta)"
        " VALUES (1, 801, '0001', 'ريال', '1'), (1, 802, '0002', 'دلار', '2');"
        "INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash) VALUES (1, 1, 'C01', 'صندوق "
        "یک');"
        "INSERT INTO Tbl_Acc_DefineBank (Company, RecNo, NameBank) VALUES (1, 1, 'ملت');"
        "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES"
        " (1, 501, '501', 'صندوقدار'), (1, 601, '601', 'مشتری');"
        "INSERT INTO Tbl_Acc_DefineCashier (Company, RecNo, RNPersona, RefCash, NoOrder, StartDate, "
        "EndDate)"
        " VALUES (1, 1, 501, 1, 1, '1403/01/01', '1403/12/30');"
        "INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, NumberAccount, RNValuta, "
        "Num,"
        " Stock) VALUES (1, 11, 'B01', '0101', 801, 0, 0);"
        "INSERT INTO Tbl_Exr_DefineOperation (Company, RecNo, Id_OperationConsts, NameOperation, RNMoein,"
        " IsDefault) VALUES (1, 1, 0, 'دریافت', 10, 1), (1, 2, 1, 'پرداخت', 10, 1), (1, 3, 2, 'واریز', "
        "12, 1),"
        " (1, 4, 3, 'برداشت', 12, 1), (1, 5, 4, 'کارمزد', 13, 1), (1, 6, 9, 'چک تجاری', 14, 1);"
        "UPDATE Tbl_Exr_OperationMoein SET RNMoein = 11 WHERE Company = 1 AND Id IN (500, 502, 504, 506, "
        "511);"
        "INSERT INTO Tbl_Exr_OperationMoein (Company, Id, OperationName, RNMoein) VALUES"
        " (1, 500, 'دریافت', 11), (1, 502, 'پرداخت', 11), (1, 504, 'واریز', 11), (1, 506, 'برداشت', 11),"
        " (1, 511, 'چک', 11) ON CONFLICT (Company, Id) DO UPDATE SET RNMoein = 11;"
        // A template whose text looks like SQL: it must come out as text.
        "INSERT INTO Exr.Tbl_DesAccounting (Company, IndexItems, ENDebtor, ENCreditor) VALUES (1, 1,"
        " '[{\"text\": \"دریافت از\"}, {\"field\": \"NameFormal\"}, {\"text\": \"'');DROP TABLE "
        "x;--\"}]',"
        " '[{\"field\": \"Des\"}, {\"field\": \"Amount\"}]')"));
}

// A document's articles in order, one "D|C account persona|company|bank amount" item each.
inline QString fArticlesOf(int recNo)
{
    return UserRoles::fValue(
        QStringLiteral(
            "SELECT string_agg(CASE WHEN Debtor > 0 THEN 'D' ELSE 'C' END || ' ' || coalesce(RNMoein::text, "
            "'-') || ' ' || coalesce(RNPersona, RNCompany, RNAccountBank, 0) || ' ' || "
            "(Debtor + Creditor)::numeric(19,0), ', ' ORDER BY Row) FROM Tbl_Exr_DetailAccounting "
            "WHERE RefRecNo = ?"),
        {recNo});
}
