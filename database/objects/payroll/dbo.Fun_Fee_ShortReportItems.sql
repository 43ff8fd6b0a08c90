-- The items the detailed payroll report can show for an employment type and insurance (both null: every
-- type's): active salary items that are not decree items counted by day, leave kinds, loan and
-- complementary-insurance kinds and the savings funds' three shares, each only when the caller holds
-- the right of its area (salary items and leave the payslip's 698, loans 676, complementary insurance 685,
-- funds the fund report's 752), so an item the caller may not see is neither offered nor summed; another
-- company's items are none.
-- AgentTypeIndex 0 benefit, 1 deduction, 2 information; INTypeIndex the item's input type. Read as the
-- caller, so row security keeps the reader to the company.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_ShortReportItems(p_company integer, p_employee integer,
                                                        p_insurance integer)
RETURNS TABLE (ItemName varchar, FarsiOperator text, EnglishOperator text, AgentTypeIndex integer,
               AgentType text, OperatorType text, INTypeIndex integer)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH r AS (
        SELECT Main.Fun_IsInstallationRole() OR Main.Fun_HasRight(698) AS Payslip,
               Main.Fun_IsInstallationRole() OR Main.Fun_HasRight(676) AS Loans,
               Main.Fun_IsInstallationRole() OR Main.Fun_HasRight(685) AS ComIns,
               Main.Fun_IsInstallationRole() OR Main.Fun_HasRight(752) AS Funds
         WHERE Main.Fun_IsInstallationRole() OR p_company = Main.Fun_SessionCompany())
    SELECT ('P' || m.BehoofCode)::varchar, m.FarsiBehoof::text, coalesce(nullif(m.EnglishBehoof, ''), m.FarsiBehoof)::text,
           m.AgentTypeIndex::integer,
           CASE m.AgentTypeIndex WHEN 0 THEN 'اضافات' WHEN 1 THEN 'کسورات' ELSE 'اطلاعاتی' END,
           CASE m.BehoofTypeIndex WHEN 0 THEN 'آيتم حكم' WHEN 1 THEN 'محاسباتي' WHEN 2 THEN 'فرم ورودی'
                WHEN 3 THEN 'آیتم پرونده' END,
           m.INTypeIndex::integer
      FROM Tbl_Fee_BehoofMaster m, r
     WHERE r.Payslip AND m.Company = p_company
       AND EXISTS (SELECT 1 FROM Tbl_Fee_BehoofDetail d
                    WHERE d.Company = m.Company AND d.BehoofCode = m.BehoofCode AND d.ON_OFF = 1
                      AND (m.BehoofTypeIndex <> 0 OR d.DayCounter = 1)
                      AND (p_employee IS NULL OR (d.EmployeeCode = p_employee AND d.CodeInsurance = p_insurance)))
    UNION ALL
    SELECT DISTINCT v.LatinVacation::varchar, v.FarsiVacation::text, v.FarsiVacation::text, 2, 'اطلاعاتی',
           'فرم ورودی', 5
      FROM Tbl_Fee_DefineVacation v, r
     WHERE r.Payslip AND v.Company = p_company AND v.ON_OFF = 1
       AND (p_employee IS NULL OR v.EmployeeCode = p_employee)
    UNION ALL
    SELECT l.LatinLoan::varchar, l.FarsiLoan::text, l.FarsiLoan::text, 1, 'کسورات', 'فرم ورودی', 0
      FROM Tbl_Fee_DefineLoan l, r
     WHERE r.Loans AND l.Company = p_company AND l.ON_OFF = 1
    UNION ALL
    SELECT c.LatinComIns::varchar, c.FarsiComIns::text, c.FarsiComIns::text, 1, 'کسورات', 'فرم ورودی', 0
      FROM Tbl_Fee_DefineComIns c, r
     WHERE r.ComIns AND c.Company = p_company AND c.ON_OFF = 1
    UNION ALL
    SELECT (s.Prefix || d.RecNo)::varchar, d.NameDepository || s.Share, d.NameDepository || s.Share,
           s.Side, s.Caption, '', 0
      FROM Tbl_Fee_DefineDepository d, r,
           (VALUES ('D', '(سهم کارفرما)', 0, 'اضافات'), ('DE', '(سهم کارمند)', 1, 'کسورات'),
                   ('DM', '(سهم کارفرما)', 1, 'کسورات')) s(Prefix, Share, Side, Caption)
     WHERE r.Funds AND d.Company = p_company AND d.Active = 1
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_ShortReportItems(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_ShortReportItems(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_ShortReportItems IS
    'The items the detailed payroll report offers and sums, under the caller''s rights. Read by the detailed report window and dbo.Fun_Fee_ShortReportFee.';
