-- The Moeins whose lines the account review and the account turnover count: those the restrictions on
-- group, Kol and Moein and the chosen group kinds leave, marked for budget reports when p_budget is set,
-- and without the user's view refusal for the level's detail (p_user null: the installation role, no
-- refusal). A plain SQL function, inlined into the caller's query.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_PerusalMoeins(
    p_company integer,
    p_user integer,
    p_level text,
    p_groups integer[],
    p_totals integer[],
    p_moeins integer[],
    p_formals integer[],
    p_cost_centres integer[],
    p_projects integer[],
    p_balance_sheet boolean,
    p_profit_loss boolean,
    p_off_balance boolean,
    p_budget boolean)
RETURNS TABLE (RecNo integer, RefTotal integer, RefGroup integer, CodeMoein varchar, NameMoein varchar)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT m.RecNo, m.RefTotal, t.RefGroup, m.CodeMoein::varchar, m.NameMoein::varchar
      FROM dbo.Tbl_Acc_DefineMoein m
      JOIN dbo.Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal
      JOIN dbo.Tbl_Acc_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup
     WHERE m.Company = p_company
       AND (p_groups IS NULL OR g.RecNo = ANY (p_groups))
       AND (p_totals IS NULL OR t.RecNo = ANY (p_totals))
       AND (p_moeins IS NULL OR m.RecNo = ANY (p_moeins))
       AND (NOT p_budget OR m.BudgetReporting = 1)
       AND (p_balance_sheet OR g.TypeAccount <> 0) AND (p_profit_loss OR g.TypeAccount <> 1)
       AND (p_off_balance OR g.TypeAccount <> 2)
       AND (p_user IS NULL OR NOT EXISTS (
             SELECT 1 FROM dbo.Tbl_Main_AccessDocumentAccounting x
              WHERE x.Company = p_company AND x.UserID = p_user AND x.System = m.RecNo
                AND CASE WHEN p_level = 'Formal' OR p_formals IS NOT NULL THEN x.AccessView = 1
                         WHEN p_level = 'CostCenter' OR p_cost_centres IS NOT NULL THEN x.ViewCostCenter = 1
                         WHEN p_level = 'Project' OR p_projects IS NOT NULL THEN x.ViewProject = 1
                         ELSE false END))
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Acc_PerusalMoeins FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_PerusalMoeins TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Acc_PerusalMoeins IS
    'The Moeins the account review and turnover count for the session''s user. Called by dbo.SP_Acc_AccountPerusal and dbo.SP_Acc_AccountCircuit.';
