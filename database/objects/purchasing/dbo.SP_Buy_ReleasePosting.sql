-- Releases the session's own service purchase posting run, its hold and its documents (the voucher window
-- closes, a build replaces it or the send is done), and those of sessions that are gone; another live
-- session's run stays, also the same user's (Acc.SP_ReleaseHolds).
DROP FUNCTION IF EXISTS dbo.SP_Buy_ReleasePosting();
CREATE OR REPLACE FUNCTION dbo.SP_Buy_ReleasePosting(p_company integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_PostingActor(p_company);
BEGIN
    PERFORM Acc.SP_ReleaseHolds('Tbl_Buy_TempAccountingPrice', v_actor.Company, v_actor.UserID);
    PERFORM Acc.SP_ReleaseHolds('Tbl_Buy_TempAccountingDocument', v_actor.Company, v_actor.UserID);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_ReleasePosting(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_ReleasePosting(integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Buy_ReleasePosting IS
    'Releases the session''s own service purchase posting run and those of sessions gone. Called by the service purchase voucher window when it closes, and by the build and the send.';
