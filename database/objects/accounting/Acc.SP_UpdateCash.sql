-- Writes a stored cash box as the cash box window holds it, in the caller's transaction: p_version is the
-- record version of 'acc.cash' the window read (Main.Fun_RecordVersion), refused when the box changed
-- since. Runs as the caller, so that the table's rights (327 to 329) and rules hold as for any writer.
CREATE OR REPLACE FUNCTION Acc.SP_UpdateCash(p_company integer, p_recno integer, p_code text, p_name text,
                                             p_name_en text, p_date_open text, p_active integer, p_version bigint)
RETURNS void LANGUAGE plpgsql SECURITY INVOKER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.SP_CheckRecordVersion('acc.cash', p_company, ARRAY[p_recno::text], p_version);
    UPDATE Tbl_Acc_DefineCash
       SET CodeCash = p_code, NameCash = p_name, NameCashEN = p_name_en, DateOpen = p_date_open, Active = p_active
     WHERE Company = p_company AND RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION Acc.SP_UpdateCash(integer, integer, text, text, text, text, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.SP_UpdateCash(integer, integer, text, text, text, text, integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Acc.SP_UpdateCash IS
    'Writes a stored cash box as its window read and changed it, refused when it changed since. Called by the cash box window.';
