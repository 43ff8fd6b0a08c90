-- Every line of the group's vouchers of a fiscal year that the session's user sees (dbo.Fun_Arm_StandardLines),
-- with its voucher and its accounts in the company's chart: a member's Moein, and with it the Kol and group,
-- detail account, cost centre, activity and currency through their standard links. A member's line whose
-- Moein has no link is listed all the same, under its own Moein's code, with Linked false. Right 30.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_AllDocumentRows(p_company integer, p_fiscal_year varchar)
RETURNS TABLE (Company integer, DocumentNo integer, DocumentDate varchar, AdvertNo integer, DaysNo integer,
               CodeDocumentSpecies integer, NameDocumentSpecies varchar, Attach integer, DocumentStateNo smallint,
               DocumentStateName varchar, IssuantUN varchar, SeconderUN varchar, Build varchar,
               CodeGroup varchar, NameGroup varchar, CodeTotal varchar, NameTotal varchar, NameArm varchar,
               LineRow integer, CodeMoein varchar, NameMoein varchar, CodeFormal varchar, NameFormal varchar,
               CodeCostCenter varchar, NameCostCenter varchar, CodeProject varchar, NameProject varchar,
               Des varchar, Debtor numeric, Creditor numeric, CodeValuta varchar, NameValuta varchar,
               VDebtor numeric, VCreditor numeric, Linked boolean)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 30);
    RETURN QUERY
    SELECT l.VoucherCompany, l.DocumentNo, l.DocumentDate, h.AdvertNo, h.DaysNo, l.CodeDocumentSpecies,
           h.NameDocumentSpecies::varchar, h.Attach, l.DocumentStateNo,
           (CASE l.DocumentStateNo WHEN 1 THEN 'ياداشت' WHEN 2 THEN 'موقت' WHEN 3 THEN 'بررسي شده'
                                   WHEN 4 THEN 'دائمي' END)::varchar,
           h.Issuant::varchar, h.Seconder::varchar, h.Build::varchar, g.CodeGroup::varchar, g.NameGroup::varchar,
           t.CodeTotal::varchar, t.NameTotal::varchar, a.NameArm::varchar, l.LineRow,
           coalesce(m.CodeMoein, om.CodeMoein)::varchar,
           coalesce(m.NameMoein, 'بدون پیوند کدینگ استاندارد: ' || om.NameMoein)::varchar,
           f.CodeFormal::varchar, f.NameFormal::varchar, c.CodeCostCenter::varchar, c.NameCostCenter::varchar,
           p.CodeProject::varchar, p.NameProject::varchar, l.Des, l.Debtor, l.Creditor, v.CodeFormal::varchar,
           v.NameValuta::varchar, l.VDebtor, l.VCreditor, l.RNMoein IS NOT NULL
      FROM dbo.Fun_Arm_StandardLines(p_company, p_fiscal_year, true) l
      JOIN dbo.View_Arm_HeadDocumentAccounting h ON h.Company = l.VoucherCompany AND h.RecNo = l.RefRecNo
      LEFT JOIN Tbl_Acc_DefineMoein om ON om.Company = l.VoucherCompany AND om.RecNo = l.LineMoein
      LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = p_company AND m.RecNo = l.RNMoein
      LEFT JOIN Tbl_Acc_DefineTotal t ON t.Company = p_company AND t.RecNo = m.RefTotal
      LEFT JOIN Tbl_Acc_DefineGroup g ON g.Company = p_company AND g.RecNo = t.RefGroup
      LEFT JOIN View_Acc_ListFormal f ON f.Company = p_company AND f.StateFormal = l.StateFormal AND f.RecNo = l.RNFormal
      LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = p_company AND c.RecNo = l.RNCostcenter
      LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = p_company AND p.RecNo = l.RNProject
      LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = p_company AND v.RecNo = l.RNValuta
      LEFT JOIN Tbl_Main_DefineArm a ON a.Company = l.VoucherCompany AND a.RecNo = l.Branch
     ORDER BY l.DocumentDate, l.DocumentNo, l.LineRow;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Arm_AllDocumentRows(integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Arm_AllDocumentRows(integer, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Arm_AllDocumentRows IS
    'Every visible line of the group''s vouchers of a year in the company''s chart. Called by the group voucher window''s export of every voucher row.';
