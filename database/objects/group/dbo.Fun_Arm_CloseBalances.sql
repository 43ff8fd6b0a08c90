-- What the group's closing window lists for p_company's session user: the open balances of the group in the
-- head company's chart (dbo.Fun_Arm_YearBalances over the vouchers the user sees), with their codes, for a
-- date range and branch, of the Moeins whose account group's type is in p_types.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_CloseBalances(p_company integer, p_fiscalyear varchar, p_startdate varchar,
                                                     p_enddate varchar, p_arm integer, p_types integer[])
RETURNS TABLE (CodeMoein varchar, RNMoein integer, CodeFormal varchar, CodeCostCenter varchar,
               CodeProject varchar, Balance numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    RETURN QUERY
    SELECT m.CodeMoein, b.RNMoein, f.CodeFormal, c.CodeCostCenter, p.CodeProject, b.Debtor - b.Creditor
      FROM dbo.Fun_Arm_YearBalances(p_company, p_fiscalyear, p_arm, p_startdate, p_enddate, NULL, p_types, 1, true) b
      JOIN Tbl_Acc_DefineMoein m ON m.Company = p_company AND m.RecNo = b.RNMoein
      LEFT JOIN View_Acc_ListFormal f ON f.Company = p_company AND f.RecNo = b.RNFormal
      LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = p_company AND c.RecNo = b.RNCostcenter
      LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = p_company AND p.RecNo = b.RNProject
     ORDER BY 1, 3, 4, 5;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Arm_CloseBalances(integer, varchar, varchar, varchar, integer, integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Arm_CloseBalances(integer, varchar, varchar, varchar, integer, integer[])
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Arm_CloseBalances IS
    'The group''s open balances in the head company''s chart the closing window lists. Called by the group closing window.';
