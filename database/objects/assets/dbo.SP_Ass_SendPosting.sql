-- Sends the session's own staged asset lines as one voucher of code 113 through
-- Acc.SP_SendAndSaveDocument and writes its reference back into the sources the build held, in the
-- caller's transaction: the depreciation rows one by one (a row of the month computed after the build
-- stays free), the acquisition, exit and change headers. Needs right 3633 and the session's own company.
-- Under the sources' row locks the build must still be true: every held source still there, free of any
-- voucher and, for a depreciation row, of the amount it was built from; no line may carry an error.
-- Result: the voucher's reference (AdvertNo).
DROP FUNCTION IF EXISTS dbo.SP_Ass_SendPosting(integer, varchar, varchar, text, integer, integer, integer);
CREATE FUNCTION dbo.SP_Ass_SendPosting(p_company integer, p_fiscalyear varchar, p_documentdate varchar, p_des text,
                                       p_arm integer, p_sort integer, p_selected integer)
RETURNS TABLE (AdvertNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_session varchar := Main.Fun_SessionKey();
    v_actor record := Clr.Fun_PostingActor(p_company);
    v_voucher record;
    v_stale boolean;
BEGIN
    PERFORM Clr.SP_RequireRight(3633);
    IF NOT EXISTS (SELECT 1 FROM Tbl_Ass_TempAdverts h WHERE h.Company = v_actor.Company AND h.UserID = v_actor.UserID
                      AND h.SessionKey = v_session)
       OR NOT EXISTS (SELECT 1 FROM Tbl_Ass_TempAccounting t
                       WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID AND t.SessionKey = v_session) THEN
        RAISE EXCEPTION 'هیچ رکوردی برای صدور سند وجود ندارد.' USING ERRCODE = 'check_violation';
    END IF;
    DROP TABLE IF EXISTS pg_temp.Tmp_Ass_Held;
    CREATE TEMP TABLE Tmp_Ass_Held ON COMMIT DROP AS
    SELECT h.Kind, h.RNDocument, h.Amount FROM Tbl_Ass_TempAdverts h
     WHERE h.Company = v_actor.Company AND h.UserID = v_actor.UserID AND h.SessionKey = v_session;
    PERFORM 1 FROM Tbl_Ass_CalcAsset c WHERE c.Company = v_actor.Company
       AND c.RecNo IN (SELECT RNDocument FROM pg_temp.Tmp_Ass_Held WHERE Kind = 1) ORDER BY c.RecNo FOR UPDATE;
    PERFORM 1 FROM Tbl_Ass_HeadAsset x WHERE x.Company = v_actor.Company
       AND x.RecNo IN (SELECT RNDocument FROM pg_temp.Tmp_Ass_Held WHERE Kind BETWEEN 3501 AND 3504) ORDER BY x.RecNo FOR UPDATE;
    PERFORM 1 FROM Tbl_Ass_HeadExport x WHERE x.Company = v_actor.Company
       AND x.RecNo IN (SELECT RNDocument FROM pg_temp.Tmp_Ass_Held WHERE Kind BETWEEN 3521 AND 3524) ORDER BY x.RecNo FOR UPDATE;
    PERFORM 1 FROM Tbl_Ass_HeadModify x WHERE x.Company = v_actor.Company
       AND x.RecNo IN (SELECT RNDocument FROM pg_temp.Tmp_Ass_Held WHERE Kind IN (3542, 3543)) ORDER BY x.RecNo FOR UPDATE;
    SELECT EXISTS (
        SELECT 1 FROM pg_temp.Tmp_Ass_Held h
         WHERE NOT CASE WHEN h.Kind = 1 THEN EXISTS (SELECT 1 FROM Tbl_Ass_CalcAsset c WHERE c.Company = v_actor.Company
                                                        AND c.RecNo = h.RNDocument AND c.AdvertNo = 0 AND c.DepStock = h.Amount)
                        WHEN h.Kind BETWEEN 3501 AND 3504 THEN EXISTS (SELECT 1 FROM Tbl_Ass_HeadAsset x
                                  WHERE x.Company = v_actor.Company AND x.RecNo = h.RNDocument AND x.AdvertNo = 0)
                        WHEN h.Kind BETWEEN 3521 AND 3524 THEN EXISTS (SELECT 1 FROM Tbl_Ass_HeadExport x
                                  WHERE x.Company = v_actor.Company AND x.RecNo = h.RNDocument AND x.AdvertNo = 0)
                        ELSE EXISTS (SELECT 1 FROM Tbl_Ass_HeadModify x
                                  WHERE x.Company = v_actor.Company AND x.RecNo = h.RNDocument AND x.AdvertNo = 0) END)
      INTO v_stale;
    IF v_stale THEN
        RAISE EXCEPTION '%', 'اسناد انتخابی پس از ساخت آرتیکل ها تغییر کرده اند؛ لطفا به روز رسانی کنید.'
            USING ERRCODE = 'serialization_failure';
    END IF;
    PERFORM Acc.SP_RequireStagedLines('Tbl_Ass_TempAccounting', v_actor.Company, v_actor.UserID);

    SELECT * INTO v_voucher FROM Acc.SP_SendAndSaveDocument(
        v_actor.Company, p_fiscalyear, p_documentdate, v_actor.UserID, 113, 0, p_sort, coalesce(p_arm, 0),
        coalesce(nullif(btrim(p_des), ''), 'اموال و دارایی ثابت'), p_selected,
        (SELECT jsonb_agg(jsonb_build_object('RecNo', h.RNDocument, 'Kind', h.Kind)) FROM pg_temp.Tmp_Ass_Held h),
        'Tbl_Ass_TempAccounting', v_actor.Company, v_actor.UserID) v;

    UPDATE Tbl_Ass_CalcAsset c SET AdvertNo = v_voucher.AdvertNo
     WHERE c.Company = v_actor.Company AND c.RecNo IN (SELECT RNDocument FROM pg_temp.Tmp_Ass_Held WHERE Kind = 1);
    UPDATE Tbl_Ass_HeadAsset x SET AdvertNo = v_voucher.AdvertNo
     WHERE x.Company = v_actor.Company AND x.RecNo IN (SELECT RNDocument FROM pg_temp.Tmp_Ass_Held WHERE Kind BETWEEN 3501 AND 3504);
    UPDATE Tbl_Ass_HeadExport x SET AdvertNo = v_voucher.AdvertNo
     WHERE x.Company = v_actor.Company AND x.RecNo IN (SELECT RNDocument FROM pg_temp.Tmp_Ass_Held WHERE Kind BETWEEN 3521 AND 3524);
    UPDATE Tbl_Ass_HeadModify x SET AdvertNo = v_voucher.AdvertNo
     WHERE x.Company = v_actor.Company AND x.RecNo IN (SELECT RNDocument FROM pg_temp.Tmp_Ass_Held WHERE Kind IN (3542, 3543));
    DELETE FROM Tbl_Ass_TempAdverts h WHERE h.Company = v_actor.Company AND h.UserID = v_actor.UserID
                                        AND h.SessionKey = v_session;
    DELETE FROM Tbl_Ass_TempAccounting t
     WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID AND t.SessionKey = v_session;
    RETURN QUERY SELECT v_voucher.AdvertNo;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_SendPosting(integer, varchar, varchar, text, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_SendPosting(integer, varchar, varchar, text, integer, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_SendPosting IS
    'Sends the staged asset lines as one voucher of code 113 and writes the reference back, in the caller''s transaction; the contract is in the file''s head. Called by the asset voucher window.';
