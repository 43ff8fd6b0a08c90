-- Turns the session user's staged spreadsheet rows of received cheques (Exr.Tbl_TempImportCheque) into
-- documents of kind 207, in the caller's transaction: one document per document number, date, counter
-- party, cash box and currency, each saved by Exr.SP_SaveDocument (so with every check of a save) in a
-- step of its own. A document with a refused row is not written, and every refused row is reported; the
-- documents that pass stay written for the caller to commit or roll back. A serial already in the
-- company's treasury lines refuses the whole import. Result: the report, empty when everything was written.
-- Issued cheques (203): one document per document number, date, payee and drawing account, its payment kind
-- by the payee's kind (a person or company, another bank account, a cash box); each row a free leaf of the
-- account (Exr.Fun_FreeChequeLeaves), saved as the issue window saves, with the same checks; with
-- p_established 1 as opening issues (Exr.SP_ImportIssuedCheques).
DROP FUNCTION IF EXISTS Exr.SP_SaveDocumentImportedFromExcell(integer, integer, integer, integer);
CREATE FUNCTION Exr.SP_SaveDocumentImportedFromExcell(p_company integer, p_rnfiscalyear integer,
                                                     p_indexdocument integer, p_established integer)
RETURNS TABLE (OperationResult text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := Exr.Fun_ActingUser(p_company);
    v_year record;
    v_base integer := dbo.Fun_Acc_BaseValuta(p_company);
    v_doc record;
    v_row record;
    v_party record;
    v_box integer;
    v_valuta integer;
    v_errors text;
    v_result text := '';
    v_lines jsonb;
    v_header jsonb;
BEGIN
    IF p_indexdocument NOT IN (203, 207) THEN
        RETURN QUERY SELECT '';
        RETURN;
    END IF;
    -- A received cheque's opening flag is refused by the save of each document (and reported).
    IF coalesce(p_established, 0) NOT IN (0, 1) THEN
        RAISE EXCEPTION 'این سند را نمی توان به عنوان سند استقرار ثبت کرد' USING ERRCODE = 'check_violation';
    END IF;
    -- The import asks the kind's new right (and an opening one the opening issues' right) before it reads a row.
    PERFORM Exr.Fun_ActingUser(p_company, r.NewRight) FROM Exr.Tbl_DocumentKindRights r
      WHERE r.IndexDocument = p_indexdocument;
    IF p_indexdocument = 203 AND p_established = 1 THEN
        PERFORM Exr.Fun_ActingUser(p_company, 205);
    END IF;
    IF p_indexdocument = 203 THEN
        RETURN QUERY SELECT Exr.SP_ImportIssuedCheques(p_company, p_rnfiscalyear, v_user, p_established);
        RETURN;
    END IF;
    SELECT y.StartFiscalYear, y.EndFiscalYear INTO v_year FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = p_company AND y.RecNo = p_rnfiscalyear;
    IF EXISTS (SELECT 1 FROM Exr.Tbl_TempImportCheque t
                 JOIN Tbl_Exr_DetailDocument d ON d.Company = t.Company AND d.Serial = t.Serial
                  AND d.Series = t.Series
                WHERE t.Company = p_company AND t.UserID = v_user) THEN
        RETURN QUERY SELECT E'\r\n سریال چک تکراری است';
        RETURN;
    END IF;

    FOR v_doc IN
        SELECT t.DocumentNo, t.DocumentDate, t.CodeFormal, t.CodeCash, t.CodeValuta
          FROM Exr.Tbl_TempImportCheque t WHERE t.Company = p_company AND t.UserID = v_user
         GROUP BY t.DocumentNo, t.DocumentDate, t.CodeFormal, t.CodeCash, t.CodeValuta
         ORDER BY t.DocumentNo, t.DocumentDate
    LOOP
        v_errors := '';
        SELECT f.RecNo, f.StateFormal INTO v_party FROM View_Acc_ListFormal f
         WHERE f.Company = p_company AND f.CodeFormal = v_doc.CodeFormal AND f.StateFormal IN (2, 3, 7)
         ORDER BY f.StateFormal LIMIT 1;
        SELECT c.RecNo INTO v_box FROM Tbl_Acc_DefineCash c WHERE c.Company = p_company AND c.CodeCash = v_doc.CodeCash;
        SELECT v.RecNo INTO v_valuta FROM Tbl_Acc_DefineValuta v
         WHERE v.Company = p_company AND v.CodeFormal = v_doc.CodeValuta;
        IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(v_doc.DocumentDate), false) THEN
            v_errors := v_errors || E'\r\nدر سند شماره:' || v_doc.DocumentNo || ' تاریخ وارد شده نامعتبر است.';
        ELSIF v_year IS NULL OR v_doc.DocumentDate NOT BETWEEN v_year.StartFiscalYear AND v_year.EndFiscalYear THEN
            v_errors := v_errors || E'\r\nدر سند شماره:' || v_doc.DocumentNo || ' تاریخ رسید باید در بازه سالهای مالی باشد';
        END IF;
        IF v_party.RecNo IS NULL THEN
            v_errors := v_errors || E'\r\nدر سند شماره:' || v_doc.DocumentNo || ' تفصیلی نامعتبر است';
        END IF;
        IF v_box IS NULL THEN
            v_errors := v_errors || E'\r\nدر سند شماره:' || v_doc.DocumentNo || 'صندوق نامعتبر است';
        END IF;
        IF v_valuta IS NULL THEN
            v_errors := v_errors || E'\r\nدر سند شماره:' || v_doc.DocumentNo || 'ارز نامعتبر است';
        END IF;
        -- Every refused row of the document, each with every reason it has.
        FOR v_row IN
            SELECT t.Row,
                   concat_ws(' ',
                       CASE WHEN NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineBank b
                                              WHERE b.Company = p_company AND b.NameBank = t.NameBank)
                            THEN 'نام بانک نامعتبر است' END,
                       CASE WHEN coalesce(t.Id_OperationConsts, -1) NOT IN (9, 10, 11)
                            THEN 'نوع عملیات را انتخاب کنید!' END,
                       CASE WHEN NOT coalesce(dbo.Fun_Main_ValidSolarDate(t.Date), false)
                            THEN 'تاریخ چک نامعتبر است' END,
                       CASE WHEN coalesce(t.Num, 0) = 0 THEN 'تعداد وارد نشده است' END,
                       CASE WHEN coalesce(t.RateValuta, 0) = 0 THEN 'نرخ ارز وارد نشده' END,
                       CASE WHEN (SELECT count(*) FROM Exr.Tbl_TempImportCheque o
                                   WHERE o.Company = p_company AND o.UserID = v_user AND o.Serial = t.Serial
                                     AND o.Series = t.Series) > 1
                            THEN 'سریال چک تکراری است' END) AS Reasons
              FROM Exr.Tbl_TempImportCheque t
             WHERE t.Company = p_company AND t.UserID = v_user AND t.DocumentNo IS NOT DISTINCT FROM v_doc.DocumentNo
               AND t.DocumentDate IS NOT DISTINCT FROM v_doc.DocumentDate
               AND t.CodeFormal IS NOT DISTINCT FROM v_doc.CodeFormal AND t.CodeCash IS NOT DISTINCT FROM v_doc.CodeCash
               AND t.CodeValuta IS NOT DISTINCT FROM v_doc.CodeValuta
             ORDER BY t.AutoNumber
        LOOP
            IF v_row.Reasons <> '' THEN
                v_errors := v_errors || E'\r\n\nدر سند شماره:' || v_doc.DocumentNo || ' ردیف شماره:' || v_row.Row
                            || ' ' || v_row.Reasons;
            END IF;
        END LOOP;
        IF v_errors <> '' THEN
            v_result := v_result || v_errors;
            CONTINUE;
        END IF;

        v_header := jsonb_build_object(
            'fiscalyear', v_year.StartFiscalYear, 'indexdocument', 207, 'documentdate', v_doc.DocumentDate,
            'indexbase', 1, 'indexnow', 1, 'accounting', 1, 'established', coalesce(p_established, 0),
            'codecash', v_doc.CodeCash, 'rncash', v_box, 'codeformal', v_doc.CodeFormal, 'rnvaluta', v_valuta,
            'rnpersona', CASE WHEN v_party.StateFormal = 2 THEN v_party.RecNo END,
            'rncompany', CASE WHEN v_party.StateFormal = 3 THEN v_party.RecNo END,
            'rnaccountbank_formal', CASE WHEN v_party.StateFormal = 7 THEN v_party.RecNo END);
        SELECT jsonb_agg(jsonb_build_object(
                   'serial', t.Serial, 'series', t.Series, 'date', t.Date, 'num', t.Num, 'ratevaluta', t.RateValuta,
                   'rial', t.Rial, 'inferiorno', t.InferiorNo, 'des', t.Des, 'namearm', t.NameArm,
                   'id_operationconsts', t.Id_OperationConsts, 'drnvaluta', v_valuta,
                   'drnbank', (SELECT b.RecNo FROM Tbl_Acc_DefineBank b
                                WHERE b.Company = p_company AND b.NameBank = t.NameBank),
                   'rnmoein', (SELECT o.RNMoein FROM Tbl_Exr_DefineOperation o
                                WHERE o.Company = p_company AND o.Id_OperationConsts = t.Id_OperationConsts
                                  AND o.IsDefault = 1 AND o.IsValuta = CASE WHEN v_valuta = v_base THEN 0 ELSE 1 END))
                   ORDER BY t.AutoNumber)
          INTO v_lines
          FROM Exr.Tbl_TempImportCheque t
         WHERE t.Company = p_company AND t.UserID = v_user AND t.DocumentNo IS NOT DISTINCT FROM v_doc.DocumentNo
           AND t.DocumentDate IS NOT DISTINCT FROM v_doc.DocumentDate
           AND t.CodeFormal IS NOT DISTINCT FROM v_doc.CodeFormal AND t.CodeCash IS NOT DISTINCT FROM v_doc.CodeCash
           AND t.CodeValuta IS NOT DISTINCT FROM v_doc.CodeValuta;
        BEGIN
            PERFORM Exr.SP_SaveDocument(p_company, v_header, v_lines, NULL);
        EXCEPTION WHEN OTHERS THEN
            v_result := v_result || E'\r\nدر سند شماره:' || v_doc.DocumentNo || ' ' || SQLERRM;
        END;
    END LOOP;
    RETURN QUERY SELECT v_result;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_SaveDocumentImportedFromExcell(integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_SaveDocumentImportedFromExcell(integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_SaveDocumentImportedFromExcell IS
    'Saves the documents of the session user''s staged received-cheque rows, reporting every refused row; the contract is in the file''s head. Called by fExrImportChequeDocuments.';
