-- Takes back an asset voucher of the fiscal year, in the caller's transaction: the voucher goes through
-- the posting interface's deletion (the module's mark 12), and on its success (code 7) the depreciation
-- rows and documents the ledger recorded against it lose that reference (only where they carry it), so
-- they can be posted again. Needs right 3634 and the session's own company. Result: the deletion's code
-- and message (null for 7); any other code leaves the voucher and the sources as they were.
DROP FUNCTION IF EXISTS dbo.SP_Ass_TakeBackPosting(integer, varchar, integer);
CREATE FUNCTION dbo.SP_Ass_TakeBackPosting(p_company integer, p_fiscalyear varchar, p_advertno integer)
RETURNS TABLE (Code integer, Message text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_actor record := Clr.Fun_PostingActor(p_company);
    v_sources jsonb;
    v_result record;
BEGIN
    PERFORM Clr.SP_RequireRight(3634);
    SELECT jsonb_agg(jsonb_build_object('Kind', s.Kind, 'RecNo', s.RecNo)) INTO v_sources
      FROM Acc.Fun_PostedSources(v_actor.Company, p_fiscalyear, p_advertno, 12) s;
    IF v_sources IS NULL THEN
        RETURN QUERY SELECT 0, Acc.Fun_TakeBackRefusal(0, NULL, p_advertno);
        RETURN;
    END IF;
    SELECT * INTO v_result FROM Acc.SP_TakeBackVoucher(v_actor.Company, v_actor.UserID, p_advertno, p_fiscalyear, 12) t;
    IF v_result.Code <> 7 THEN
        RETURN QUERY SELECT v_result.Code, v_result.Message;
        RETURN;
    END IF;
    DROP TABLE IF EXISTS pg_temp.Tmp_Ass_Freed;
    CREATE TEMP TABLE Tmp_Ass_Freed ON COMMIT DROP AS
    SELECT (e->>'Kind')::integer AS Kind, (e->>'RecNo')::integer AS RNDocument FROM jsonb_array_elements(v_sources) e;
    UPDATE Tbl_Ass_CalcAsset c SET AdvertNo = 0
     WHERE c.Company = v_actor.Company AND c.AdvertNo = p_advertno
       AND c.RecNo IN (SELECT RNDocument FROM pg_temp.Tmp_Ass_Freed WHERE Kind = 1);
    UPDATE Tbl_Ass_HeadAsset x SET AdvertNo = 0
     WHERE x.Company = v_actor.Company AND x.AdvertNo = p_advertno
       AND x.RecNo IN (SELECT RNDocument FROM pg_temp.Tmp_Ass_Freed WHERE Kind BETWEEN 3501 AND 3504);
    UPDATE Tbl_Ass_HeadExport x SET AdvertNo = 0
     WHERE x.Company = v_actor.Company AND x.AdvertNo = p_advertno
       AND x.RecNo IN (SELECT RNDocument FROM pg_temp.Tmp_Ass_Freed WHERE Kind BETWEEN 3521 AND 3524);
    UPDATE Tbl_Ass_HeadModify x SET AdvertNo = 0
     WHERE x.Company = v_actor.Company AND x.AdvertNo = p_advertno
       AND x.RecNo IN (SELECT RNDocument FROM pg_temp.Tmp_Ass_Freed WHERE Kind IN (3542, 3543));
    RETURN QUERY SELECT 7, NULL::text;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_TakeBackPosting(integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_TakeBackPosting(integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_TakeBackPosting IS
    'Takes back an asset voucher and clears its references, in the caller''s transaction; the contract is in the file''s head. Called by the asset vouchers window.';
