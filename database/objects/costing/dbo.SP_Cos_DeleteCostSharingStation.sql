-- Takes back a station allocation's voucher, or deletes one of its runs, in one transaction.
-- p_what 'Voucher' (right 7104): the voucher goes through the posting take-back and only that reference
-- is cleared; any code but 7 keeps both and is returned with its message. p_what 'Standard' (7097)
-- deletes the allocation with its lines and chosen accounts; 'Actual' (7104) clears only the actual
-- run (its shares, costs and voucher source). A posted allocation keeps its runs: "قبلا سند حسابداري صادر شده".
CREATE OR REPLACE FUNCTION dbo.SP_Cos_DeleteCostSharingStation(p_company integer, p_id integer, p_what text)
RETURNS TABLE (Code integer, Message text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_head record;
    v_result record;
BEGIN
    IF p_what IS NULL OR p_what NOT IN ('Voucher', 'Standard', 'Actual') THEN
        RAISE EXCEPTION 'unknown delete %', p_what USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM dbo.Fun_Cos_RequireRight(p_company, CASE p_what WHEN 'Standard' THEN 7097 ELSE 7104 END);
    SELECT h.AdvertNo, h.FiscalYear INTO v_head FROM dbo.Tbl_Cos_HeadSharingStations h
     WHERE h.Company = p_company AND h.Id = p_id FOR UPDATE;
    IF NOT FOUND THEN
        RETURN QUERY SELECT 0, 'تسهیم یافت نشد'::text;
        RETURN;
    END IF;
    IF p_what = 'Voucher' THEN
        IF v_head.AdvertNo IS NULL THEN
            RETURN QUERY SELECT 0, 'سند حسابداری برای این تسهیم صادر نشده است'::text;
            RETURN;
        END IF;
        SELECT t.Code, t.Message INTO v_result
          FROM Acc.SP_TakeBackVoucher(p_company, Main.Fun_SessionUserID(p_company), v_head.AdvertNo,
                                      v_head.FiscalYear, 11) t;
        IF v_result.Code IS DISTINCT FROM 7 THEN
            RETURN QUERY SELECT coalesce(v_result.Code, 0), v_result.Message;
            RETURN;
        END IF;
        UPDATE dbo.Tbl_Cos_HeadSharingStations h SET AdvertNo = NULL, RefAccounting = NULL
         WHERE h.Company = p_company AND h.Id = p_id AND h.AdvertNo = v_head.AdvertNo;
    ELSIF v_head.AdvertNo IS NOT NULL THEN
        RAISE EXCEPTION 'قبلا سند حسابداري صادر شده' USING ERRCODE = 'check_violation';
    ELSIF p_what = 'Standard' THEN
        DELETE FROM dbo.Tbl_Cos_HeadSharingStations h WHERE h.Company = p_company AND h.Id = p_id;
    ELSE
        UPDATE dbo.Tbl_Cos_DetailSharingStations d
           SET ActualPortionValue = NULL, ActualShare = NULL, ActualFixShare = NULL, ActualVariableShare = NULL
         WHERE d.Company = p_company AND d.RefId = p_id;
        DELETE FROM dbo.Tbl_Cos_DetailSharingStations d
         WHERE d.Company = p_company AND d.RefId = p_id AND d.StandardShare IS NULL;
        UPDATE dbo.Tbl_Cos_DetailSharingStationsTypeMoeins t SET ActualSumCost = NULL
         WHERE t.Company = p_company AND t.RefId = p_id;
        DELETE FROM dbo.Tbl_Cos_DetailSharingStationsTypeMoeins t
         WHERE t.Company = p_company AND t.RefId = p_id AND t.SumCost IS NULL;
        DELETE FROM dbo.Tbl_Cos_DetailSharingStationsMoeins m WHERE m.Company = p_company AND m.RefId = p_id;
        UPDATE dbo.Tbl_Cos_HeadSharingStations h SET ActualSumSharing = NULL
         WHERE h.Company = p_company AND h.Id = p_id;
        IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Cos_DetailSharingStations d
                        WHERE d.Company = p_company AND d.RefId = p_id) THEN
            DELETE FROM dbo.Tbl_Cos_HeadSharingStations h WHERE h.Company = p_company AND h.Id = p_id;
        END IF;
    END IF;
    RETURN QUERY SELECT 7, NULL::text;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Cos_DeleteCostSharingStation(integer, integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_DeleteCostSharingStation(integer, integer, text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_DeleteCostSharingStation IS
    'Takes back a station allocation''s voucher or deletes one of its runs (rights 7097, 7104). Called by the station allocation.';
