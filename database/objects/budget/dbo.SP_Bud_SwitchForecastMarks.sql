-- Lets the forecast tables' booking marks be written (p_off) or holds their rules again, for the rest of
-- the caller's transaction: the booked-row rule 'Bud_ForecastIssue' and the tables' own rights, since the
-- voucher issue and its take-back ask the voucher rights instead. Only the installation's functions run it.
CREATE OR REPLACE FUNCTION dbo.SP_Bud_SwitchForecastMarks(p_off boolean)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_table text;
BEGIN
    PERFORM Main.SP_SwitchRule('Bud_ForecastIssue', p_off);
    FOREACH v_table IN ARRAY ARRAY['tbl_bud_salobjectdetail', 'tbl_bud_buyobjectdetail',
                                   'tbl_bud_recoveryinstallments', 'tbl_bud_estimaterecieveresource',
                                   'tbl_bud_estimaterecievecosts', 'tbl_bud_estimatesalestock',
                                   'tbl_bud_estimatesalaryfeedetail', 'tbl_bud_estimatecostoverheaddetail'] LOOP
        PERFORM Main.SP_SwitchRule('TableRights.dbo.' || v_table, p_off);
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Bud_SwitchForecastMarks(boolean) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Bud_SwitchForecastMarks IS
    'Lets the forecast rows'' booking marks be written, or holds their rules again. Called by dbo.SP_Bud_IssueForecastDocument and dbo.SP_Bud_DeleteDocument.';
