-- The ledger's writers run with the installation's rights: each asks this first. A user's own role acts
-- only on its own company, as the user the writer names (p_userid, when it names one: the voucher save names
-- the user whose staged lines it saves), and only with the right of the action (null: any user of the
-- company); the installation's role passes. Refusals are raised in Persian, for the windows to show.
DROP FUNCTION IF EXISTS Acc.Fun_RequireLedgerRight(integer, integer);
CREATE OR REPLACE FUNCTION Acc.Fun_RequireLedgerRight(p_company integer, p_right integer,
                                                      p_userid integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_userid integer;
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN;
    END IF;
    v_userid := Main.Fun_SessionUserID(p_company);
    IF p_company IS NULL OR p_company IS DISTINCT FROM Main.Fun_SessionCompany() OR v_userid IS NULL
       OR v_userid IS DISTINCT FROM coalesce(p_userid, v_userid) THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_right IS NOT NULL AND NOT Main.Fun_HasRight(p_right) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege',
            DETAIL = format('right %s', p_right);
    END IF;
END $$;
REVOKE ALL ON FUNCTION Acc.Fun_RequireLedgerRight(integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Acc.Fun_RequireLedgerRight IS
    'Raises unless the session user (the one named, if any) may act on the company with the right. Called by the ledger''s writing functions.';
