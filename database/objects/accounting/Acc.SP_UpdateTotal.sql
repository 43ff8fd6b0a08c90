-- Writes a stored general account (Kol) as the general account window holds it, in the caller's
-- transaction: p_version is the record version of 'acc.total' the window read (Main.Fun_RecordVersion),
-- refused when the account changed since. Runs as the caller, so that the table's rights and rules hold as
-- for any writer.
CREATE OR REPLACE FUNCTION Acc.SP_UpdateTotal(p_company integer, p_recno integer, p_code text, p_name text,
                                              p_name_en text, p_essence integer, p_active integer, p_is_cash integer,
                                              p_ref_group integer, p_version bigint)
RETURNS void LANGUAGE plpgsql SECURITY INVOKER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.SP_CheckRecordVersion('acc.total', p_company, ARRAY[p_recno::text], p_version);
    UPDATE Tbl_Acc_DefineTotal
       SET CodeTotal = p_code, NameTotal = p_name, NameTotalEN = p_name_en, EssenceAccount = p_essence,
           Active = p_active, IsCash = p_is_cash, RefGroup = p_ref_group
     WHERE Company = p_company AND RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION Acc.SP_UpdateTotal(integer, integer, text, text, text, integer, integer, integer, integer,
                                          bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.SP_UpdateTotal(integer, integer, text, text, text, integer, integer, integer, integer,
                                             bigint) TO tarvanel_user;

COMMENT ON FUNCTION Acc.SP_UpdateTotal IS
    'Writes a stored general account as its window read and changed it, refused when it changed since. Called by the general account window.';
