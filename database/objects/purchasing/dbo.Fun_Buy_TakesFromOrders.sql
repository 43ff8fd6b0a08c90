-- Whether a warehouse document (p_head) has rows taken from purchase orders. Read as the first of its rows in
-- the header index's order, with sorting off (enable_sort), so that only that index can give it: on a
-- company the statistics have not seen, every index that begins with the company looks as good, and the
-- plan took the rows' date index and read the company's rows whole once a save (2.3 ms at 300 invoices,
-- growing with each).
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_TakesFromOrders(p_company integer, p_head integer)
RETURNS boolean LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp SET enable_sort = off AS $$
BEGIN
    RETURN (SELECT r.IndexAdvert FROM Tbl_Clr_DetailDocument r
             WHERE r.Company = p_company AND r.RefRecNo = p_head AND r.IndexAdvert = 1166
             ORDER BY r.Company, r.RefRecNo, r.Row LIMIT 1) IS NOT NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_TakesFromOrders(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Buy_TakesFromOrders IS
    'Whether a warehouse document has rows taken from purchase orders, by the header index whatever the statistics. Called by dbo.Fun_Buy_SpreadRefusal.';
