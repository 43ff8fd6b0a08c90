-- Writes a stored bank as the bank window holds it, in the caller's transaction: p_version is the record
-- version of 'acc.bank' the window read (Main.Fun_RecordVersion), refused when the bank changed since. Runs
-- as the caller, so that the table's rights (432 to 434) and rules hold as for any writer.
CREATE OR REPLACE FUNCTION Acc.SP_UpdateBank(p_company integer, p_recno integer, p_name text, p_latin_name text,
                                             p_ref_formal integer, p_version bigint)
RETURNS void LANGUAGE plpgsql SECURITY INVOKER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.SP_CheckRecordVersion('acc.bank', p_company, ARRAY[p_recno::text], p_version);
    UPDATE Tbl_Acc_DefineBank SET NameBank = p_name, NameLatinBank = p_latin_name, RefFormal = p_ref_formal
     WHERE Company = p_company AND RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION Acc.SP_UpdateBank(integer, integer, text, text, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.SP_UpdateBank(integer, integer, text, text, integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Acc.SP_UpdateBank IS
    'Writes a stored bank as its window read and changed it, refused when it changed since. Called by the bank window.';
