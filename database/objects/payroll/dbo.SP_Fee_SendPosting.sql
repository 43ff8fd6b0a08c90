-- Sends the session's own staged payroll lines as one voucher of code 106 through Acc.SP_SendAndSaveDocument
-- and writes its reference back into the payroll rows of the documents the build held, in the caller's one
-- transaction (a failure anywhere leaves neither voucher nor reference). Needs right 734 and the session's
-- own company. The session must hold its build's documents, and every row its build staged to mark must
-- still be unposted (else the voucher is refused as changed since the build); no line may carry an error. The ledger records each document (its number in Tbl_Fee_PostedDocuments), so none is in two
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
    v_changed text := 'اسناد انتخابی پس از ساخت آرتیکل ها تغییر کرده اند؛ لطفا به روز رسانی کنید.';
    v_rows bigint;
    v_voucher record;
BEGIN
    PERFORM Clr.SP_RequireRight(734);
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
    -- The rows the voucher marks are those the build staged beside its lines, read under its holds (which
    -- keep the documents' writers off until the commit), not read again; the mark counts them below.
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Fee_Documents d
                WHERE NOT EXISTS (SELECT 1 FROM Tbl_Fee_TempAccountingRows r
                                   WHERE r.Company = v_actor.Company AND r.UserID = v_actor.UserID
                                     AND r.SessionKey = v_session AND r.DocumentType = d.Kind AND r.Year = d.Year
                                     AND r.Month = d.Month AND r.PayDate = d.PayDate
                                     AND r.BehoofCode = d.BehoofCode AND r.FiatValue = d.FiatValue)) THEN
        RAISE EXCEPTION '%', v_changed USING ERRCODE = 'serialization_failure';
    END IF;
    v_rows := (SELECT sum(cardinality(r.PersonelCodes)) FROM Tbl_Fee_TempAccountingRows r
                WHERE r.Company = v_actor.Company AND r.UserID = v_actor.UserID AND r.SessionKey = v_session);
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

    -- Each staged row is marked by its key where it is still unposted: a row posted or gone since the build
    -- refuses the send, and the voucher goes with it.
    IF dbo.SP_Fee_SetAdvertNo(v_actor.Company, NULL, NULL, 0, v_voucher.AdvertNo, v_actor.UserID, v_session)
       <> v_rows THEN
        RAISE EXCEPTION '%', v_changed USING ERRCODE = 'serialization_failure';
    END IF;
    DELETE FROM Tbl_Fee_TempAccountingSimultaneous h
     WHERE h.Company = v_actor.Company AND h.UserID = v_actor.UserID AND h.SessionKey = v_session;
    DELETE FROM Tbl_Fee_TempAccounting t
     WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID AND t.SessionKey = v_session;
    DELETE FROM Tbl_Fee_TempAccountingRows t
     WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID AND t.SessionKey = v_session;
    RETURN QUERY SELECT v_voucher.AdvertNo;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_SendPosting(integer, varchar, varchar, text, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_SendPosting(integer, varchar, varchar, text, integer, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_SendPosting IS
    'Sends the staged payroll lines as one voucher of code 106 and writes the reference back, in the caller''s transaction; the contract is in the file''s head. Called by the payroll voucher window.';
