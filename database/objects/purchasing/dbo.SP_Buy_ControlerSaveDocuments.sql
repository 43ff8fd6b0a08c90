-- The header checks and day sequence of a service purchase document's save, in the caller's transaction:
-- the date inside its fiscal year (20), the supplier the kind asks for, an active detail account of a kind
-- the kind allows (2), the cost centre (3) and activity (4) when the kind keeps them on the header, active
-- ones; a contract basis an active contract of the document's supplier unless it is general (21); an order
-- basis a confirmed goods purchase order (22). Accounts, contract and order are checked only when new or
-- changed, so that a document whose account was closed later is saved as it stands. Then the day sequence:
-- kept while the date stays, else the next of the date, claimed without waiting (Main.Fun_NextDayNo).
-- The number is the save's last step (dbo.SP_Buy_NumberDocument).
-- p_header: the header as dbo.SP_Buy_SaveDocument has settled it (Tbl_Buy_HeadDocument's columns; RecNo 0
-- for a new document). A refusal is returned, not raised: ErrorCode and ErrorMessages, with DayNo 0; the
-- save refuses whenever either is set.
DROP FUNCTION IF EXISTS dbo.SP_Buy_ControlerSaveDocuments(jsonb);
CREATE FUNCTION dbo.SP_Buy_ControlerSaveDocuments(p_header jsonb,
                                                  OUT DayNo integer, OUT ErrorMessages text,
                                                  OUT ErrorCode integer)
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    h Tbl_Buy_HeadDocument%ROWTYPE := jsonb_populate_record(NULL::Tbl_Buy_HeadDocument, p_header);
    v_old Tbl_Buy_HeadDocument%ROWTYPE;
    v_new boolean := coalesce(h.RecNo, 0) <= 0;
    v_set Tbl_Clr_SetupDocuments%ROWTYPE;
    v_year record;
    v_treaty Tbl_Buy_DefineTreaty%ROWTYPE;
    v_kinds integer[];
