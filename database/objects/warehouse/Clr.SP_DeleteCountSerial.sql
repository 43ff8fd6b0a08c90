-- Deletes one counted serial of a tag and level, for the session's company under right 1293 and the tag's
-- lock, while the tag's serial count is not settled.
DROP FUNCTION IF EXISTS Clr.SP_DeleteCountSerial(integer, integer, text);
CREATE FUNCTION Clr.SP_DeleteCountSerial(p_header integer, p_level integer, p_serial text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
BEGIN
    PERFORM Clr.SP_RequireRight(1293);
    PERFORM Clr.SP_LockOpenSerialCount(v_company, p_header, 'به دلیل صدور سند امکان ویرایش وجود ندارد.');
    DELETE FROM Tbl_Clr_CountSerialObject c
     WHERE c.Company = v_company AND c.RefRecNo = p_header AND c.CountLevel = p_level AND c.SerialNumber = p_serial;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_DeleteCountSerial(integer, integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_DeleteCountSerial(integer, integer, text) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_DeleteCountSerial IS
    'Deletes a counted serial of a tag. Called by the serial count window.';
