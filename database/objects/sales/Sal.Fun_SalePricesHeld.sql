-- A sale save's check of its typed prices against the declarations, in one call: p_rows as for
-- Sal.Fun_SalePrices, each object also with the typed "Rate" and the "RefSalePrice" the row names. One row per
-- input row: the price chosen now (Sal.Fun_SalePrices), and Held false with the message when the typed rate
-- differs from a final price (IndexTypePrice 1), or the row names a declaration row other than the one chosen
-- for a final price. A not-final price, or none, leaves the typed rate as it is.
CREATE OR REPLACE FUNCTION Sal.Fun_SalePricesHeld(p_rows jsonb, p_company integer DEFAULT NULL)
RETURNS TABLE (Idx integer, DRecNo integer, IndexTypePrice smallint, Rate numeric, Held boolean, Message text)
LANGUAGE plpgsql STABLE SET search_path = Sal, dbo, Main, pg_temp AS $$
BEGIN
    RETURN QUERY
    SELECT p.Idx, p.DRecNo, p.IndexTypePrice, p.Rate,
           NOT (coalesce(p.IndexTypePrice, 0) = 1 AND (t."Rate" IS DISTINCT FROM p.Rate OR t."RefSalePrice" IS DISTINCT FROM p.DRecNo)),
           CASE WHEN coalesce(p.IndexTypePrice, 0) = 1 AND (t."Rate" IS DISTINCT FROM p.Rate OR t."RefSalePrice" IS DISTINCT FROM p.DRecNo)
                THEN 'فی ردیف ' || p.Idx || ' بر اساس اعلامیه قیمت قطعی است و باید ' || trim_scale(p.Rate)::text
                     || ' باشد.' END
      FROM Sal.Fun_SalePrices(p_rows, p_company) p
      LEFT JOIN (SELECT DISTINCT ON (x."Idx") x."Idx", x."Rate", x."RefSalePrice"
                   FROM jsonb_to_recordset(p_rows) AS x("Idx" integer, "Rate" numeric, "RefSalePrice" integer)
                  ORDER BY x."Idx") t ON t."Idx" = p.Idx
     ORDER BY p.Idx;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_SalePricesHeld(jsonb, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_SalePricesHeld(jsonb, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_SalePricesHeld IS
    'Checks typed sale prices against the declarations'' final prices, many rows in one call. For the sale save, the shop and the sale window.';
