-- Deletes a joint and by-product determination with its components, under right 7405; one of another
-- company is not found.
CREATE OR REPLACE FUNCTION dbo.SP_Cos_DeleteDeterminCostObjOfPro(p_company integer, p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM dbo.Fun_Cos_RequireRight(p_company, 7405);
    DELETE FROM dbo.Tbl_Cos_HeadDeterminCostObjOfPro h WHERE h.Company = p_company AND h.RecNo = p_recno;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'اطلاعات مورد نظر یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Cos_DeleteDeterminCostObjOfPro(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_DeleteDeterminCostObjOfPro(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_DeleteDeterminCostObjOfPro IS
    'Deletes a joint-product determination (right 7405). Called by TForm_Cos_DeterminCostObjOfPro.';
