-- Deletes an issued ledger allocation with its voucher, in one transaction (right 485 for a cost-centre
-- allocation, 481 for an activity one, 7180 for an automatic one): the voucher goes through the posting
-- take-back, and only when it is gone (code 7) does the allocation go; any other code keeps both and is returned with its message.
CREATE OR REPLACE FUNCTION dbo.SP_Acc_DeleteCostPortion(p_company integer, p_recno integer)
RETURNS TABLE (Code integer, Message text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_portion record;
    v_result record;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    SELECT c.StatePortion, c.Automatic, c.AdvertNo, h.FiscalYear INTO v_portion
      FROM dbo.Tbl_Acc_CostPortion c
      LEFT JOIN dbo.Tbl_Acc_HeadDocumentAccounting h ON h.Company = c.Company AND h.RecNo = c.RefAccounting
     WHERE c.Company = p_company AND c.RecNo = p_recno
       FOR UPDATE OF c;
    IF NOT FOUND THEN
        RETURN QUERY SELECT 0, 'allocation is not found'::text;
        RETURN;
    END IF;
    PERFORM dbo.Fun_Cos_RequireRight(p_company, CASE WHEN v_portion.Automatic THEN 7180
                                                      WHEN v_portion.StatePortion = 0 THEN 485 ELSE 481 END);
    IF v_portion.FiscalYear IS NOT NULL THEN
        SELECT d.DAdvertNo, d.Message INTO v_result
          FROM Acc.SP_DeleteDocumentAccounting(p_company, Main.Fun_SessionUserID(p_company), v_portion.AdvertNo,
                                               v_portion.FiscalYear, 11) d;
        IF v_result.DAdvertNo IS DISTINCT FROM 7 THEN
            RETURN QUERY SELECT coalesce(v_result.DAdvertNo, 0), v_result.Message;
            RETURN;
        END IF;
    END IF;
    DELETE FROM dbo.Tbl_Acc_CostPortion c WHERE c.Company = p_company AND c.RecNo = p_recno;
    RETURN QUERY SELECT 7, NULL::text;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_DeleteCostPortion(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_DeleteCostPortion(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Acc_DeleteCostPortion IS
    'Deletes a ledger allocation with its voucher (rights 485, 481, 7180). Called by TForm_Acc_CostPortion and TForm_Acc_CostSharing.';
