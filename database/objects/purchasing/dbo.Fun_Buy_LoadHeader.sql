-- The header of a stored service purchase document of the session's company, when the user may see it (the
-- user's own, or another issuer's by the group rights of system 2500); its total only for a user with right
-- 1063, 0 for anyone else. No row otherwise.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_LoadHeader(p_recno integer)
RETURNS SETOF dbo.Tbl_Buy_HeadDocument LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    h dbo.Tbl_Buy_HeadDocument%ROWTYPE;
BEGIN
    SELECT * INTO h FROM Tbl_Buy_HeadDocument d WHERE d.Company = v_actor.Company AND d.RecNo = p_recno;
    IF NOT FOUND OR NOT Clr.Fun_IssuerAllowed(v_actor.Company, v_actor.UserID, h.IssuantID, 'View') THEN
        RETURN;
    END IF;
    IF NOT (v_actor.UserID = 0 OR dbo.Fun_Buy_ServicePricesShown()) THEN
        h.SumPrice := 0;
    END IF;
    RETURN NEXT h;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_LoadHeader(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_LoadHeader(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Buy_LoadHeader IS
    'The header of a service purchase document the session user may see, its total only with right 1063. Called by BuyDocumentsData::fLoad.';
