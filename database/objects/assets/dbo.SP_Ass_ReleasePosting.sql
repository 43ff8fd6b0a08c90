-- Releases the session's own asset posting hold (the voucher window closes), and the holds of sessions
-- that are gone; another live session's hold stays (Acc.SP_ReleaseHolds).
CREATE OR REPLACE FUNCTION dbo.SP_Ass_ReleasePosting(p_company integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_PostingActor(p_company);
BEGIN
    PERFORM Acc.SP_ReleaseHolds('Tbl_Ass_TempAdverts', v_actor.Company, v_actor.UserID);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_ReleasePosting(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_ReleasePosting(integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Ass_ReleasePosting IS
    'Releases the session''s own asset posting hold and those of sessions gone. Called by the asset voucher window when it closes.';
