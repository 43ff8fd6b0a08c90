-- Releases the session's own warehouse posting run, its hold and its list of what it posts (the window
-- closes, a build replaces it or the send is done), and those of sessions that are gone; another live
-- session's run stays, also the same user's (Acc.SP_ReleaseHolds).
CREATE OR REPLACE FUNCTION Clr.SP_ReleasePosting(p_company integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record;
BEGIN
    SELECT * INTO v_actor FROM Clr.Fun_PostingActor(p_company);
    PERFORM Acc.SP_ReleaseHolds('Clr.Tbl_TempAccountingCardex', v_actor.Company, v_actor.UserID);
    PERFORM Acc.SP_ReleaseHolds('Clr.Tbl_TempListRecNo', v_actor.Company, v_actor.UserID);
END $$;
REVOKE ALL ON FUNCTION Clr.SP_ReleasePosting(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_ReleasePosting(integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.SP_ReleasePosting IS
    'Releases the session''s own warehouse posting run and those of sessions gone. Called by the posting window when it closes, and by the build and the send.';
