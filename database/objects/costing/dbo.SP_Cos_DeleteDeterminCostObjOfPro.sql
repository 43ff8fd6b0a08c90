-- Deletes a joint and by-product determination with its components, under right 7405; one of another
-- company is not found; one whose components' warehouse documents stand stays.
CREATE OR REPLACE FUNCTION dbo.SP_Cos_DeleteDeterminCostObjOfPro(p_company integer, p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM dbo.Fun_Cos_RequireRight(p_company, 7405);
    IF EXISTS (SELECT 1 FROM dbo.Tbl_Cos_DetailDeterminCostObjOfPro d
                 JOIN dbo.Tbl_Clr_HeadDocument c ON c.Company = d.Company AND c.RecNo = d.ClrDocumentAdvertRecNo
                WHERE d.Company = p_company AND d.RefRecNo = p_recno) THEN
        RAISE EXCEPTION 'برای این جزء سند انبار صادر شده است؛ ابتدا سند انبار را حذف کنید.'
            USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM dbo.Tbl_Cos_HeadDeterminCostObjOfPro h WHERE h.Company = p_company AND h.RecNo = p_recno;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'اطلاعات مورد نظر یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Cos_DeleteDeterminCostObjOfPro(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_DeleteDeterminCostObjOfPro(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_DeleteDeterminCostObjOfPro IS
    'Deletes a joint-product determination (right 7405). Called by TForm_Cos_DeterminCostObjOfPro.';
