-- The next number of a new sale document and the series it is taken in: one past the series' highest, at
-- least the numbering row's start number, refused beyond its end number. It takes the series' numbering
-- lock, held until the caller's transaction ends, and the governing numbering row's share lock (its
-- numbering cannot change meanwhile): the caller writes the number into its header and commits, so it
-- calls this last in its save, just before it commits, to hold the lock as briefly as it can. The unique
-- index of (company, series, number) backs the lock.
CREATE OR REPLACE FUNCTION Sal.Fun_NextDocumentNo(p_company integer, p_form integer, p_process integer,
                                                  p_sale_center integer, p_sale_method integer,
                                                  p_fiscal_year text, OUT DocumentNo integer, OUT NumberSeries text)
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    r Sal.Tbl_DocumentNo;
    v_max integer;
BEGIN
    r := Sal.Fun_NumberingRow(p_company, p_form, p_fiscal_year);
    IF r.RecNo IS NOT NULL THEN
        PERFORM 1 FROM Sal.Tbl_DocumentNo d WHERE d.Company = p_company AND d.RecNo = r.RecNo FOR SHARE;
        r := Sal.Fun_NumberingRow(p_company, p_form, p_fiscal_year);
    END IF;
    NumberSeries := Sal.Fun_NumberSeries(p_company, p_form, p_process, p_sale_center, p_sale_method, p_fiscal_year);
    IF NumberSeries IS NULL THEN
        RAISE EXCEPTION 'فرم و سال مالی سند مشخص نشده است.' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Main.SP_LockNumberSeries(p_company, 'Sal.Tbl_HeadDocument.DocumentNo', NumberSeries);
    SELECT max(h.DocumentNo) INTO v_max FROM Sal.Tbl_HeadDocument h
     WHERE h.Company = p_company AND h.NumberSeries = Fun_NextDocumentNo.NumberSeries;
    DocumentNo := greatest(coalesce(v_max, 0) + 1, coalesce(r.MinNo, 1));
    IF DocumentNo > r.MaxNo THEN
        RAISE EXCEPTION 'شماره سند در محدوده تعریف شده نمی باشد.' USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_NextDocumentNo(integer, integer, integer, integer, integer, text) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_NextDocumentNo IS
    'The next number of a new sale document in its series, under the series'' numbering lock. Called by the sale document save, last before it commits.';
