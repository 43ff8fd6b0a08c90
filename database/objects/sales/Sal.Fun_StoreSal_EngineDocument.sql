-- The sale's date, customer, centre, method, site and process as the evaluation takes them.
CREATE OR REPLACE FUNCTION Sal.Fun_StoreSal_EngineDocument(p_sale Sal.Tbl_StoreSal)
RETURNS jsonb LANGUAGE sql IMMUTABLE AS $$
    SELECT jsonb_build_object('Date', p_sale.MyDate,
                              'Customer', CASE WHEN p_sale.CustomCode ~ '^[0-9]{1,9}$' THEN p_sale.CustomCode::integer END,
                              'SaleCenter', p_sale.RefSaleCenter, 'SaleMethod', p_sale.RefSaleMethod,
                              'DeliverySite', p_sale.RefDeliverySite, 'Process', p_sale.RefProcess)
$$;
REVOKE ALL ON FUNCTION Sal.Fun_StoreSal_EngineDocument(Sal.Tbl_StoreSal) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_StoreSal_EngineDocument(Sal.Tbl_StoreSal) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_StoreSal_EngineDocument IS
    'An older shop sale''s header as the factor evaluation takes it. Called by Sal.Fun_StoreSal_Factors and Sal.SP_StoreSal_SaveQtyAvamel_Post.';
