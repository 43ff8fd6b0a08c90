-- The writer's yes to «این عامل حذف شود؟»: the monthly item's deletion or change of kind in this
-- transaction may take the time-card template rows that map it (dbo.Trg_Fee_BehoofMaster_Rules). It only
-- says what the writer agreed to; the change still needs its own right.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_ReleaseTimeCardItem(p_company integer, p_code integer)
RETURNS void LANGUAGE sql VOLATILE SET search_path = dbo, pg_temp AS $$
    SELECT set_config('tarvanel.fee_release_timecard', p_company || ':' || p_code, true);
$$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_ReleaseTimeCardItem(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_ReleaseTimeCardItem(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_ReleaseTimeCardItem IS
    'Lets the monthly item''s deletion or change of kind in this transaction take its time-card template rows. Called by the item window after its question.';
