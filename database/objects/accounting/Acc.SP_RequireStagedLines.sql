-- Refuses a send while one of the user's staged lines (the module's staging table p_table; the session's
-- own where the table keeps sessions apart, Acc.Fun_StagedRows) carries an error ('*'), naming the first
-- in the voucher's order. Executed only by the owner's functions (the modules' sends), which name their
-- own table.
CREATE OR REPLACE FUNCTION Acc.SP_RequireStagedLines(p_table regclass, p_company integer, p_user integer)
RETURNS void LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_error text;
    v_found boolean;
BEGIN
    EXECUTE format('SELECT true, t.DesError FROM %s AND t.Error = ''*'' ORDER BY t.AutoNumber LIMIT 1',
                   Acc.Fun_StagedRows(p_table))
      INTO v_found, v_error USING p_company, p_user;
    IF v_found THEN
        RAISE EXCEPTION '%', 'امکان صدور سند به دلیل خطا وجود ندارد.' || coalesce(' ' || v_error, '')
            USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Acc.SP_RequireStagedLines(regclass, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Acc.SP_RequireStagedLines IS
    'Refuses a send while a staged line carries an error. Called by Clr.SP_SendPosting, Sal.SP_SendPosting and dbo.SP_Buy_SendPosting.';
