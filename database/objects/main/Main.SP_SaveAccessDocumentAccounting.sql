-- Replaces the rows of one subsidiary account (what its reviews hide from each user) by the given users'
-- flags, in one step; users without a set flag keep no row. Guarded by the rights editor's right 11.
-- p_version is the record version of 'main.moeinaccess' the window read with the rows, refused when they
-- changed since.
DROP FUNCTION IF EXISTS Main.SP_SaveAccessDocumentAccounting(integer, integer, integer[], integer[], integer[],
                                                             integer[]);
CREATE OR REPLACE FUNCTION Main.SP_SaveAccessDocumentAccounting(p_company integer, p_moein integer,
                                                                p_user integer[], p_view integer[],
                                                                p_project integer[], p_cost integer[],
                                                                p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 11);
    PERFORM Main.SP_CheckRecordVersion('main.moeinaccess', p_company, ARRAY[p_moein::text], p_version);
    DELETE FROM Tbl_Main_AccessDocumentAccounting WHERE Company = p_company AND System = p_moein;
    INSERT INTO Tbl_Main_AccessDocumentAccounting (UserID, Company, System, AccessView, ViewProject, ViewCostCenter)
    SELECT r.u, p_company, p_moein, r.v, r.p, r.c
      FROM unnest(p_user, p_view, p_project, p_cost) AS r(u, v, p, c)
     WHERE (r.v = 1 OR r.p = 1 OR r.c = 1)
       AND EXISTS (SELECT 1 FROM Tbl_Main_DefineUser x WHERE x.Company = p_company AND x.UserID = r.u);
END $$;
REVOKE ALL ON FUNCTION Main.SP_SaveAccessDocumentAccounting(integer, integer, integer[], integer[], integer[], integer[], bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_SaveAccessDocumentAccounting(integer, integer, integer[], integer[], integer[], integer[],
                                                                bigint) TO tarvanel_user;

COMMENT ON FUNCTION Main.SP_SaveAccessDocumentAccounting IS
    'Replaces what a subsidiary account hides from each user (right 11). Called by the subsidiary account access window.';
