-- Releases the session user's service purchase posting hold (the voucher window closes).
DROP FUNCTION IF EXISTS dbo.SP_Buy_ReleasePosting();
CREATE OR REPLACE FUNCTION dbo.SP_Buy_ReleasePosting(p_company integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_PostingActor(p_company);
BEGIN
    DELETE FROM Tbl_Buy_TempAccountingPrice l WHERE l.Company = v_actor.Company AND l.UserID = v_actor.UserID;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_ReleasePosting(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_ReleasePosting(integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Buy_ReleasePosting IS
    'Releases the session user''s service purchase posting hold. Called by the service purchase voucher window when it closes.';
