-- One cell of a received voucher's line corrected before the voucher is issued: a code, the description,
-- an amount (the other side then cleared) or the follow-up. The staging lines are read-only to users; this
-- is their one writer besides the importers, for the session's company, with the edit right of the issue
-- (456), on a voucher still waiting to be issued. The field is one of a fixed list and the value a value.
CREATE OR REPLACE FUNCTION dbo.SP_Acc_CorrectReceivedLine(p_company integer, p_recno integer, p_row integer,
                                                         p_field text, p_value text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_value text := NULLIF(btrim(p_value), '');
    v_amount numeric;
    v_lines integer;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 456);
    -- The header locked, so an issue running meanwhile waits for the correction.
    PERFORM 1 FROM Tbl_Acc_Temp_HeadDocumentAccounting h
     WHERE h.Company = p_company AND h.RecNo = p_recno AND h.AdvertNo = -1 FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'سند دریافتی برای صدور یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    IF p_field IN ('Debtor', 'Creditor') THEN
        BEGIN
            v_amount := COALESCE(v_value, '0')::numeric(19,4);
        EXCEPTION WHEN others THEN
            RAISE EXCEPTION 'مبلغ نامعتبر است' USING ERRCODE = '22023';
        END;
        IF v_amount < 0 THEN
            RAISE EXCEPTION 'مبلغ نامعتبر است' USING ERRCODE = '22023';
        END IF;
    ELSIF p_field = 'DateDetection' AND v_value IS NOT NULL AND v_value !~ '^\d{4}/\d{2}/\d{2}$' THEN
        RAISE EXCEPTION 'تاریخ پیگیری نامعتبر است' USING ERRCODE = '22023';
    ELSIF p_field IS NULL OR p_field NOT IN ('CodeMoein', 'CodeFormal', 'CodeCostCenter', 'CodeProject', 'Des',
                                             'DateDetection', 'NoDetection') THEN
        RAISE EXCEPTION 'ستون نامعتبر است' USING ERRCODE = '22023';
    END IF;
    UPDATE Tbl_Acc_Temp_DetailDocumentAccounting d
       SET CodeMoein = CASE WHEN p_field = 'CodeMoein' THEN v_value ELSE d.CodeMoein END,
           -- A new detail code is looked up again over every kind its Moein allows.
           CodeFormal = CASE WHEN p_field = 'CodeFormal' THEN v_value ELSE d.CodeFormal END,
           StateFormal = CASE WHEN p_field IN ('CodeFormal', 'CodeMoein') THEN NULL ELSE d.StateFormal END,
           CodeCostCenter = CASE WHEN p_field = 'CodeCostCenter' THEN v_value ELSE d.CodeCostCenter END,
           CodeProject = CASE WHEN p_field = 'CodeProject' THEN v_value ELSE d.CodeProject END,
           Des = CASE WHEN p_field = 'Des' THEN v_value ELSE d.Des END,
           Debtor = CASE WHEN p_field = 'Debtor' THEN v_amount
                         WHEN p_field = 'Creditor' AND v_amount <> 0 THEN 0 ELSE d.Debtor END,
           Creditor = CASE WHEN p_field = 'Creditor' THEN v_amount
                           WHEN p_field = 'Debtor' AND v_amount <> 0 THEN 0 ELSE d.Creditor END,
           DateDetection = CASE WHEN p_field = 'DateDetection' THEN v_value ELSE d.DateDetection END,
           NoDetection = CASE WHEN p_field = 'NoDetection' THEN left(v_value, 35) ELSE d.NoDetection END
     WHERE d.Company = p_company AND d.RefRecNo = p_recno AND d.Row = p_row;
    GET DIAGNOSTICS v_lines = ROW_COUNT;
    IF v_lines <> 1 THEN
        RAISE EXCEPTION 'سطر سند دریافتی یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
END $$;

REVOKE ALL ON FUNCTION dbo.SP_Acc_CorrectReceivedLine(integer, integer, integer, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_CorrectReceivedLine(integer, integer, integer, text, text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Acc_CorrectReceivedLine IS
    'One cell of a received voucher''s line corrected before its issue. Called by the auxiliary-system window.';
