-- Writes a voucher reference into the payroll rows of documents (pg_temp.Tmp_Fee_Documents: Kind, Year,
-- Month, PayDate, BehoofCode, FiatValue) of the company's fiscal year: every row of those documents whose
-- reference is p_from gets p_to (0 to n posts them, n to 0 releases only what n holds). With p_session the
-- rows are those the build of p_user in that session staged (Tbl_Fee_TempAccountingRows), each marked by
-- its key where its reference is still p_from; without, they are read by dbo.SP_Fee_StageMarkRows from
-- p_start to p_end. Result: the rows marked. The rights of the payroll tables are the write-back's own here
-- (the poster needs the posting right, not the calculation's). Executed only by dbo.SP_Fee_SendPosting and
-- dbo.SP_Fee_TakeBackPosting.
DROP FUNCTION IF EXISTS dbo.SP_Fee_SetAdvertNo(integer, varchar, varchar, integer, integer);
DROP FUNCTION IF EXISTS dbo.SP_Fee_SetAdvertNo(integer, varchar, varchar, integer, integer, boolean);
CREATE OR REPLACE FUNCTION dbo.SP_Fee_SetAdvertNo(p_company integer, p_start varchar, p_end varchar,
                                                  p_from integer, p_to integer, p_user integer DEFAULT NULL,
                                                  p_session varchar DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_rows integer := 0;
    v_count integer;
    v_table text;
    v_years smallint[];
    v_months smallint[];
    v_nestloop text;
    v_others boolean := EXISTS (SELECT 1 FROM pg_temp.Tmp_Fee_Documents d WHERE d.Kind <> 1);
    -- The tables whose rights the write-back takes for itself: the payslips' alone when only they are marked.
    v_tables text[] := CASE WHEN v_others
        THEN ARRAY['tbl_fee_monthfee', 'tbl_fee_detailextendedpay', 'tbl_fee_buytide', 'tbl_fee_buyyears',
                   'tbl_fee_buyvacation']
        ELSE ARRAY['tbl_fee_monthfee'] END;
    -- A send of payslips alone marks them from its build's staged keys as they are (staging them again
    -- into a table of their own cost 3 ms at 5,000 payslips); the other tables' marks join indexed rows.
    -- A payslip's row is its document's year and month with order code 0 (dbo.Fun_Fee_PayrollRows), so
    -- only the persons' codes are unnested (the four arrays together: 1.2 ms against 0.3).
    v_payslips text := CASE WHEN p_session IS NOT NULL AND NOT v_others
        THEN '(SELECT u.PersonelCode, s.Year AS RowYear, s.Month AS RowMonth, 0 AS RowIndex'
             ' FROM Tbl_Fee_TempAccountingRows s CROSS JOIN LATERAL unnest(s.PersonelCodes) u(PersonelCode)'
             ' WHERE s.Company = $1 AND s.UserID = $5 AND s.SessionKey = $6 AND s.Tbl = ''F'')'
        ELSE '(SELECT * FROM pg_temp.Tmp_Fee_Rows r WHERE r.Tbl = ''F'')' END;
BEGIN
    IF p_session IS NULL OR v_others THEN
        PERFORM dbo.SP_Fee_StageMarkRows(p_company, p_start, p_end, p_from, p_user, p_session);
    END IF;
    FOREACH v_table IN ARRAY v_tables LOOP
        PERFORM Main.SP_SwitchRule('TableRights.dbo.' || v_table, true);
    END LOOP;
    -- The payslips (the rows of the payslip documents, kind 1) read by the month index and joined to their
    -- staged rows by hashing: their documents' years and months bound them (as arrays, so that the planner
    -- counts one month's share of the company's payslips; the join's own equalities keep the rows exact).
    -- Either side reckoned a few rows, a plan would look each payslip up by key (5,000 payslips: 11 ms of
    -- the mark against 5 hashed), and a new company's payslips reckoned one row would walk the staged rows
    -- a payslip; hashed, neither. The switch reaches no trigger's lookup: the payslips' rule fires on
    -- other columns than the voucher number, and the rights' statement trigger finds its rows by key.
    SELECT array_agg(DISTINCT d.Year), array_agg(DISTINCT d.Month) INTO v_years, v_months
      FROM pg_temp.Tmp_Fee_Documents d WHERE d.Kind = 1;
    v_nestloop := current_setting('enable_nestloop');
    PERFORM set_config('enable_nestloop', 'off', true);
    EXECUTE format('UPDATE Tbl_Fee_MonthFee f SET AdvertNo = $2 FROM %s w'
                   ' WHERE f.Company = $1 AND f.Year = ANY ($4) AND f.Month = ANY ($7)'
                   ' AND f.PersonelCode = w.PersonelCode AND f.Year = w.RowYear AND f.Month = w.RowMonth'
                   ' AND f.OrderCode = w.RowIndex AND coalesce(f.AdvertNo, 0) = $3', v_payslips)
      USING p_company, p_to, p_from, v_years, p_user, p_session, v_months;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    PERFORM set_config('enable_nestloop', v_nestloop, true);
    v_rows := v_rows + v_count;
    -- The other tables' rows come only with the other kinds of document (dbo.SP_Fee_StageMarkRows indexes
    -- the staged rows for them then): a month's payslips alone spare four scans (2 ms at 5,000 payslips).
    IF v_others THEN
        UPDATE Tbl_Fee_DetailExtendedPay e SET AdvertNo = p_to FROM pg_temp.Tmp_Fee_Rows w
         WHERE w.Tbl = 'E' AND e.Company = p_company AND e.OrderCode = w.RowIndex AND e.PersonelCode = w.PersonelCode
           AND e.AdvertNo = p_from;
        GET DIAGNOSTICS v_count = ROW_COUNT;
        v_rows := v_rows + v_count;
        UPDATE Tbl_Fee_BuyTide t SET AdvertNo = p_to FROM pg_temp.Tmp_Fee_Rows w
         WHERE w.Tbl = 'T' AND t.Company = p_company AND t.PersonelCode = w.PersonelCode AND t.Year = w.RowYear
           AND t.Month = w.RowMonth AND t.CalculateType = w.RowIndex AND coalesce(t.AdvertNo, 0) = p_from;
        GET DIAGNOSTICS v_count = ROW_COUNT;
        v_rows := v_rows + v_count;
        UPDATE Tbl_Fee_BuyYears y SET AdvertNo = p_to FROM pg_temp.Tmp_Fee_Rows w
         WHERE w.Tbl = 'Y' AND y.Company = p_company AND y.PersonelCode = w.PersonelCode AND y.Year = w.RowYear
           AND y.Month = w.RowMonth AND y.IndexKind = w.RowIndex AND coalesce(y.AdvertNo, 0) = p_from;
        GET DIAGNOSTICS v_count = ROW_COUNT;
        v_rows := v_rows + v_count;
        UPDATE Tbl_Fee_BuyVacation v SET AdvertNo = p_to FROM pg_temp.Tmp_Fee_Rows w
         WHERE w.Tbl = 'V' AND v.Company = p_company AND v.PersonelCode = w.PersonelCode AND v.Year = w.RowYear
           AND v.Month = w.RowMonth AND v.IndexKind = w.RowIndex AND coalesce(v.AdvertNo, 0) = p_from;
        GET DIAGNOSTICS v_count = ROW_COUNT;
        v_rows := v_rows + v_count;
    END IF;
    FOREACH v_table IN ARRAY v_tables LOOP
        PERFORM Main.SP_SwitchRule('TableRights.dbo.' || v_table, false);
    END LOOP;
    RETURN v_rows;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_SetAdvertNo(integer, varchar, varchar, integer, integer, integer, varchar)
    FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Fee_SetAdvertNo IS
    'Writes or clears a voucher reference in the payroll rows of documents. Called by dbo.SP_Fee_SendPosting and dbo.SP_Fee_TakeBackPosting.';
