-- The account nature control's Moein list: each combination of a Moein with a detail account, cost centre
-- and activity whose year balance runs against the Moein's nature (3 debit, 4 credit); a zero balance is
-- never against it.
DROP FUNCTION IF EXISTS dbo.Fun_Acc_ControlEssenceAccount(integer, varchar);
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_ControlEssenceAccount(p_company integer, p_fiscal_year varchar,
                                                             p_group boolean DEFAULT false)
RETURNS TABLE (RNMoein integer, CodeMoein varchar, CodeFormal varchar, CodeCostCenter varchar,
               CodeProject varchar, NameGroup varchar, RefTotal integer, NameTotal varchar, NameMoein varchar,
               NameFormal varchar, NameCostCenter varchar, NameProject varchar, Debris numeric,
               EssenceAccount varchar, EssenceDebris varchar, CodeTotal varchar)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT m.RecNo, m.CodeMoein, e.CodeFormal, e.CodeCostCenter, e.CodeProject, g.NameGroup, t.RecNo,
           t.NameTotal, m.NameMoein,
           CASE WHEN e.CodeFormal = '' THEN '' ELSE Acc.Fun_FormalName(p_company, e.RNFormal) END,
           COALESCE(c.NameCostCenter, ''), COALESCE(p.NameProject, ''), abs(e.Balance),
           CASE m.EssenceAccount WHEN 3 THEN 'بدهكار' ELSE 'بستانكار' END,
           CASE WHEN e.Balance > 0 THEN 'بدهكار' ELSE 'بستانكار' END, t.CodeTotal
      FROM dbo.Fun_Acc_ControlEssence(p_company, p_fiscal_year, p_group) e
      JOIN dbo.Tbl_Acc_DefineMoein m ON m.Company = p_company AND m.RecNo = e.RNMoein
      JOIN dbo.Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal
      JOIN dbo.Tbl_Acc_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup
      LEFT JOIN dbo.Tbl_Acc_DefineCostCenter c ON c.Company = p_company AND c.RecNo = e.RNCostcenter
      LEFT JOIN dbo.Tbl_Acc_DefineProject p ON p.Company = p_company AND p.RecNo = e.RNProject
     WHERE m.EssenceAccount = 3 AND e.Balance < 0 OR m.EssenceAccount = 4 AND e.Balance > 0
     ORDER BY m.CodeMoein, e.CodeFormal, e.CodeCostCenter, e.CodeProject
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Acc_ControlEssenceAccount(integer, varchar, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_ControlEssenceAccount(integer, varchar, boolean) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Acc_ControlEssenceAccount IS
    'Moein, detail-account, cost-centre and activity balances of a fiscal year against the Moein''s nature. Read by the account nature control window.';
