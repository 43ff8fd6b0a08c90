-- The ledger's writers run with the installation's rights: each asks this first. A user's own role acts
-- only on its own company, and only with the right of the action (null: any user of the company); the
-- installation's role passes. Refusals are raised in Persian, for the windows to show.
CREATE OR REPLACE FUNCTION Acc.Fun_RequireLedgerRight(p_company integer, p_right integer)
RETURNS void LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN;
    END IF;
    IF p_company IS NULL OR p_company IS DISTINCT FROM Main.Fun_SessionCompany()
       OR Main.Fun_SessionUserID(p_company) IS NULL THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_right IS NOT NULL AND NOT Main.Fun_HasRight(p_right) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege',
            DETAIL = format('right %s', p_right);
    END IF;
END $$;
REVOKE ALL ON FUNCTION Acc.Fun_RequireLedgerRight(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Acc.Fun_RequireLedgerRight IS
    'Raises unless the session user may act on the company with the right. Called by the ledger''s writing functions.';
