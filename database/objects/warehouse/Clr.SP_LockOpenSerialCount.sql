-- Locks a tag header of the company for the caller's transaction and refuses, with p_refusal, once its
-- serial count is settled.
CREATE OR REPLACE FUNCTION Clr.SP_LockOpenSerialCount(p_company integer, p_header integer, p_refusal text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Clr.Fun_LockedTag(p_company, p_header);
    IF (SELECT coalesce(t.Status1, 0) FROM Tbl_Clr_HeadSupplyTag t
         WHERE t.Company = p_company AND t.RecNo = p_header) <> 0 THEN
        RAISE EXCEPTION '%', p_refusal USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_LockOpenSerialCount(integer, integer, text) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_LockOpenSerialCount IS
    'Locks a tag and refuses a settled serial count. Called by the serial count functions.';
