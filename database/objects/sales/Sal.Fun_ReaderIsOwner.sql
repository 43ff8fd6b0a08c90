-- Whether the statement runs with the installation role's rights (its session, or a function it owns that
-- a user called): such a reader is held by no row policy, so an owner-run view that stands in for the
-- tables' policies lets it see every company's rows, as the tables do.
CREATE OR REPLACE FUNCTION Sal.Fun_ReaderIsOwner()
RETURNS boolean LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN coalesce((SELECT pg_has_role(current_user, d.datdba, 'MEMBER')
                       FROM pg_catalog.pg_database d WHERE d.datname = current_database()), false);
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_ReaderIsOwner() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_ReaderIsOwner() TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_ReaderIsOwner IS
    'Whether the current reader has the installation role''s rights. Called by Sal.View_AllDocument and Sal.Fun_ReaderSeesAmounts.';
