-- What is still open on basis rows of one kind (a sale document's kind 3000..3499, else a warehouse
-- document's kind): the row's quantity in its own unit, what later rows took from it (the rows of other sale
-- documents that are not void, other than the document p_except, and the warehouse rows built on it), and
-- the difference. Returns (p_return: documents of return processes) are weighed against what was returned
-- before only; every other document against the other sale rows and the warehouse rows (a delivered row
-- may still be returned). Later rows are in the basis row's unit (the save holds it), so the figures are
-- exact.
-- A service row built on a warehouse row of goods invoices a service its attributes measure
-- (Sal.Fun_AttributeServiceOpen) and takes none of the goods.
-- A caller that takes from a row locks it first (Sal.SP_CheckBasisRows): the figure is read after the lock.
CREATE OR REPLACE FUNCTION Sal.Fun_BasisOpen(p_company integer, p_kind integer, p_rows integer[],
                                             p_except integer DEFAULT 0, p_return boolean DEFAULT false)
RETURNS TABLE (DRecNo integer, Quantity numeric, TakenBySale numeric, TakenByCellar numeric, OpenQty numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    -- (each row found by its key alone, and the rows taken from a basis row by the basis row's key
    -- (the index Tbl_DetailDocument_Taken, Tbl_Clr_DetailDocument_Taken), the company checked on what the key
    -- finds: this runs once a row of a statement, planned once for all of them, and a lookup by company and
    -- key may be planned as a read of the company's rows, as on a new company)
    WITH b AS (
        SELECT d.DRecNo, coalesce(d.Qty, 0) AS Quantity, d.KindOfService AS Kind
          FROM (SELECT d.Company, d.DRecNo, d.RefRecNo, d.Qty, d.KindOfService FROM Sal.Tbl_DetailDocument d
                 WHERE p_kind BETWEEN 3000 AND 3499 AND d.DRecNo = ANY (p_rows) OFFSET 0) d
          JOIN LATERAL (SELECT h.Company, h.IndexDocument FROM Sal.Tbl_HeadDocument h
                         WHERE h.RecNo = d.RefRecNo OFFSET 0) h ON h.Company = d.Company
         WHERE d.Company = p_company AND h.IndexDocument = p_kind
        UNION ALL
        SELECT w.DRecNo, CASE WHEN w.RNScruple IS NULL OR w.RNScruple = o.RNScruple THEN w.PriValue
                              ELSE w.ForValue END, coalesce(w.KindOfService, 1)
          FROM (SELECT w.Company, w.DRecNo, w.RefRecNo, w.RNObject, w.RNScruple, w.PriValue, w.ForValue,
                       w.KindOfService FROM Tbl_Clr_DetailDocument w
                 WHERE p_kind NOT BETWEEN 3000 AND 3499 AND w.DRecNo = ANY (p_rows) OFFSET 0) w
          JOIN LATERAL (SELECT c.Company, c.IndexDocument FROM Tbl_Clr_HeadDocument c
                         WHERE c.RecNo = w.RefRecNo OFFSET 0) c ON c.Company = w.Company
          LEFT JOIN LATERAL (SELECT o.Company, o.RNScruple FROM Tbl_Clr_DefineObject o
                              WHERE o.RecNo = w.RNObject OFFSET 0) o ON o.Company = w.Company
         WHERE w.Company = p_company AND c.IndexDocument = p_kind)
    SELECT b.DRecNo, b.Quantity, s.Taken, w.Taken, b.Quantity - s.Taken - w.Taken
      FROM b
     CROSS JOIN LATERAL (
         SELECT coalesce(sum(x.Qty), 0) AS Taken
           FROM (SELECT x.Company, x.RefRecNo, x.Qty, x.DIndexStatus, x.KindOfService FROM Sal.Tbl_DetailDocument x
                  WHERE x.RecNoAdvert = b.DRecNo AND x.IndexAdvert = p_kind OFFSET 0) x
           JOIN LATERAL (SELECT xh.Company, xh.RefProcess FROM Sal.Tbl_HeadDocument xh
                          WHERE xh.RecNo = x.RefRecNo OFFSET 0) xh ON xh.Company = x.Company
           LEFT JOIN LATERAL (SELECT xp.Company, xp.IndexTypeProcess FROM Sal.Tbl_DefineProcess xp
                               WHERE xp.RecNo = xh.RefProcess OFFSET 0) xp ON xp.Company = xh.Company
          WHERE x.Company = p_company AND x.RefRecNo <> coalesce(p_except, 0) AND coalesce(x.DIndexStatus, 1) <> 3
            AND NOT (p_kind NOT BETWEEN 3000 AND 3499 AND x.KindOfService = 2 AND b.Kind <> 2)
            AND (coalesce(xp.IndexTypeProcess, 1) = 2) = coalesce(p_return, false)) s
     CROSS JOIN LATERAL (
         SELECT coalesce(sum(CASE WHEN x.RNScruple IS NULL OR x.RNScruple = o.RNScruple THEN x.PriValue
                                  ELSE x.ForValue END), 0) AS Taken
           FROM (SELECT x.Company, x.RNObject, x.RNScruple, x.PriValue, x.ForValue FROM Tbl_Clr_DetailDocument x
                  WHERE NOT coalesce(p_return, false) AND x.RecNoAdvert = b.DRecNo AND x.IndexAdvert = p_kind
                 OFFSET 0) x
           LEFT JOIN LATERAL (SELECT o.Company, o.RNScruple FROM Tbl_Clr_DefineObject o
                               WHERE o.RecNo = x.RNObject OFFSET 0) o ON o.Company = x.Company
          WHERE x.Company = p_company) w
$$;
REVOKE ALL ON FUNCTION Sal.Fun_BasisOpen(integer, integer, integer[], integer, boolean) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_BasisOpen IS
    'Open quantities of basis rows (quantity less what later sale and warehouse rows took). Called by Sal.SP_CheckBasisRows and Sal.Fun_BasisRows.';
