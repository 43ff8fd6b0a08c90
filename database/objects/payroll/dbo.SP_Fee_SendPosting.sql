-- Sends the session's own staged payroll lines as one voucher of code 106 through Acc.SP_SendAndSaveDocument
-- and writes its reference back into the payroll rows of the documents the build held, in the caller's one
-- transaction (a failure anywhere leaves neither voucher nor reference). Needs right 734 and the session's
-- own company. The session must hold its build's documents, each still with unposted rows; no line may carry
-- an error. The ledger records each document (its number in Tbl_Fee_PostedDocuments), so none is in two
-- live vouchers. Result: the voucher's reference (AdvertNo).
DROP FUNCTION IF EXISTS dbo.SP_Fee_SendPosting(integer, varchar, varchar, text, integer, integer, integer);
CREATE FUNCTION dbo.SP_Fee_SendPosting(p_company integer, p_fiscalyear varchar, p_documentdate varchar, p_des text,
                                       p_arm integer, p_sort integer, p_selected integer)
RETURNS TABLE (AdvertNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_session varchar := Main.Fun_SessionKey();
    v_actor record := Clr.Fun_PostingActor(p_company);
    v_end varchar;
    v_from varchar;
    v_to varchar;
    v_voucher record;
BEGIN
    PERFORM Clr.SP_RequireRight(734);
    SELECT y.EndFiscalYear INTO v_end FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = v_actor.Company AND y.StartFiscalYear = p_fiscalyear;
    PERFORM 1 FROM Tbl_Fee_TempAccountingSimultaneous h
     WHERE h.Company = v_actor.Company AND h.UserID = v_actor.UserID AND h.SessionKey = v_session FOR UPDATE;
    DROP TABLE IF EXISTS pg_temp.Tmp_Fee_Documents;
    CREATE TEMP TABLE Tmp_Fee_Documents ON COMMIT DROP AS
    SELECT h.DocumentType AS Kind, h.Year, h.Month, h.PayDate, h.BehoofCode, h.FiatValue
      FROM Tbl_Fee_TempAccountingSimultaneous h
     WHERE h.Company = v_actor.Company AND h.UserID = v_actor.UserID AND h.SessionKey = v_session;
    IF NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Fee_Documents)
       OR NOT EXISTS (SELECT 1 FROM Tbl_Fee_TempAccounting t
                       WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID AND t.SessionKey = v_session) THEN
        RAISE EXCEPTION 'هیچ رکوردی برای صدور سند وجود ندارد.' USING ERRCODE = 'check_violation';
    END IF;
    -- The rows the voucher marks, read once from the documents' span of the fiscal year: no document may
    -- have lost its unposted rows since the build (the holds keep writers off them until the commit).
    SELECT min(s.FirstDate), max(s.LastDate) INTO v_from, v_to
      FROM pg_temp.Tmp_Fee_Documents d,
           dbo.Fun_Fee_DocumentDates(p_fiscalyear, v_end, d.Kind, d.Year, d.Month, d.PayDate) s;
    PERFORM dbo.SP_Fee_StageMarkRows(v_actor.Company, v_from, v_to, 0);
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Fee_Rows');
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Fee_Documents d
                WHERE NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Fee_Rows r
                                   WHERE r.Kind = d.Kind AND r.Year = d.Year AND r.Month = d.Month
                                     AND r.PayDate = d.PayDate AND r.BehoofCode = d.BehoofCode
                                     AND r.FiatValue = d.FiatValue)) THEN
        RAISE EXCEPTION '%', 'اسناد انتخابی پس از ساخت آرتیکل ها تغییر کرده اند؛ لطفا به روز رسانی کنید.'
            USING ERRCODE = 'serialization_failure';
    END IF;
    PERFORM Acc.SP_RequireStagedLines('Tbl_Fee_TempAccounting', v_actor.Company, v_actor.UserID);
    INSERT INTO Tbl_Fee_PostedDocuments (Company, DocumentType, Year, Month, PayDate, BehoofCode, FiatValue)
    SELECT v_actor.Company, d.Kind, d.Year, d.Month, d.PayDate, d.BehoofCode, d.FiatValue FROM pg_temp.Tmp_Fee_Documents d
    ON CONFLICT DO NOTHING;

    SELECT * INTO v_voucher FROM Acc.SP_SendAndSaveDocument(
        v_actor.Company, p_fiscalyear, p_documentdate, v_actor.UserID, 106, 0, p_sort, coalesce(p_arm, 0),
        coalesce(nullif(btrim(p_des), ''), 'حقوق و دستمزد'), p_selected,
        (SELECT jsonb_agg(jsonb_build_object('RecNo', n.RecNo, 'Kind', n.DocumentType))
           FROM pg_temp.Tmp_Fee_Documents d
           JOIN Tbl_Fee_PostedDocuments n ON n.Company = v_actor.Company AND n.DocumentType = d.Kind
                                         AND n.Year = d.Year AND n.Month = d.Month AND n.PayDate = d.PayDate
                                         AND n.BehoofCode = d.BehoofCode AND n.FiatValue = d.FiatValue),
        'Tbl_Fee_TempAccounting', v_actor.Company, v_actor.UserID) v;

    PERFORM dbo.SP_Fee_SetAdvertNo(v_actor.Company, v_from, v_to, 0, v_voucher.AdvertNo, true);
    DELETE FROM Tbl_Fee_TempAccountingSimultaneous h
     WHERE h.Company = v_actor.Company AND h.UserID = v_actor.UserID AND h.SessionKey = v_session;
    DELETE FROM Tbl_Fee_TempAccounting t
     WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID AND t.SessionKey = v_session;
    RETURN QUERY SELECT v_voucher.AdvertNo;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_SendPosting(integer, varchar, varchar, text, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_SendPosting(integer, varchar, varchar, text, integer, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_SendPosting IS
    'Sends the staged payroll lines as one voucher of code 106 and writes the reference back, in the caller''s transaction; the contract is in the file''s head. Called by the payroll voucher window.';
