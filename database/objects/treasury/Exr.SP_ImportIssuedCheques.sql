-- The issued-cheque branch of Exr.SP_SaveDocumentImportedFromExcell: the user p_user's staged rows
-- (Exr.Tbl_TempImportCheque) grouped into documents by number, date, payee code and drawing account code,
-- each document checked and, when every row of it passes, saved by Exr.SP_SaveDocument in a step of its own
-- (so with every rule of an issue: the leaf free and locked, the account the user's, the balance). Every
-- refused document and row is reported with its reasons; nothing of a refused document is written.
-- p_established 1: opening issues (term and guarantee cheques dated before the system, outside every fiscal
-- year, without articles), under the opening issues' right that the save asks.
DROP FUNCTION IF EXISTS Exr.SP_ImportIssuedCheques(integer, integer, integer);
CREATE OR REPLACE FUNCTION Exr.SP_ImportIssuedCheques(p_company integer, p_rnfiscalyear integer, p_user integer,
                                                      p_established integer DEFAULT 0)
RETURNS text LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_year record;
    v_doc record;
    v_row record;
    v_party record;
    v_account integer;
    v_kind integer;
    v_errors text;
    v_result text := '';
    v_header jsonb;
    v_lines jsonb;
    v_head text;
BEGIN
    SELECT y.StartFiscalYear, y.EndFiscalYear INTO v_year FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = p_company AND y.RecNo = p_rnfiscalyear;
    FOR v_doc IN
        SELECT t.DocumentNo, t.DocumentDate, t.CodeFormal, t.CodeAccount
          FROM Exr.Tbl_TempImportCheque t WHERE t.Company = p_company AND t.UserID = p_user
         GROUP BY t.DocumentNo, t.DocumentDate, t.CodeFormal, t.CodeAccount
         ORDER BY t.DocumentNo, t.DocumentDate
    LOOP
        v_head := E'\r\nدر سند شماره:' || coalesce(v_doc.DocumentNo::text, '');
        v_errors := '';
        v_party := NULL;
        v_account := NULL;
        SELECT f.RecNo, f.StateFormal INTO v_party FROM View_Acc_ListFormal f
         WHERE f.Company = p_company AND f.CodeFormal = v_doc.CodeFormal AND f.StateFormal IN (2, 3, 7, 11)
         ORDER BY f.StateFormal LIMIT 1;
        SELECT a.RecNo INTO v_account FROM Tbl_Acc_DefineAccountBank a
         WHERE a.Company = p_company AND a.CodeAccount = v_doc.CodeAccount;
        v_kind := CASE v_party.StateFormal WHEN 7 THEN 1 WHEN 11 THEN 2 ELSE 0 END;
        IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(v_doc.DocumentDate), false) THEN
            v_errors := v_errors || v_head || ' تاریخ وارد شده نامعتبر است.';
        ELSIF p_established = 1 THEN
            IF EXISTS (SELECT 1 FROM Tbl_Main_DefineFiscalYear y
                        WHERE y.Company = p_company AND v_doc.DocumentDate BETWEEN y.StartFiscalYear AND y.EndFiscalYear) THEN
                v_errors := v_errors || v_head || ' تاریخ رسید نباید در بازه سالهای مالی باشد';
            END IF;
        ELSIF v_year IS NULL OR v_doc.DocumentDate NOT BETWEEN v_year.StartFiscalYear AND v_year.EndFiscalYear THEN
            v_errors := v_errors || v_head || ' تاريخ وارد شده در محدوده سال مالي نمي باشد';
        END IF;
        IF v_party.RecNo IS NULL THEN
            v_errors := v_errors || v_head || ' تفصیلی نامعتبر است';
        END IF;
        IF v_account IS NULL THEN
            v_errors := v_errors || v_head || ' حساب بانکی نامعتبر است';
        END IF;
        FOR v_row IN
            SELECT t.Row,
                   concat_ws(' ',
                       CASE WHEN coalesce(t.Id_OperationConsts, -1) NOT IN (5, 6, 7, 8)
                                 OR (p_established = 1 AND t.Id_OperationConsts = 5)
                                 OR (v_kind <> 0 AND t.Id_OperationConsts <> 5)
                            THEN 'نوع عملیات را انتخاب کنید!' END,
                       CASE WHEN coalesce(t.Serial, 0) = 0 OR v_account IS NULL
                                 OR NOT EXISTS (SELECT 1 FROM Exr.Fun_FreeChequeLeaves(p_company, v_account,
                                                                                       v_doc.DocumentDate, 0) f
                                                 WHERE f.Serial = t.Serial)
                            THEN 'سریال چک نامعتبر است' END,
                       CASE WHEN (SELECT count(*) FROM Exr.Tbl_TempImportCheque o
                                   WHERE o.Company = p_company AND o.UserID = p_user AND o.Serial = t.Serial
                                     AND o.CodeAccount IS NOT DISTINCT FROM t.CodeAccount) > 1
                            THEN 'در بانک:' || coalesce(t.CodeAccount, '') || ' سریال چک تکراری است' END,
                       CASE WHEN coalesce(t.Id_OperationConsts, 0) <> 8
                                 AND NOT coalesce(dbo.Fun_Main_ValidSolarDate(t.Date), false)
                            THEN 'تاریخ چک نامعتبر است'
                            WHEN t.Id_OperationConsts = 5 AND t.Date <> v_doc.DocumentDate
                            THEN 'تاریخ چک نمی تواند مخالف با تاریخ رسید باشد!'
                            WHEN coalesce(t.Id_OperationConsts, 0) NOT IN (5, 8)
                                 AND t.Date COLLATE "C" <= v_doc.DocumentDate COLLATE "C"
                            THEN 'تاریخ چک نمی تواند کوچکتر یا مساوی با تاریخ رسید باشد!' END,
                       CASE WHEN coalesce(t.Num, 0) = 0 THEN 'تعداد وارد نشده است' END,
                       CASE WHEN coalesce(t.RateValuta, 0) = 0 THEN 'نرخ ارز وارد نشده' END) AS Reasons
              FROM Exr.Tbl_TempImportCheque t
             WHERE t.Company = p_company AND t.UserID = p_user AND t.DocumentNo IS NOT DISTINCT FROM v_doc.DocumentNo
               AND t.DocumentDate IS NOT DISTINCT FROM v_doc.DocumentDate
               AND t.CodeFormal IS NOT DISTINCT FROM v_doc.CodeFormal
               AND t.CodeAccount IS NOT DISTINCT FROM v_doc.CodeAccount
             ORDER BY t.AutoNumber
        LOOP
            IF v_row.Reasons <> '' THEN
                v_errors := v_errors || E'\r\n' || v_head || ' ردیف شماره:' || v_row.Row || ' ' || v_row.Reasons;
            END IF;
        END LOOP;
        IF v_errors <> '' THEN
            v_result := v_result || v_errors;
            CONTINUE;
        END IF;

        v_header := jsonb_build_object(
            'fiscalyear', v_year.StartFiscalYear, 'indexdocument', 203, 'documentdate', v_doc.DocumentDate,
            'indexbase', 1, 'indexnow', 1, 'accounting', CASE WHEN p_established = 1 THEN 0 ELSE 1 END,
            'established', p_established, 'indexkind', v_kind,
            'rnaccountbank', v_account,
            'rnpersona', CASE WHEN v_party.StateFormal = 2 THEN v_party.RecNo END,
            'rncompany', CASE WHEN v_party.StateFormal = 3 THEN v_party.RecNo END,
            'rnaccountbank_formal', CASE WHEN v_party.StateFormal = 7 THEN v_party.RecNo END,
            'rncash', CASE WHEN v_party.StateFormal = 11 THEN v_party.RecNo END);
        SELECT jsonb_agg(jsonb_build_object(
                   'serial', t.Serial, 'date', CASE WHEN t.Id_OperationConsts = 8 THEN NULL ELSE t.Date END,
                   'num', t.Num, 'ratevaluta', t.RateValuta, 'inferiorno', t.InferiorNo, 'des', t.Des,
                   'id_operationconsts', t.Id_OperationConsts)
                   ORDER BY t.AutoNumber)
          INTO v_lines
          FROM Exr.Tbl_TempImportCheque t
         WHERE t.Company = p_company AND t.UserID = p_user AND t.DocumentNo IS NOT DISTINCT FROM v_doc.DocumentNo
           AND t.DocumentDate IS NOT DISTINCT FROM v_doc.DocumentDate
           AND t.CodeFormal IS NOT DISTINCT FROM v_doc.CodeFormal
           AND t.CodeAccount IS NOT DISTINCT FROM v_doc.CodeAccount;
        BEGIN
            PERFORM Exr.SP_SaveDocument(p_company, v_header, v_lines, NULL);
        EXCEPTION WHEN OTHERS THEN
            v_result := v_result || v_head || ' ' || SQLERRM;
        END;
    END LOOP;
    RETURN v_result;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_ImportIssuedCheques(integer, integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Exr.SP_ImportIssuedCheques IS
    'Saves the documents of a user''s staged issued-cheque rows, reporting every refused one. Called by Exr.SP_SaveDocumentImportedFromExcell.';
