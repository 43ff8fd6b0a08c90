-- The checks before a person's request is written: the session's company, the right of the action, the
-- person locked (a work record saved meanwhile waits), and for a new request a person still at work.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_LockRequester(p_company integer, p_person varchar, p_right integer,
                                                    p_new boolean)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_end text;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, p_right);
    PERFORM dbo.Fun_Fee_LockPersonel(p_company, p_person);
    SELECT coalesce(WorkEnd, '') INTO v_end FROM Tbl_Fee_DefinePersonel
     WHERE Company = p_company AND PersonelCode = p_person AND coalesce(ActivePersonel, 0) <> 0;
    IF p_new AND FOUND THEN
        RAISE EXCEPTION '%', 'پرسنل مورد نظر در تاریخ ' || v_end || ' ترک کار کرده است.' USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_LockRequester(integer, varchar, integer, boolean) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Fee_LockRequester IS
    'The company, right, lock and working checks of a request''s save or delete. Called by the loan and insurance request functions.';
