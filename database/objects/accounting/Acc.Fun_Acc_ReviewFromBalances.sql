-- Whether a review or turnover can take its sums before and inside the period from the kept balances
-- (Acc.Fun_Acc_PerusalSums): a period of dates, a level of the chart, the branch level or the detail-account,
-- cost-centre or project level (restricted, if at all, only by the level's own items), and no filter the
-- balances do not keep (currencies, detail groups, budget marks, payroll, issuers, reference numbers).
CREATE OR REPLACE FUNCTION Acc.Fun_Acc_ReviewFromBalances(
    p_by_date boolean, p_level text, p_formals integer[], p_cost_centres integer[], p_projects integer[],
    p_valutas integer[], p_group_formals integer[], p_group_cost_formals integer[], p_group_projects integer[],
    p_budget boolean, p_payroll boolean, p_issuers integer[], p_adverts integer[])
RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(p_by_date
                    AND (p_formals IS NULL OR p_level = 'Formal')
                    AND (p_cost_centres IS NULL OR p_level = 'CostCenter')
                    AND (p_projects IS NULL OR p_level = 'Project')
                    AND p_level IN ('Group', 'Total', 'Moein', 'Formal', 'CostCenter', 'Project', 'Arm')
                    AND p_valutas IS NULL AND p_group_formals IS NULL AND p_group_cost_formals IS NULL
                    AND p_group_projects IS NULL AND NOT p_budget AND NOT p_payroll AND p_issuers IS NULL
                    AND p_adverts IS NULL, false)
$$;

REVOKE ALL ON FUNCTION Acc.Fun_Acc_ReviewFromBalances FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.Fun_Acc_ReviewFromBalances TO tarvanel_user;

COMMENT ON FUNCTION Acc.Fun_Acc_ReviewFromBalances IS
    'Whether the kept balances serve a review or turnover with these arguments. Called by dbo.SP_Acc_AccountPerusal and dbo.SP_Acc_AccountCircuit.';
