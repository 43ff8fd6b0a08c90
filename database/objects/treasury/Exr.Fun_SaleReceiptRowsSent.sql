-- What the treasury took over of customers' receipt rows: per receipt row (its RecNo), the rials of the
-- treasury lines made from it (AdvertIndex 3999) in the treasury document the row names (RefExchange).
-- The sales receipts report reads it through to_regprocedure, so sales keeps working without the treasury.
CREATE OR REPLACE FUNCTION Exr.Fun_SaleReceiptRowsSent(p_company integer, p_rows integer[], p_exchanges integer[])
RETURNS TABLE (RecNo integer, Amount numeric)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT r.RecNo, sum(d.Num * d.RateValuta)
      FROM unnest(p_rows, p_exchanges) AS r(RecNo, Exchange)
      JOIN dbo.Tbl_Exr_DetailDocument d
        ON d.Company = p_company AND d.RefRecNo = r.Exchange AND d.AdvertIndex = 3999 AND d.AdvertRecNo = r.RecNo
     GROUP BY r.RecNo
$$;
REVOKE ALL ON FUNCTION Exr.Fun_SaleReceiptRowsSent(integer, integer[], integer[]) FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_SaleReceiptRowsSent IS
    'Rials the treasury holds of each sale receipt row. Called by Sal.SP_RecieveAndRefindPerusal (definer).';
