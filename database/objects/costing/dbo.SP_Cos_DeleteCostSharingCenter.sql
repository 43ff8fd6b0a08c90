-- Deletes a service department's allocation (right 577) in one transaction; a posted one has its voucher
-- taken back first, and a refusal there keeps both and is returned with its code and message (7: deleted).
CREATE OR REPLACE FUNCTION dbo.SP_Cos_DeleteCostSharingCenter(p_company integer, p_recno integer)
RETURNS TABLE (Code integer, Message text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_head record;
    v_result record;
BEGIN
    PERFORM dbo.Fun_Cos_RequireRight(p_company, 577);
    SELECT h.AdvertNo, h.FiscalYear INTO v_head FROM dbo.Tbl_Cos_HeadSharingCenter h
     WHERE h.Company = p_company AND h.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RETURN QUERY SELECT 0, 'تسهیم یافت نشد'::text;
        RETURN;
    END IF;
    IF v_head.AdvertNo IS NOT NULL THEN
        SELECT t.Code, t.Message INTO v_result
          FROM Acc.SP_TakeBackVoucher(p_company, Main.Fun_SessionUserID(p_company), v_head.AdvertNo,
                                      v_head.FiscalYear, 11) t;
        IF v_result.Code IS DISTINCT FROM 7 THEN
            RETURN QUERY SELECT coalesce(v_result.Code, 0), v_result.Message;
            RETURN;
        END IF;
    END IF;
    DELETE FROM dbo.Tbl_Cos_HeadSharingCenter h WHERE h.Company = p_company AND h.RecNo = p_recno;
    RETURN QUERY SELECT 7, NULL::text;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Cos_DeleteCostSharingCenter(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_DeleteCostSharingCenter(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_DeleteCostSharingCenter IS
    'Deletes a service department''s allocation with its voucher (right 577). Called by TForm_Cos_CostPortion.';
