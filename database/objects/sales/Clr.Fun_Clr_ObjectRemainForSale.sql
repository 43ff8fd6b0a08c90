-- What of an item the older shop may still sell from a warehouse, in the item's main unit: the kept stock on
-- hand there (Clr.Tbl_Stock, every place) less what open sale documents hold in reserve there
-- (Sal.Tbl_ReservedStock). Stock is kept over the years, so the fiscal year's start only names the year the
-- caller sells in. A user's role reads only a warehouse it holds a right for (Clr.Fun_ReadableCellars) and
-- only in its own company: any other reads as nothing to sell. The installation role names the company.
CREATE OR REPLACE FUNCTION Clr.Fun_Clr_ObjectRemainForSale(p_company integer, p_cellar integer, p_object integer,
                                                          p_fiscal_year varchar)
RETURNS double precision LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := CASE WHEN Main.Fun_IsInstallationRole() THEN p_company ELSE Main.Fun_SessionCompany() END;
BEGIN
    IF v_company IS NULL OR NOT (Main.Fun_IsInstallationRole() OR p_cellar = ANY (Clr.Fun_ReadableCellars())) THEN
        RETURN 0;
    END IF;
    RETURN (coalesce((SELECT sum(s.Qty) FROM Clr.Tbl_Stock s
                       WHERE s.Company = v_company AND s.RNCellar = p_cellar AND s.RNObject = p_object), 0)
            - coalesce((SELECT sum(r.Qty) FROM Sal.Tbl_ReservedStock r
                         WHERE r.Company = v_company AND r.RNCellar = p_cellar AND r.RNObject = p_object), 0)
           )::double precision;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_Clr_ObjectRemainForSale(integer, integer, integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_Clr_ObjectRemainForSale(integer, integer, integer, varchar) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_Clr_ObjectRemainForSale IS
    'The quantity of an item the older shop may still sell from a warehouse (stock less reservations), for the warehouses the user may read. Called by the older shop sale window and Sal.SpSal_RemainObjectForSal.';
