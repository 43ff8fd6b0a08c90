-- Deletes a production station's allocation to products with its lines (right 7408).
CREATE OR REPLACE FUNCTION dbo.SP_Cos_DeleteCostSharingProduct(p_company integer, p_recno integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_count integer;
BEGIN
    PERFORM dbo.Fun_Cos_RequireRight(p_company, 7408);
    DELETE FROM dbo.Tbl_Cos_HeadCostSharingProduct h WHERE h.Company = p_company AND h.RecNo = p_recno;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Cos_DeleteCostSharingProduct(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_DeleteCostSharingProduct(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_DeleteCostSharingProduct IS
    'Deletes a production station''s allocation to products (right 7408). Called by TForm_Cos_CostSharingProduct.';
