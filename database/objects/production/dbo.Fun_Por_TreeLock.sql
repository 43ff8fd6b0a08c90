-- The company's product trees are changed by one writer at a time: a change of one breakdown reaches every
-- tree that uses it, so two at once could each copy what the other is changing. Taken for the transaction.
-- A user's role may lock only its own company's trees.
CREATE OR REPLACE FUNCTION dbo.Fun_Por_TreeLock(p_company integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM pg_advisory_xact_lock(hashtext('Por.ProductTree'), dbo.Fun_Por_Company(p_company));
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Por_TreeLock(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Por_TreeLock(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Por_TreeLock IS
    'Serialises the changes of a company''s product trees. Called by the tree functions.';
