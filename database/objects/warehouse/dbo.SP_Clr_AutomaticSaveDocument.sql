-- The receipt an issue's confirmation issues when the company asks for it (Clr_AutomaticShfCellar): for a
-- transfer issue (1126) a transfer receipt (1007) into the counterpart warehouse from the issuing one, for
-- a consignment issue (1125) a consignment return (1045) into the warehouse whose CodeCellarage is the
-- counterpart account's code, from that account. The receipt copies the issue's header and rows, each row
-- based on its issue row and kept in the receiving warehouse's root place; it is numbered past the receiving
-- warehouse's highest number of the year, under its series' numbering lock. Runs in the confirmation's transaction
-- (so a refused confirmation leaves no receipt) for the functions that check the caller first; returns the
-- message to show.
CREATE OR REPLACE FUNCTION dbo.SP_Clr_AutomaticSaveDocument(p_company integer, p_kind integer, p_recno integer)
RETURNS text LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_issue Tbl_Clr_HeadDocument%ROWTYPE;
    h Tbl_Clr_HeadDocument%ROWTYPE;
    v_cellar record;
    v_count integer;
    v_key integer;
BEGIN
    SELECT * INTO v_issue FROM Tbl_Clr_HeadDocument d WHERE d.Company = p_company AND d.RecNo = p_recno;
    IF p_kind = 1126 THEN
        SELECT c.RecNo, c.NameCellar, v_issue.RNCellar AS Formal INTO v_cellar
          FROM Tbl_Clr_DefineCellar c WHERE c.Company = p_company AND c.RecNo = v_issue.RNFormal;
    ELSE
        SELECT c.RecNo, c.NameCellar, v_issue.RNFormal AS Formal INTO v_cellar
          FROM Tbl_Clr_DefineCellar c
         WHERE c.Company = p_company
           AND c.CodeCellarage = (SELECT f.CodeFormal FROM View_Acc_ListFormal f
                                   WHERE f.Company = p_company AND f.RecNo = v_issue.RNFormal LIMIT 1)
         ORDER BY c.RecNo LIMIT 1;
    END IF;
    IF v_cellar.RecNo IS NULL THEN
        RAISE EXCEPTION 'انبار رسید کننده مشخص نشده است' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument d
                WHERE d.Company = p_company AND d.IndexDocument = 1160 AND d.RNCellar = v_cellar.RecNo
                  AND d.FiscalYear = v_issue.FiscalYear) THEN
        RAISE EXCEPTION '%', 'در سال مالی جاری انبار "' || v_cellar.NameCellar || '" بسته شده است.'
            USING ERRCODE = 'check_violation';
    END IF;

    h := v_issue;
    h.IndexDocument := CASE p_kind WHEN 1126 THEN 1007 ELSE 1045 END;
    h.IndexBase := p_kind;
    h.RNCellar := v_cellar.RecNo;
    h.RNFormal := v_cellar.Formal;
    h.LockPid := NULL;
    h.LockUserID := NULL;
    -- The number's series lock (its kind's in the warehouse), then the keys, in the order every warehouse
    -- document writer takes their locks (dbo.SP_Clr_SaveDocument), then the day sequence.
    PERFORM Main.SP_LockNumberSeries(p_company, 'Tbl_Clr_HeadDocument.DocumentNo',
                                     Clr.Fun_NumberSeries(p_company, h.FiscalYear, h.IndexDocument, h.RNCellar));
    SELECT coalesce(max(d.DocumentNo), 0) + 1 INTO h.DocumentNo FROM Tbl_Clr_HeadDocument d
     WHERE d.Company = p_company AND d.FiscalYear = h.FiscalYear AND d.RNCellar = h.RNCellar;
    h.RecNo := Main.Fun_TakeKeysByBlock(p_company, 'dbo', 'Tbl_Clr_HeadDocument');

    SELECT count(*) INTO v_count FROM Tbl_Clr_DetailDocument d WHERE d.Company = p_company AND d.RefRecNo = p_recno;
    IF v_count > 0 THEN
        v_key := Main.Fun_TakeKeysByBlock(p_company, 'dbo', 'Tbl_Clr_DetailDocument', v_count);
    END IF;
    h.DayNo := Clr.Fun_NextDayNo(p_company, h.FiscalYear, h.DocumentDate, h.RecNo);
    INSERT INTO Tbl_Clr_HeadDocument SELECT h.*;
    IF v_count > 0 THEN
        INSERT INTO Tbl_Clr_DetailDocument
        SELECT (jsonb_populate_record(d, jsonb_build_object(
                   'drecno', v_key + row_number() OVER (ORDER BY d.Row, d.DRecNo) - 1, 'refrecno', h.RecNo,
                   'recnoadvert', d.DRecNo, 'indexadvert', p_kind, 'advertno', v_issue.DocumentNo,
                   'rndformal', h.RNFormal, 'ddocumentdate', h.DocumentDate, 'ddayno', h.DayNo,
                   'dfiscalyear', h.FiscalYear, 'dindexdocument', h.IndexDocument, 'drncellar', h.RNCellar,
                   'rnphysical', (SELECT p.RecNo FROM Tbl_Clr_PhysicalPlace p
                                   WHERE p.Company = p_company AND p.RNCellar = h.RNCellar AND p.RNChild = 0
                                   ORDER BY p.RecNo LIMIT 1)))).*
          FROM Tbl_Clr_DetailDocument d
         WHERE d.Company = p_company AND d.RefRecNo = p_recno;
    END IF;
    RETURN E'\n' || CASE p_kind WHEN 1126 THEN 'سند رسید انتقالی انبار با شماره' ELSE 'سند برگشت امانی انبار با شماره' END
        || '"' || h.DocumentNo || '" در ' || v_cellar.NameCellar || ' صادر شد.*';
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Clr_AutomaticSaveDocument(integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Clr_AutomaticSaveDocument IS
    'Issues the automatic receipt of a confirmed transfer or consignment issue; returns its message. Called by Clr.SP_ConfirmDocument.';
