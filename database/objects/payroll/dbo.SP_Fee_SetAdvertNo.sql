-- Writes a voucher reference into the payroll rows of documents (pg_temp.Tmp_Fee_Documents: Kind, Year,
-- Month, PayDate, BehoofCode, FiatValue) of the company's fiscal year: every row of those documents whose
-- reference is p_from gets p_to (0 to n posts them, n to 0 releases only what n holds). The rows are read by
-- dbo.SP_Fee_StageMarkRows, here or, with p_staged, by the caller in the same transaction. The rights of the
-- payroll tables are the write-back's own here (the poster needs the posting right, not the calculation's).
-- Executed only by dbo.SP_Fee_SendPosting and dbo.SP_Fee_TakeBackPosting.
DROP FUNCTION IF EXISTS dbo.SP_Fee_SetAdvertNo(integer, varchar, varchar, integer, integer);
DROP FUNCTION IF EXISTS dbo.SP_Fee_SetAdvertNo(integer, varchar, varchar, integer, integer, boolean);
CREATE FUNCTION dbo.SP_Fee_SetAdvertNo(p_company integer, p_start varchar, p_end varchar,
                                       p_from integer, p_to integer, p_staged boolean DEFAULT false)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_rows integer := 0;
    v_count integer;
    v_table text;
BEGIN
    IF NOT p_staged THEN
        PERFORM dbo.SP_Fee_StageMarkRows(p_company, p_start, p_end, p_from);
    END IF;
    FOREACH v_table IN ARRAY ARRAY['tbl_fee_monthfee', 'tbl_fee_detailextendedpay', 'tbl_fee_buytide',
                                   'tbl_fee_buyyears', 'tbl_fee_buyvacation'] LOOP
        PERFORM Main.SP_SwitchRule('TableRights.dbo.' || v_table, true);
    END LOOP;
    UPDATE Tbl_Fee_MonthFee f SET AdvertNo = p_to FROM pg_temp.Tmp_Fee_Rows w
     WHERE w.Tbl = 'F' AND f.Company = p_company AND f.PersonelCode = w.PersonelCode AND f.Year = w.RowYear
       AND f.Month = w.RowMonth AND f.OrderCode = w.RowIndex AND coalesce(f.AdvertNo, 0) = p_from;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    v_rows := v_rows + v_count;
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
    FOREACH v_table IN ARRAY ARRAY['tbl_fee_monthfee', 'tbl_fee_detailextendedpay', 'tbl_fee_buytide',
                                   'tbl_fee_buyyears', 'tbl_fee_buyvacation'] LOOP
        PERFORM Main.SP_SwitchRule('TableRights.dbo.' || v_table, false);
    END LOOP;
    RETURN v_rows;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_SetAdvertNo(integer, varchar, varchar, integer, integer, boolean) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Fee_SetAdvertNo IS
    'Writes or clears a voucher reference in the payroll rows of documents. Called by dbo.SP_Fee_SendPosting and dbo.SP_Fee_TakeBackPosting.';
