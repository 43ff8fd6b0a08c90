-- The balances a statement's account formula line reads when it names a cost centre and a project: per
-- Moein, detail account, cost centre and project, the lines that carry both, read from the voucher lines
-- (the kept balances hold the cost centre and the project each alone, never the two together). The same
-- lines and rules as dbo.SP_Fin_AccountPerusal: notes left out, the closing vouchers (102) and the closing of
-- profit and loss (101) inside the period left out, the years before carried, the user's branches and the
-- Moeins and details hidden from the user left out (a hidden detail's lines count on the Moein without it);
-- the classification adjustments (species 200) dated inside the period counted, as the statements take them.
-- The user and company from the session; another company is refused, and so is a user without right 552.
CREATE OR REPLACE FUNCTION dbo.SP_Fin_CostProjectPerusal(p_company integer, p_start_date varchar,
                                                         p_end_date varchar, p_moein_codes text[])
RETURNS TABLE (CodeTotal varchar, NameTotal varchar, CodeMoein varchar, NameMoein varchar, CodeFormal varchar,
               NameFormal varchar, FormalRequired boolean, CodeCostCenter varchar, CodeProject varchar,
               DebrisDebtorFinal numeric, DebrisCreditorFinal numeric)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer;
    v_first_year varchar;
    v_moeins integer[];
BEGIN
    v_user := dbo.Fun_Fin_BalanceReader(p_company, p_start_date, p_end_date);
    SELECT min(y.StartFiscalYear) INTO v_first_year FROM Tbl_Main_DefineFiscalYear y WHERE y.Company = p_company;
    v_moeins := ARRAY(SELECT m.RecNo FROM Tbl_Acc_DefineMoein m
                       WHERE m.Company = p_company AND m.CodeMoein = ANY (COALESCE(p_moein_codes, '{}')));
    RETURN QUERY
    WITH sums AS (
        SELECT l.RNMoein, l.RNFormal, l.RNCostcenter, l.RNProject, sum(l.Debtor - l.Creditor) AS S
          FROM dbo.Fun_Acc_PerusalLines(p_company, v_user, 'Moein', true, p_start_date, p_end_date, NULL,
                                        v_first_year, NULL, NULL, v_moeins, NULL, NULL, NULL, NULL, NULL, NULL,
                                        NULL, NULL, false, false, false, true, false, false, NULL, NULL, NULL,
                                        NULL) l
         WHERE COALESCE(l.RNCostcenter, 0) <> 0 AND COALESCE(l.RNProject, 0) <> 0
         GROUP BY 1, 2, 3, 4
        UNION ALL
        SELECT l.RNMoein, l.RNFormal, l.RNCostcenter, l.RNProject, sum(l.Debtor - l.Creditor)
          FROM dbo.Fun_Acc_PerusalLines(p_company, v_user, 'Moein', true, p_start_date, p_end_date, NULL,
                                        v_first_year, NULL, NULL, v_moeins, NULL, NULL, NULL, NULL, NULL, NULL,
                                        NULL, NULL, false, false, false, false, false, false, NULL, NULL, NULL,
                                        NULL, p_adjustments => true) l
         WHERE COALESCE(l.RNCostcenter, 0) <> 0 AND COALESCE(l.RNProject, 0) <> 0
         GROUP BY 1, 2, 3, 4
    )
    SELECT t.CodeTotal::varchar, t.NameTotal::varchar, m.CodeMoein::varchar, m.NameMoein::varchar,
           COALESCE(CASE WHEN fv.RecNo IS NOT NULL THEN f.CodeFormal END, '')::varchar,
           CASE WHEN fv.RecNo IS NOT NULL THEN f.NameFormal END::varchar,
           COALESCE(m.Formal, '') <> '', c.CodeCostCenter::varchar, p.CodeProject::varchar,
           greatest(sum(s.S), 0), greatest(-sum(s.S), 0)
      FROM sums s
      JOIN dbo.Fun_Acc_PerusalMoeins(p_company, v_user, 'Moein', NULL, NULL, NULL, NULL, NULL, NULL, true, true,
                                     true, false) v ON v.RecNo = s.RNMoein
      JOIN Tbl_Acc_DefineMoein m ON m.Company = p_company AND m.RecNo = s.RNMoein
      JOIN Tbl_Acc_DefineTotal t ON t.Company = p_company AND t.RecNo = m.RefTotal
      JOIN Tbl_Acc_DefineCostCenter c ON c.Company = p_company AND c.RecNo = s.RNCostcenter
      JOIN Tbl_Acc_DefineProject p ON p.Company = p_company AND p.RecNo = s.RNProject
      LEFT JOIN View_Acc_ListFormal f ON f.Company = p_company AND f.RecNo = s.RNFormal
      LEFT JOIN dbo.Fun_Acc_PerusalMoeins(p_company, v_user, 'Formal', NULL, NULL, NULL, NULL, NULL, NULL, true,
                                          true, true, false) fv ON fv.RecNo = s.RNMoein AND f.RecNo IS NOT NULL
     GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9
    HAVING sum(s.S) <> 0;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fin_CostProjectPerusal(integer, varchar, varchar, text[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fin_CostProjectPerusal(integer, varchar, varchar, text[]) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Fin_CostProjectPerusal IS
    'The balances of a period per Moein, detail account, cost centre and project, of the lines that carry both, for the session''s user. Read by the statement evaluation (statements/designer).';
