-- The writer's yes to «این عامل حذف شود؟»: the monthly item's deletion or change of kind in this
-- transaction may take the time-card template rows that map it (dbo.Trg_Fee_BehoofMaster_Rules). It only
-- says what the writer agreed to; the change still needs its own right. The yes is kept as a rule switch of
-- this transaction (Main.SP_SwitchRule), which only the installation's functions write: a setting the
-- writer could set by hand is no yes.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_ReleaseTimeCardItem(p_company integer, p_code integer)
RETURNS void LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.SP_SwitchRule(format('Fee.ReleaseTimeCard.%s.%s', p_company, p_code), true);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_ReleaseTimeCardItem(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_ReleaseTimeCardItem(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_ReleaseTimeCardItem IS
    'Lets the monthly item''s deletion or change of kind in this transaction take its time-card template rows. Called by the item window after its question.';
