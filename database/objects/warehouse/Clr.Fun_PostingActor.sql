-- Who a warehouse posting function acts for (Clr.Fun_Actor), refusing a company other than the session's.
CREATE OR REPLACE FUNCTION Clr.Fun_PostingActor(p_company integer, OUT Company integer, OUT UserID integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    SELECT a.Company, a.UserID INTO Company, UserID FROM Clr.Fun_Actor(p_company) a;
    IF Company IS DISTINCT FROM p_company THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_PostingActor(integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_PostingActor IS
    'The company and user a warehouse posting function acts for; another company than the session''s is refused. Called by the posting and account-map functions.';
