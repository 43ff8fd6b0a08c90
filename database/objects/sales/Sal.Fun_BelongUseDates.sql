-- The first and the last date of the sale documents of the session's company, dated from p_start to p_end
-- (both inclusive), that carry the factor as an amount or a quantity factor; with p_relation and p_ref only
-- those that carry it for that thing: a row of that goods item or service (relations 2 and 4, p_kind the
-- kind), a document of that customer (3), a row of that delivery site (5), sale centre (6) or sale method
-- (7). Nulls when there is none. Read as the owner, so a right that hides documents never hides a use.
CREATE OR REPLACE FUNCTION Sal.Fun_BelongUseDates(p_company integer, p_belong integer, p_start text, p_end text,
                                                  p_relation integer DEFAULT NULL, p_ref integer DEFAULT NULL,
                                                  p_kind integer DEFAULT NULL)
RETURNS TABLE (FirstDate varchar, LastDate varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    RETURN QUERY
    WITH Uses AS (
        SELECT b.RefRecNo, b.RefDRecNo FROM Sal.Tbl_DetailBelong b WHERE b.Company = p_company AND b.RefBelong = p_belong
        UNION ALL
        SELECT q.RefRecNo, q.RefDRecNo FROM Sal.Tbl_DetailQtyBelong q
         WHERE q.Company = p_company AND q.RefBelong = p_belong)
    SELECT min(h.DocumentDate COLLATE "C")::varchar, max(h.DocumentDate COLLATE "C")::varchar
      FROM Uses u
      JOIN Sal.Tbl_HeadDocument h ON h.Company = p_company AND h.RecNo = u.RefRecNo
      LEFT JOIN Sal.Tbl_DetailDocument d ON d.Company = p_company AND d.DRecNo = u.RefDRecNo
     WHERE h.DocumentDate COLLATE "C" >= p_start COLLATE "C" AND h.DocumentDate COLLATE "C" <= p_end COLLATE "C"
       AND CASE WHEN p_relation IS NULL OR p_relation = 1 THEN true
                WHEN p_relation IN (2, 4) THEN d.RNObject = p_ref AND d.KindOfService = p_kind
                WHEN p_relation = 3 THEN h.RefCustomer = p_ref
                WHEN p_relation = 5 THEN coalesce(d.DRefDeliverySite, h.RefDeliverySite) = p_ref
                WHEN p_relation = 6 THEN coalesce(d.DRefSaleCenter, h.RefSaleCenter) = p_ref
                WHEN p_relation = 7 THEN coalesce(d.DRefSaleMethod, h.RefSaleMethod) = p_ref
                ELSE true END;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_BelongUseDates(integer, integer, text, text, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_BelongUseDates(integer, integer, text, text, integer, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_BelongUseDates IS
    'First and last date of the sale documents in a date range that carry a factor (for one named thing when given). Called by the conditions window and by the conditions'' rules triggers.';
