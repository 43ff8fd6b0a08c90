-- Releases the session's own payroll posting hold (the voucher window or list closes), and the holds of
-- sessions that are gone; another live session's hold stays (Acc.SP_ReleaseHolds).
CREATE OR REPLACE FUNCTION dbo.SP_Fee_ReleasePosting(p_company integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_PostingActor(p_company);
BEGIN
    -- Closing the window needs no right: the holds it frees are the session's own and the dead sessions'.
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_tempaccountingsimultaneous', true);
    PERFORM Acc.SP_ReleaseHolds('Tbl_Fee_TempAccountingSimultaneous', v_actor.Company, v_actor.UserID);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_tempaccountingsimultaneous', false);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_ReleasePosting(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_ReleasePosting(integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Fee_ReleasePosting IS
    'Releases the session''s own payroll posting hold and those of sessions gone. Called by the payroll voucher window when it closes.';
