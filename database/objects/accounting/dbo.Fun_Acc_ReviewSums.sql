-- The account review's sums per Moein and item of the level, before the period and inside it, for a review
-- that is not of whole months from the kept balances alone (dbo.SP_Acc_AccountPerusal): from the kept
-- balances and the lines of the months the period cuts (Acc.Fun_Acc_PerusalSums) where the balances keep
-- every filter of the review (p_from_balances), else from the lines (dbo.Fun_Acc_PerusalLines, whose
-- arguments these are). p_by_moein false gives the sums per item alone (RNMoein null), for a review no
-- Moein decides. p_adjustments gives instead the statements' classification adjustments (species 200, in
-- no review of the ledger), always from their lines: for the statements' worksheet alone.
DROP FUNCTION IF EXISTS dbo.Fun_Acc_ReviewSums(integer, integer, text, boolean, varchar, varchar, varchar,
    varchar, integer, integer, integer[], integer[], integer[], integer[], integer[], integer[], integer[],
    integer[], integer[], boolean, boolean, boolean, boolean, boolean, boolean, integer[], integer[], integer[],
    integer[], boolean, boolean);
DROP FUNCTION IF EXISTS dbo.Fun_Acc_ReviewSums(integer, integer, text, boolean, varchar, varchar, varchar,
    varchar, integer, integer, integer[], integer[], integer[], integer[], integer[], integer[], integer[],
    integer[], integer[], boolean, boolean, boolean, boolean, boolean, boolean, integer[], integer[], integer[],
    integer[], boolean, boolean, varchar, varchar, varchar, varchar);
DROP FUNCTION IF EXISTS dbo.Fun_Acc_ReviewSums(integer, integer, text, boolean, varchar, varchar, varchar,
    varchar, integer, integer, integer[], integer[], integer[], integer[], integer[], integer[], integer[],
    integer[], integer[], boolean, boolean, boolean, boolean, boolean, boolean, integer[], integer[], integer[],
    integer[], boolean, boolean, varchar, varchar, varchar, varchar, varchar);
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_ReviewSums(
    p_company integer,
    p_user integer,
    p_level text,
    p_by_date boolean,
    p_start_date varchar,
    p_end_date varchar,
    p_end_year varchar,
    p_first_year varchar,
    p_start_no integer,
    p_end_no integer,
    p_moeins integer[],
    p_formals integer[],
    p_cost_centres integer[],
    p_projects integer[],
    p_valutas integer[],
    p_arms integer[],
    p_group_formals integer[],
    p_group_cost_formals integer[],
    p_group_projects integer[],
    p_openings boolean,
    p_closings boolean,
    p_close_account boolean,
    p_start_balance boolean,
    p_budget boolean,
    p_payroll boolean,
    p_states integer[],
    p_species integer[],
    p_issuers integer[],
    p_adverts integer[],
    p_by_moein boolean,
    p_from_balances boolean,
    p_document_date varchar DEFAULT NULL,
    p_date_detection varchar DEFAULT NULL,
    p_no_detection varchar DEFAULT NULL,
    p_des varchar DEFAULT NULL,
    p_advert_year varchar DEFAULT NULL,
    p_adjustments boolean DEFAULT false)
RETURNS TABLE (RNMoein integer, Item integer, Before boolean, D numeric, C numeric, VD numeric, VC numeric)
-- Its one-shot plans are made for the arguments, by the planner's own choice (measured with the review:
-- see dbo.SP_Acc_AccountPerusal).
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp SET work_mem = '64MB' AS $$
BEGIN
    IF p_from_balances AND NOT p_adjustments THEN
        RETURN QUERY
            SELECT s.RNMoein, s.Item, s.Before, s.D, s.C, s.VD, s.VC
              FROM Acc.Fun_Acc_PerusalSums(p_company, p_user, p_start_date, p_end_date, p_first_year, p_moeins, p_arms,
                                           p_openings, p_closings, p_close_account, p_start_balance, p_states,
                                           p_species, p_level, CASE p_level WHEN 'Formal' THEN p_formals
                                                                            WHEN 'CostCenter' THEN p_cost_centres
                                                                            WHEN 'Project' THEN p_projects END,
                                           p_by_moein) s;
        RETURN;
    END IF;
    -- A one-shot statement, so the arguments are constants to the planner and the switches that are off
    -- fold out of the shared line rules.
    RETURN QUERY EXECUTE format(
        'SELECT %s AS RNMoein, l.Item, l.Before, sum(l.Debtor), sum(l.Creditor), sum(l.VDebtor), sum(l.VCreditor)'
        ' FROM Fun_Acc_PerusalLines($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17, $18,'
        ' $19, $20, $21, $22, $23, $24, $25, $26, $27, $28, $29, $30, $31, $32, $33, $34, $35) l GROUP BY 1, 2, 3',
        CASE WHEN p_by_moein THEN 'l.RNMoein' ELSE 'NULL::integer' END)
    USING p_company, p_user, p_level, p_by_date, p_start_date, p_end_date, p_end_year, p_first_year, p_start_no,
          p_end_no, p_moeins, p_formals, p_cost_centres, p_projects, p_valutas, p_arms, p_group_formals,
          p_group_cost_formals, p_group_projects, p_openings, p_closings, p_close_account, p_start_balance,
          p_budget, p_payroll, p_states, p_species, p_issuers, p_adverts, p_document_date, p_date_detection,
          p_no_detection, p_des, p_advert_year, p_adjustments;
END $$;

REVOKE ALL ON FUNCTION dbo.Fun_Acc_ReviewSums FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_ReviewSums TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Acc_ReviewSums IS
    'The account review''s sums per Moein and item before and inside the period, from the kept balances with the lines of the cut months or from the lines. Called by dbo.SP_Acc_AccountPerusal.';
