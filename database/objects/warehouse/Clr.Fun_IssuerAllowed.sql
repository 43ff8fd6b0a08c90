-- Whether the session's user may act on a warehouse document of an issuer: its own documents always, another
-- user's only as the warehouse system's group rights (Tbl_Main_GroupUser, system 2500) let it see ('View'),
-- edit ('Edit') or delete ('Delete') that user's documents. User 0 (the installation's role) may act on all.
CREATE OR REPLACE FUNCTION Clr.Fun_IssuerAllowed(p_company integer, p_userid integer, p_issuer integer,
                                                 p_action text)
RETURNS boolean LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT p_userid = 0 OR p_issuer IS NOT DISTINCT FROM p_userid
        OR EXISTS (SELECT 1 FROM Tbl_Main_GroupUser g
                    WHERE g.Company = p_company AND g.UserID = p_userid AND g.UserView = p_issuer
                      AND g.System = 2500
                      AND CASE p_action WHEN 'View' THEN g.AccessView WHEN 'Edit' THEN g.AccessEdit
                                        WHEN 'Delete' THEN g.AccessDelete END = 1)
$$;
REVOKE ALL ON FUNCTION Clr.Fun_IssuerAllowed(integer, integer, integer, text) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_IssuerAllowed IS
    'Whether a user may view, edit or delete the warehouse documents of an issuer. Called by Clr.SP_LockDocument, dbo.SP_Clr_SaveDocument, Clr.SP_DeleteDocument and Clr.SP_SetDocumentFullDes.';
