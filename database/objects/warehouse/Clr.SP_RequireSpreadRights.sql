-- The rights a spread over a warehouse document's actual prices asks (freight, discount or purchase order
-- costs): the kind's pricing right, and for a purchase receipt (and a purchase invoice's new spread) the
-- spread's own pair, both of it: 1249 and 1254 to spread, 1250 and 1255 to take a receipt's spread back.
CREATE OR REPLACE FUNCTION Clr.SP_RequireSpreadRights(p_kind integer, p_take boolean)
RETURNS void LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Clr.SP_RequireRight((SELECT r.PricingRight FROM Clr.Tbl_DocumentKindRights r
                                  WHERE r.IndexDocument = p_kind));
    IF NOT p_take AND p_kind IN (1002, 1167) THEN
        PERFORM Clr.SP_RequireRight(1249);
        PERFORM Clr.SP_RequireRight(1254);
    ELSIF p_take AND p_kind = 1002 THEN
        PERFORM Clr.SP_RequireRight(1250);
        PERFORM Clr.SP_RequireRight(1255);
    END IF;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_RequireSpreadRights(integer, boolean) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_RequireSpreadRights IS
    'Raises insufficient_privilege unless the session user may spread over (or take back a spread of) a document of the kind. Called by the spread functions.';
