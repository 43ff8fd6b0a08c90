-- Whether the session's user may see the prices of a stored document of the session's company: the kind's
-- pricing right and, but for purchase invoices (1169), the price view of the document's warehouse. The
-- installation's role sees them.
CREATE OR REPLACE FUNCTION Clr.Fun_ShowsPrices(p_recno integer)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    h record;
BEGIN
    SELECT d.IndexDocument, d.RNCellar INTO h FROM Tbl_Clr_HeadDocument d
     WHERE d.Company = v_actor.Company AND d.RecNo = p_recno;
    RETURN FOUND AND (v_actor.UserID = 0 OR (
        coalesce(Main.Fun_HasRight((SELECT r.PricingRight FROM Clr.Tbl_DocumentKindRights r
                                     WHERE r.IndexDocument = h.IndexDocument)), false)
        AND (h.IndexDocument = 1169 OR h.RNCellar IN (SELECT c.RecNo FROM Clr.Fun_UserCellars('Show_Pricing') c))));
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_ShowsPrices(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_ShowsPrices(integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_ShowsPrices IS
    'Whether the session user may see a warehouse document''s prices. Called by Clr.SP_PriceStagingRows and Clr.Fun_DocumentPriceTotals.';
