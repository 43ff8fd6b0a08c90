-- Lets the work record's own writes pass the table rights of what it keeps beside the record (the record,
-- its dates, the month's instalment marks and the person's running totals) for the rest of the caller's
-- transaction (p_off), or holds them again: the save and delete check the work record's rights
-- themselves. Called by dbo.SP_Fee_SaveMonthInfo and dbo.SP_Fee_DeleteMonthInfo only.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_SwitchMonthInfoRules(p_off boolean)
RETURNS void LANGUAGE sql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT Main.SP_SwitchRule('TableRights.dbo.' || t, p_off)
      FROM unnest(ARRAY['tbl_fee_monthinfo', 'tbl_fee_personelactlist', 'tbl_fee_debit', 'tbl_fee_paymentcomins',
                        'tbl_fee_definepersonel']) AS t
$$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_SwitchMonthInfoRules(boolean) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Fee_SwitchMonthInfoRules IS
    'Switches the table rights of the work record''s own writes. Called by dbo.SP_Fee_SaveMonthInfo and dbo.SP_Fee_DeleteMonthInfo.';
