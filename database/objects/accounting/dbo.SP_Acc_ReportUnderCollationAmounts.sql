-- The comparative reports with the filter's amount bounds: the user's rows of Tbl_Acc_TempReportUnderCollation
-- as dbo.SP_Acc_ReportUnderCollation writes them (the same arguments), less the rows whose amounts fall
-- outside the bounds. A row's amounts are those of the vouchers and lines the report counts for it over its
-- whole period: its debit and its credit turnover, and its balance, a debit balance when the debits exceed
-- the credits and a credit balance the other way (the other side's balance is 0).
--
-- p_bounds holds twelve amounts, null for none: for the debit turnover, the credit turnover, the debit
-- balance and the credit balance in turn, the least ("بزرگتر مساوي"), the greatest ("کوچکتر مساوي") and the
-- exact ("مساوي") amount; a row stays when its amounts meet every bound given. The turnovers are summed by
-- the same report (its turnover mode on either side), so a row's amounts are counted exactly as its columns
-- are. Returns the number of rows that stay.
CREATE OR REPLACE FUNCTION dbo.SP_Acc_ReportUnderCollationAmounts(
    p_company integer,
    p_yearly boolean,
    p_levels integer[],
    p_start_year varchar,
    p_end_year varchar,
    p_start_date varchar,
    p_end_date varchar,
    p_all_months boolean,
    p_cumulative boolean,
    p_turnover boolean,
    p_debtor boolean,
    p_openings boolean,
    p_closings boolean,
    p_close_account boolean,
    p_states integer[],
    p_advert_from integer,
    p_advert_to integer,
    p_number_from integer,
    p_number_to integer,
    p_des text,
    p_des_mode integer,
    p_issuers integer[],
    p_approvers integer[],
    p_groups integer[],
    p_totals integer[],
    p_moeins integer[],
    p_formals integer[],
    p_cost_centres integer[],
    p_projects integer[],
    p_bounds numeric[])
RETURNS integer
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := COALESCE(Main.Fun_SessionUserID(p_company), 0);
    v_keys text[];
    v_debits numeric[];
    v_credit_keys text[];
    v_credits numeric[];
    v_run_keys text[];
    v_run_amounts numeric[];
    v_rows integer;
    v_gone integer;
    v_side boolean;
BEGIN
    IF p_bounds IS NOT NULL
       AND (cardinality(p_bounds) <> 12 OR EXISTS (SELECT 1 FROM unnest(p_bounds) b WHERE b < 0)) THEN
        RAISE EXCEPTION 'مبلغ فیلتر نامعتبر است.' USING ERRCODE = '22023';
    END IF;
    IF p_bounds IS NULL OR NOT EXISTS (SELECT 1 FROM unnest(p_bounds) b WHERE b IS NOT NULL) THEN
        RETURN dbo.SP_Acc_ReportUnderCollation(p_company, p_yearly, p_levels, p_start_year, p_end_year,
            p_start_date, p_end_date, p_all_months, p_cumulative, p_turnover, p_debtor, p_openings, p_closings,
            p_close_account, p_states, p_advert_from, p_advert_to, p_number_from, p_number_to, p_des, p_des_mode,
            p_issuers, p_approvers, p_groups, p_totals, p_moeins, p_formals, p_cost_centres, p_projects);
    END IF;

    -- Each run replaces the user's rows: the debit, then the credit turnover of every row is kept by its
    -- code, name and place among rows of the same code and name.
    FOREACH v_side IN ARRAY ARRAY[true, false] LOOP
        PERFORM dbo.SP_Acc_ReportUnderCollation(p_company, p_yearly, p_levels, p_start_year, p_end_year,
            p_start_date, p_end_date, p_all_months, false, true, v_side, p_openings, p_closings,
            p_close_account, p_states, p_advert_from, p_advert_to, p_number_from, p_number_to, p_des, p_des_mode,
            p_issuers, p_approvers, p_groups, p_totals, p_moeins, p_formals, p_cost_centres, p_projects);
        SELECT array_agg(r.k), array_agg(r.Total) INTO v_run_keys, v_run_amounts
          FROM (SELECT concat_ws(chr(1), t.Code, t.Name,
                                 row_number() OVER (PARTITION BY t.Code, t.Name ORDER BY t.AutoNumber)) AS k,
                       t.Total
                  FROM Tbl_Acc_TempReportUnderCollation t WHERE t.Company = p_company AND t.UserID = v_user) r;
        IF v_side THEN
            v_keys := v_run_keys;
            v_debits := v_run_amounts;
        ELSE
            v_credit_keys := v_run_keys;
            v_credits := v_run_amounts;
        END IF;
    END LOOP;

    v_rows := dbo.SP_Acc_ReportUnderCollation(p_company, p_yearly, p_levels, p_start_year, p_end_year,
        p_start_date, p_end_date, p_all_months, p_cumulative, p_turnover, p_debtor, p_openings, p_closings,
        p_close_account, p_states, p_advert_from, p_advert_to, p_number_from, p_number_to, p_des, p_des_mode,
        p_issuers, p_approvers, p_groups, p_totals, p_moeins, p_formals, p_cost_centres, p_projects);

    DELETE FROM Tbl_Acc_TempReportUnderCollation t
     USING (SELECT x.AutoNumber, coalesce(d.a, 0) AS D, coalesce(c.a, 0) AS C
              FROM (SELECT t2.AutoNumber,
                           concat_ws(chr(1), t2.Code, t2.Name,
                                     row_number() OVER (PARTITION BY t2.Code, t2.Name ORDER BY t2.AutoNumber)) AS k
                      FROM Tbl_Acc_TempReportUnderCollation t2
                     WHERE t2.Company = p_company AND t2.UserID = v_user) x
              LEFT JOIN unnest(v_keys, v_debits) AS d(k, a) ON d.k = x.k
              LEFT JOIN unnest(v_credit_keys, v_credits) AS c(k, a) ON c.k = x.k) r
     WHERE t.AutoNumber = r.AutoNumber
       AND EXISTS (SELECT 1
                     FROM (VALUES (r.D, 1), (r.C, 2), (greatest(r.D - r.C, 0), 3), (greatest(r.C - r.D, 0), 4))
                          AS m(a, page)
                    WHERE m.a < p_bounds[3 * m.page - 2] OR m.a > p_bounds[3 * m.page - 1]
                       OR m.a <> p_bounds[3 * m.page]);
    GET DIAGNOSTICS v_gone = ROW_COUNT;
    RETURN v_rows - v_gone;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_ReportUnderCollationAmounts FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_ReportUnderCollationAmounts TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Acc_ReportUnderCollationAmounts IS
    'The comparative reports with the filter''s bounds on each row''s debit and credit turnover and balance. Called by the comparative report filter.';
