-- Settles a sale invoice as it is issued, in the caller's transaction: p_export_type 2 in cash into the box of
-- the session user's cashier, 1 into p_account_bank, a card reader's bank account the user may use (p_serial
-- the card reader's receipt number). The treasury, which stands above sales, writes its own document through
-- dbo.SP_ExportSaleDocumentsToExrSystem (called only when it is installed); this side keeps the settlement
-- row and moves the invoice's settlement state with it as receipts do (Sal.SP_ReceiptDocumentStates: 3 its
-- whole total paid, else 2).
-- Held by the server: the session's own company and user and their right to enter or change documents of the
-- form; the document under its row lock, once (a second settlement, also from another session at the same
-- moment, is refused: the key of Sal.Tbl_InvoiceSettlement and of the treasury's line hold the same); not
-- void and not a return; the amount above 0 and not above what is open (the total less the advance payment
-- and what receipts settled of it);
-- a currency invoice's rate above 0, its amount in currency the rials over the rate.
DROP FUNCTION IF EXISTS Sal.SP_SettleInvoice(integer, numeric, integer, integer, text, integer);
CREATE FUNCTION Sal.SP_SettleInvoice(p_recno integer, p_amount numeric, p_export_type integer,
                                     p_account_bank integer, p_serial text, p_company integer DEFAULT NULL)
RETURNS TABLE (RefExchange integer, ExrDocumentNo integer, RecieptStatusIndex integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    h Sal.Tbl_HeadDocument%ROWTYPE;
    v_base integer := dbo.Fun_Acc_BaseValuta(v_company);
    v_valuta integer;
    v_rate numeric;
    v_open numeric;
    v_num numeric;
    v_rial numeric := round(coalesce(p_amount, 0));
    v_export regprocedure := to_regprocedure(
        'dbo.sp_exportsaledocumentstoexrsystem(integer, integer, integer, numeric, numeric, numeric, integer, integer, text)');
    v_exr record;
    v_state integer;
BEGIN
    IF p_export_type IS NULL OR p_export_type NOT IN (1, 2) THEN
        RAISE EXCEPTION 'نحوه تسویه نامعتبر است.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT * INTO h FROM Sal.Tbl_HeadDocument d WHERE d.Company = v_company AND d.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'سند مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Sal.SP_RequireProcessRight(h.RefProcess, h.RefForm, 'insert', 'edit');
    IF EXISTS (SELECT 1 FROM Sal.Tbl_InvoiceSettlement s WHERE s.Company = v_company AND s.RefSalDoc = p_recno) THEN
        RAISE EXCEPTION 'این فاکتور قبلا تسویه شده است.' USING ERRCODE = 'unique_violation';
    END IF;
    IF coalesce(h.IndexStatus, 0) = 3 THEN
        RAISE EXCEPTION 'سند ابطال شده قابل تسویه نیست.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Sal.Tbl_DefineProcess p
                WHERE p.Company = v_company AND p.RecNo = h.RefProcess AND p.IndexTypeProcess = 2) THEN
        RAISE EXCEPTION 'سند برگشت از فروش قابل تسویه نیست.' USING ERRCODE = 'check_violation';
    END IF;
    -- What receipts settled of it (under the same lock, Sal.Trg_ReceiptAndRefined_Limit) is not open.
    v_open := coalesce(h.SumTot, 0) - coalesce(h.PreAmountTot, 0)
              - coalesce((SELECT sum(r.Num) FROM Sal.Tbl_ReceiptAndRefined r
                           WHERE r.Company = v_company AND r.RefSalDoc = p_recno AND r.TaypeIndex = 1), 0);
    IF v_rial <= 0 THEN
        RAISE EXCEPTION 'مبلغ تسویه باید بیشتر از صفر باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_rial > v_open THEN
        RAISE EXCEPTION 'مبلغ تسویه بیشتر از مبلغ قابل پرداخت فاکتور (%) است.', trim_scale(v_open)
            USING ERRCODE = 'check_violation';
    END IF;
    -- The document's currency and rate: its last row's; none, the home currency at 1.
    SELECT d.RNValuta, d.CurEqualRate INTO v_valuta, v_rate FROM Sal.Tbl_DetailDocument d
     WHERE d.Company = v_company AND d.RefRecNo = p_recno ORDER BY d.Row DESC, d.DRecNo DESC LIMIT 1;
    IF v_valuta IS NULL OR v_valuta = v_base THEN
        v_valuta := v_base;
        v_rate := 1;
        v_num := v_rial;
    ELSIF coalesce(v_rate, 0) <= 0 THEN
        RAISE EXCEPTION 'نرخ ارز فاکتور صفر است؛ تسویه ممکن نیست.' USING ERRCODE = 'check_violation';
    ELSE
        v_num := round(v_rial / v_rate, 4);
    END IF;
    IF v_export IS NULL THEN
        RAISE EXCEPTION 'سیستم خزانه داری نصب نشده است.' USING ERRCODE = 'feature_not_supported';
    END IF;
    EXECUTE format('SELECT * FROM %s($1, $2, $3, $4, $5, $6, $7, $8, $9)', v_export::regproc)
       INTO v_exr USING v_company, p_recno, p_export_type, v_num, v_rial, v_rate, v_valuta, p_account_bank, p_serial;

    PERFORM Main.SP_SwitchRule('Sal.InvoiceSettlement', true);
    INSERT INTO Sal.Tbl_InvoiceSettlement (Company, RefSalDoc, ExportType, RNValuta, Rate, Num, Rial, RNAccountBank,
                                           Serial, RefExchange, ExrDRecNo, UserID)
    VALUES (v_company, p_recno, p_export_type, v_valuta, v_rate, v_num, v_rial,
            CASE WHEN p_export_type = 1 THEN p_account_bank END, nullif(p_serial, ''), v_exr.RecNo, v_exr.DRecNo,
            v_actor.UserID);
    PERFORM Main.SP_SwitchRule('Sal.InvoiceSettlement', false);
    PERFORM Sal.SP_ReceiptDocumentStates(v_company, ARRAY[p_recno]);
    SELECT d.RecieptStatusIndex INTO v_state FROM Sal.Tbl_HeadDocument d WHERE d.Company = v_company AND d.RecNo = p_recno;
    RETURN QUERY SELECT v_exr.RecNo::integer, v_exr.DocumentNo::integer, v_state;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SettleInvoice(integer, numeric, integer, integer, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SettleInvoice(integer, numeric, integer, integer, text, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SettleInvoice IS
    'Settles a sale invoice at issue in cash or by a card reader''s account through the treasury''s export. Called by TForm_Sal_InvoiceSettlement (InvoiceSettlementData::fSettle).';
