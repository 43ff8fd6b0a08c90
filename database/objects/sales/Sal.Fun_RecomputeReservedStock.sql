-- The stock sale documents hold in reserve, worked out from the documents alone, as Sal.Tbl_ReservedStock
-- keeps it: per warehouse (0: rows that name none) and item.
CREATE OR REPLACE FUNCTION Sal.Fun_RecomputeReservedStock(p_company integer)
RETURNS TABLE (RNCellar integer, RNObject integer, Qty numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN QUERY
    SELECT r.RNCellar, r.RNObject, sum(r.Qty) FROM Sal.Fun_RowReservation(p_company) r
     GROUP BY r.RNCellar, r.RNObject;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_RecomputeReservedStock(integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_RecomputeReservedStock IS
    'Reserved stock of a company recomputed from the sale documents. Called by the tests that compare it with Sal.Tbl_ReservedStock.';
