-- The general declared price of an item or service in a unit on a date for a quantity, for print queries
-- and lists that know no customer, centre, method, process or currency: the choice of Sal.Fun_SalePrices
-- among declarations for all centres, methods and processes in the base currency, rows for no customer
-- group and no customer. Price 0 and TypePrice 0 when none applies. Read as the caller, the company the
-- session's (the installation role names one).
CREATE OR REPLACE FUNCTION dbo.Fun_Sal_SalPrice(p_company integer, p_object integer, p_scruple integer,
                                                p_date varchar, p_qty numeric, p_kind integer DEFAULT 1)
RETURNS TABLE (Price numeric, TypePrice smallint, DRecNo integer)
LANGUAGE plpgsql STABLE SET search_path = Sal, dbo, Main, pg_temp AS $$
BEGIN
    RETURN QUERY
    SELECT coalesce(p.Rate, 0), coalesce(p.IndexTypePrice, 0::smallint), p.DRecNo
      FROM Sal.Fun_SalePrices(jsonb_build_array(jsonb_build_object(
               'Idx', 0, 'KindOfService', p_kind, 'RNObject', p_object, 'RNScruple', p_scruple, 'Qty', p_qty,
               'DocumentDate', p_date)), p_company) p;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Sal_SalPrice(integer, integer, integer, varchar, numeric, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Sal_SalPrice(integer, integer, integer, varchar, numeric, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Sal_SalPrice IS
    'The general declared price of an item in a unit on a date. For print queries, the shop''s baskets and the quantity-factor windows.';