BEGIN
    DayNo := 0;
    ErrorMessages := '';
    ErrorCode := 0;
    IF NOT v_new THEN
        SELECT * INTO v_old FROM Tbl_Buy_HeadDocument d WHERE d.Company = h.Company AND d.RecNo = h.RecNo;
    END IF;
    SELECT * INTO v_set FROM Tbl_Clr_SetupDocuments s WHERE s.Company = h.Company AND s.IndexKind = h.IndexDocument;

    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(h.DocumentDate), false) THEN
        ErrorCode := 20;
        ErrorMessages := 'تاریخ وارد شده نامعتبر است.';
        RETURN;
    END IF;
    SELECT y.StartFiscalYear, y.EndFiscalYear INTO v_year FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = h.Company AND y.StartFiscalYear = h.FiscalYear;
    IF NOT FOUND OR h.DocumentDate < v_year.StartFiscalYear OR h.DocumentDate > v_year.EndFiscalYear THEN
        ErrorCode := 20;
        ErrorMessages := 'تاریخ ورودی باید در محدوده سال مالی باشد.';
        RETURN;
    END IF;

    v_kinds := ARRAY(SELECT nullif(btrim(k), '')::integer
                       FROM unnest(string_to_array(coalesce(v_set.StateFormal, ''), ',')) k
                      WHERE btrim(k) ~ '^[0-9]+$' AND btrim(k) <> '0');
    IF cardinality(v_kinds) > 0 AND coalesce(v_set.RowFormal, 0) = 0 AND h.RNFormal IS NULL THEN
        ErrorCode := 2;
        ErrorMessages := coalesce(v_set.NameFormal, 'فروشنده') || ' وارد نشده است!';
        RETURN;
    END IF;
    IF h.RNFormal IS NOT NULL AND (v_new OR h.RNFormal IS DISTINCT FROM v_old.RNFormal)
       AND NOT EXISTS (SELECT 1 FROM View_Acc_ListFormal f
                        WHERE f.Company = h.Company AND f.RecNo = h.RNFormal AND f.Active = 1
                          AND (cardinality(v_kinds) = 0 OR f.StateFormal = ANY (v_kinds))) THEN
        ErrorCode := 2;
        ErrorMessages := coalesce(v_set.NameFormal, 'فروشنده') || ' وارد نشده است!';
        RETURN;
    END IF;
    IF (coalesce(v_set.CostCenter, 0) = 1 AND coalesce(v_set.RowCostCenter, 0) = 0 AND h.RNCostCenter IS NULL)
       OR (h.RNCostCenter IS NOT NULL AND (v_new OR h.RNCostCenter IS DISTINCT FROM v_old.RNCostCenter)
           AND NOT EXISTS (SELECT 1 FROM View_Acc_ListFormal f WHERE f.Company = h.Company AND f.RecNo = h.RNCostCenter
                              AND f.Active = 1 AND f.StateFormal = 4)) THEN
        ErrorCode := 3;
        ErrorMessages := 'مرکز مسئولیت وارد نشده است!';
        RETURN;
    END IF;
    IF (coalesce(v_set.Project, 0) = 1 AND coalesce(v_set.RowProject, 0) = 0 AND h.RNProject IS NULL)
       OR (h.RNProject IS NOT NULL AND (v_new OR h.RNProject IS DISTINCT FROM v_old.RNProject)
           AND NOT EXISTS (SELECT 1 FROM View_Acc_ListFormal f WHERE f.Company = h.Company AND f.RecNo = h.RNProject
                              AND f.Active = 1 AND f.StateFormal = 5)) THEN
        ErrorCode := 4;
        ErrorMessages := 'فعالیت وارد نشده است!';
        RETURN;
    END IF;

    IF h.TypeBase = 1 AND h.RefDocument IS NOT NULL
       AND (v_new OR h.RefDocument IS DISTINCT FROM v_old.RefDocument OR h.RNFormal IS DISTINCT FROM v_old.RNFormal) THEN
        SELECT * INTO v_treaty FROM Tbl_Buy_DefineTreaty t WHERE t.Company = h.Company AND t.RecNo = h.RefDocument;
        IF NOT FOUND OR v_treaty.IsActive <> 1 THEN
            ErrorCode := 21;
            ErrorMessages := 'قرارداد انتخاب شده فعال نیست.';
            RETURN;
        END IF;
        IF v_treaty.IsGeneral <> 1 AND h.RNFormal IS DISTINCT FROM coalesce(v_treaty.RNPersona, v_treaty.RNCompany) THEN
            ErrorCode := 21;
            ErrorMessages := 'طرف قرارداد با ' || coalesce(v_set.NameFormal, 'فروشنده') || ' سند یکی نیست.';
            RETURN;
        END IF;
    END IF;
    IF h.TypeBase = 0 AND h.RefSale IS NOT NULL AND (v_new OR h.RefSale IS DISTINCT FROM v_old.RefSale)
       AND NOT EXISTS (SELECT 1 FROM Clr.Tbl_HeadOrderBuy o WHERE o.Company = h.Company AND o.RecNo = h.RefSale
                          AND o.IndexDocument = 1166 AND o.IndexStatus = 2) THEN
        ErrorCode := 22;
        ErrorMessages := 'سفارش انتخاب شده تایید شده نیست.';
        RETURN;
    END IF;

    -- The day sequence: kept while the date stays, else the next of the date, claimed without waiting (the
    -- rows carry it). The number comes last in the save (dbo.SP_Buy_NumberDocument).
    IF NOT v_new AND v_old.DocumentDate = h.DocumentDate AND coalesce(v_old.DayNo, 0) > 0 THEN
        DayNo := v_old.DayNo;
    ELSE
        DayNo := Main.Fun_NextDayNo('Tbl_Buy_HeadDocument', h.Company, h.FiscalYear, h.DocumentDate, h.RecNo);
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_ControlerSaveDocuments(jsonb) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Buy_ControlerSaveDocuments IS
    'Header checks, number and day sequence of a service purchase save; returns its refusals. Called by dbo.SP_Buy_SaveDocument.';
