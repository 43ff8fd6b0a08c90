-- Whether the rates of one kind (1 standard, 2 actual) of an item in a standard period are locked against
-- change: the priced stock card holds rows of the item inside the period, of that price kind, from product
-- receipts (1004, 1005) or issues. Only the rate functions call it, as its owner: it reads any company.
CREATE OR REPLACE FUNCTION Clr.Fun_StandardRateLocked(p_company integer, p_period integer, p_object integer,
                                                      p_kind integer)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM Tbl_Clr_StandardPeriod p
                     JOIN Tbl_Clr_CardexObject c ON c.Company = p.Company AND c.RNObject = p_object
                      AND c.DocumentDate BETWEEN p.StartDate AND p.EndDate AND c.IndexKind = p_kind
                      AND (c.IndexDocument IN (1004, 1005) OR c.IndexDocument >= 1081)
                    WHERE p.Company = p_company AND p.RecNo = p_period)
$$;
REVOKE ALL ON FUNCTION Clr.Fun_StandardRateLocked(integer, integer, integer, integer) FROM PUBLIC;
REVOKE ALL ON FUNCTION Clr.Fun_StandardRateLocked(integer, integer, integer, integer) FROM tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_StandardRateLocked IS
    'Whether an item''s rates of a kind in a period are used by the stock card. Called by the rate saves and imports.';
