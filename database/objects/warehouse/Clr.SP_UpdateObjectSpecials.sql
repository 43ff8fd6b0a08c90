-- Gives a stored item the name, description and specials code its specials step built from the name the
-- item window read, in the caller's transaction: p_version is the record version of 'clr.object' read
-- with that name (Main.Fun_RecordVersion), refused when the item changed since. Runs as the caller, so
-- that the table's rights and rules hold as for any writer.
CREATE OR REPLACE FUNCTION Clr.SP_UpdateObjectSpecials(p_company integer, p_recno integer, p_name text,
                                                       p_description text, p_code text, p_version bigint)
RETURNS void LANGUAGE plpgsql SECURITY INVOKER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.SP_CheckRecordVersion('clr.object', p_company, ARRAY[p_recno::text], p_version);
    UPDATE Tbl_Clr_DefineObject SET NameObject = p_name, DesObject = p_description, CodeSpecialObject = p_code
     WHERE Company = p_company AND RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_UpdateObjectSpecials(integer, integer, text, text, text, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_UpdateObjectSpecials(integer, integer, text, text, text, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_UpdateObjectSpecials IS
    'Writes a stored item''s name and specials as its specials step built them, refused when it changed since. Called by the item window.';
