-- Releases the session's own sales posting run (its hold, built and staged lines: the window closes, or a
-- build replaces it) and the runs of sessions that are gone; another live session's run stays, also the
-- same user's (Acc.SP_ReleaseHolds).
CREATE OR REPLACE FUNCTION Sal.SP_ReleasePosting(p_company integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record;
BEGIN
    SELECT * INTO v_actor FROM Clr.Fun_PostingActor(p_company);
    PERFORM Acc.SP_ReleaseHolds('Sal.Tbl_TempListRecNo', v_actor.Company, v_actor.UserID);
    PERFORM Acc.SP_ReleaseHolds('Sal.Tbl_TempAccountingBuilt', v_actor.Company, v_actor.UserID);
    PERFORM Acc.SP_ReleaseHolds('Sal.Tbl_TempAccounting', v_actor.Company, v_actor.UserID);
END $$;
REVOKE ALL ON FUNCTION Sal.SP_ReleasePosting(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_ReleasePosting(integer) TO tarvanel_user;
COMMENT ON FUNCTION Sal.SP_ReleasePosting IS
    'Releases the session''s own sales posting run and those of sessions gone. Called by the sales posting build and the issue window when it closes.';
