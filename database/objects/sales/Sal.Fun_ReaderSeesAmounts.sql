-- Whether whoever reads now may see sale amounts: the installation's role and the functions it owns (which
-- act for a user after their own checks) always, a user's role with the amounts right. Not a definer
-- itself, so that inside an owner-run view it still sees who reads.
CREATE OR REPLACE FUNCTION Sal.Fun_ReaderSeesAmounts()
RETURNS boolean LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN Sal.Fun_ReaderIsOwner() OR Sal.Fun_ShowsSaleAmounts();
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_ReaderSeesAmounts() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_ReaderSeesAmounts() TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_ReaderSeesAmounts IS
    'Whether the current reader (the installation role or its functions, or a user with right 3341) sees sale amounts. Called by Sal.View_AllDocument.';
