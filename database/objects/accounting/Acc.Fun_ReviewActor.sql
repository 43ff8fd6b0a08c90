-- Who checks or finalises vouchers: a user's own role acts for itself in its own company, with the right
-- of the action (a company or user named must be its own); the installation's role names the company and
-- user it acts for. Refusals are raised.
CREATE OR REPLACE FUNCTION Acc.Fun_ReviewActor(p_right integer, p_company integer, p_userid integer,
                                               OUT Company integer, OUT UserID integer)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        Company := p_company;
        UserID := p_userid;
    ELSE
        Company := Main.Fun_SessionCompany();
        UserID := Main.Fun_SessionUserID(Company);
        IF p_company <> Company OR p_userid <> UserID THEN
            RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
        END IF;
        IF NOT Main.Fun_HasRight(p_right) THEN
            RAISE EXCEPTION 'کاربر اجازه این عملیات را ندارد.' USING ERRCODE = 'insufficient_privilege';
        END IF;
    END IF;
    IF Company IS NULL THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Acc.Fun_ReviewActor(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.Fun_ReviewActor(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Acc.Fun_ReviewActor IS
    'The company and user a checking or finalising call acts for, with the right of its action. Called by Acc.SP_CheckDocuments and Acc.SP_DefiniteDocuments.';
