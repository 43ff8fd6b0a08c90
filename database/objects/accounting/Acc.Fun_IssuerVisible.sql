-- Whether a user may see the vouchers of an issuer: the user's own and those of the users the accounting
-- system's group rights let the user view. A null user (the installation's role) sees all.
CREATE OR REPLACE FUNCTION Acc.Fun_IssuerVisible(p_company integer, p_userid integer, p_issuer integer)
RETURNS boolean LANGUAGE sql STABLE PARALLEL SAFE SET search_path = dbo, Main, pg_temp AS $$
    SELECT p_userid IS NULL OR p_issuer = p_userid
        OR EXISTS (SELECT 1 FROM Tbl_Main_GroupUser g
                    WHERE g.Company = p_company AND g.UserID = p_userid AND g.UserView = p_issuer
                      AND g.AccessView = 1 AND g.System = 1000)
$$;
GRANT EXECUTE ON FUNCTION Acc.Fun_IssuerVisible(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Acc.Fun_IssuerVisible IS
    'Whether a user may see the vouchers of an issuer. Called by Acc.SP_CheckDocuments and Acc.SP_DefiniteDocuments.';
