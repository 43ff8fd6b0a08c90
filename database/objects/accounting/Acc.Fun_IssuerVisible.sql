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

COMMENT ON FUNCTION Acc.Fun_IssuerVisible(integer, integer, integer) IS
    'Whether a user may see the vouchers of an issuer. Called by the ledger''s reports and by the four-argument form.';

-- The same for one voucher of a branch (p_rnarm, 0 or null: none): a voucher no user issued (issuer 0 or
-- none: posted by the group's member voucher transfer or by another system) has no issuer to hide it by,
-- and is seen by whoever may see its branch (a company without branches: anyone).
CREATE OR REPLACE FUNCTION Acc.Fun_IssuerVisible(p_company integer, p_userid integer, p_issuer integer,
                                                 p_rnarm integer)
RETURNS boolean LANGUAGE sql STABLE PARALLEL SAFE SET search_path = dbo, Main, pg_temp AS $$
    SELECT Acc.Fun_IssuerVisible(p_company, p_userid, p_issuer)
        OR (coalesce(p_issuer, 0) = 0 AND p_userid IS NOT NULL
            AND (coalesce(p_rnarm, 0) = 0
                 OR NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineArm a WHERE a.Company = p_company)
                 OR EXISTS (SELECT 1 FROM Tbl_Main_ArmUsers u
                             WHERE u.Company = p_company AND u.UserID = p_userid AND u.RNArm = p_rnarm
                               AND u.AccessView = 1)))
$$;
GRANT EXECUTE ON FUNCTION Acc.Fun_IssuerVisible(integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Acc.Fun_IssuerVisible(integer, integer, integer, integer) IS
    'Whether a user may see a voucher by its issuer and branch (a voucher no user issued: by its branch). Called by Acc.SP_CheckDocuments, Acc.SP_DefiniteDocuments and the review windows.';
