-- The company's physical-place switch (Main.Tbl_System.UpdateReplication), set from the system manager under
-- its edit right. Users' roles only read Main.Tbl_System, so this is the one way a user turns it on or off.
CREATE OR REPLACE FUNCTION Main.SP_SetPhysicalPlaces(p_company integer, p_on boolean)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 28);
    INSERT INTO Main.Tbl_System (Company, UpdateReplication) VALUES (p_company, CASE WHEN p_on THEN 1 ELSE 0 END)
    ON CONFLICT (Company) DO UPDATE SET UpdateReplication = EXCLUDED.UpdateReplication;
END $$;
REVOKE ALL ON FUNCTION Main.SP_SetPhysicalPlaces(integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_SetPhysicalPlaces(integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION Main.SP_SetPhysicalPlaces IS
    'Turns the company''s physical places on or off; needs right 28 and the session''s own company. Called by the system manager.';
