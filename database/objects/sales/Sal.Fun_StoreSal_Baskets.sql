-- The goods baskets of a company with their number of rows (CountList) and the sum of Qty x Rate (SumList),
-- in number order: all of them (p_cellar 0), or those of one warehouse; with p_active_only those not marked
-- inactive (a missing mark reads as active), as the sale offers them. Reads as the caller.
CREATE OR REPLACE FUNCTION Sal.Fun_StoreSal_Baskets(p_company integer, p_cellar integer DEFAULT 0,
                                                   p_active_only boolean DEFAULT false)
RETURNS TABLE (RecNo integer, BasketName varchar, RNCellar integer, CodeCellar varchar, NameCellar varchar,
               IsActive smallint, CountList bigint, SumList numeric)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT b.RecNo, b.BasketName, b.RNCellar, c.CodeCellar, c.NameCellar, coalesce(b.IsActive, 1)::smallint,
           (SELECT count(*) FROM Sal.Tbl_StoreSal_Basket_List l WHERE l.Company = b.Company AND l.RefRecNo = b.RecNo),
           (SELECT coalesce(sum(l.Qty * l.Rate), 0) FROM Sal.Tbl_StoreSal_Basket_List l
             WHERE l.Company = b.Company AND l.RefRecNo = b.RecNo)
      FROM Sal.Tbl_StoreSal_Basket b
      LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = b.Company AND c.RecNo = b.RNCellar
     WHERE b.Company = p_company AND (coalesce(p_cellar, 0) = 0 OR b.RNCellar = p_cellar)
       AND (NOT p_active_only OR coalesce(b.IsActive, 1) = 1)
     ORDER BY b.RecNo
$$;
GRANT EXECUTE ON FUNCTION Sal.Fun_StoreSal_Baskets(integer, integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_StoreSal_Baskets IS
    'The goods baskets of a company (of one warehouse, only the active ones) with their row count and sum. Called by BasketData::fBaskets and the older shop sale''s basket pick list.';
