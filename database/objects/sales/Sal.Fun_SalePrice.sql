-- The declared price of one sale row (Sal.Fun_SalePrices for a single row): no row when nothing applies.
CREATE OR REPLACE FUNCTION Sal.Fun_SalePrice(p_kind integer, p_object integer, p_scruple integer, p_qty numeric,
                                             p_date varchar, p_customer integer, p_group integer, p_center integer,
                                             p_method integer, p_process integer, p_valuta integer,
                                             p_master integer DEFAULT NULL)
RETURNS TABLE (DRecNo integer, IndexTypePrice smallint, Rate numeric, RefGroup integer, RefCustomer integer,
               StartDate varchar, DocumentNo integer, RefRecNo integer)
LANGUAGE plpgsql STABLE SET search_path = Sal, dbo, Main, pg_temp AS $$
BEGIN
    RETURN QUERY
    SELECT p.DRecNo, p.IndexTypePrice, p.Rate, p.RefGroup, p.RefCustomer, p.StartDate, p.DocumentNo, p.RefRecNo
      FROM Sal.Fun_SalePrices(jsonb_build_array(jsonb_build_object(
               'Idx', 0, 'KindOfService', p_kind, 'RNObject', p_object, 'RNScruple', p_scruple, 'Qty', p_qty,
               'DocumentDate', p_date, 'RefCustomer', p_customer, 'GroupCustomer', p_group,
               'RefSaleCenter', p_center, 'RefSaleMethod', p_method, 'RefProcess', p_process,
               'RNValuta', p_valuta, 'MasterRNObject', p_master))) p
     WHERE p.DRecNo IS NOT NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_SalePrice(integer, integer, integer, numeric, varchar, integer, integer, integer,
                                         integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_SalePrice(integer, integer, integer, numeric, varchar, integer, integer, integer,
                                            integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_SalePrice IS
    'The declared price of one sale row. Called by fSalePrice (sales/pricing) for the sale window.';
