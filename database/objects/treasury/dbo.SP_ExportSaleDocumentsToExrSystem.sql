-- Issues the treasury document of a sale invoice settled as it is issued, through the treasury's own save
-- (Exr.SP_SaveDocument: the kind's rights, bank accounts the user may use, the cashier of the box on the date,
-- numbers under their locks, the automatic articles), in the caller's transaction: p_export_type 2 a cash
-- receipt (201) into the box of the session user's cashier on the invoice's date, 1 a bank advice of deposit
-- (200) into p_account_bank, a card reader's active account, p_serial its receipt number. One line, based on
-- the invoice (AdvertIndex 3998, AdvertRecNo its key, AdvertNo its number), with the amount in currency and
-- in rials as the caller worked them from the rate, paid by the invoice's customer. The caller
-- (Sal.SP_SettleInvoice) holds the invoice's lock and asked the sales side's rights and bounds; a user
-- without the kind's new right is told where it is given (Exr.SP_RequireKindRights).
-- Result: the treasury document, its line and its number.
DROP FUNCTION IF EXISTS dbo.SP_ExportSaleDocumentsToExrSystem(integer, integer, integer, numeric, numeric, numeric,
                                                              integer, integer, text);
CREATE FUNCTION dbo.SP_ExportSaleDocumentsToExrSystem(p_company integer, p_recno integer, p_export_type integer,
                                                      p_num numeric, p_rial numeric, p_rate numeric,
                                                      p_valuta integer, p_account_bank integer, p_serial text)
RETURNS TABLE (RecNo integer, DRecNo integer, DocumentNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    s record;
    v_party record;
    v_box integer;
    v_code varchar;
    v_account integer;
    v_kind integer := CASE p_export_type WHEN 1 THEN 200 WHEN 2 THEN 201 END;
    v_header jsonb;
    v_line jsonb;
    v_doc record;
BEGIN
    IF v_kind IS NULL THEN
        RAISE EXCEPTION 'نحوه تسویه نامعتبر است.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM Exr.SP_RequireKindRights(v_company, ARRAY[v_kind]);
    SELECT d.RecNo, d.DocumentNo, d.DocumentDate, d.FiscalYear, d.RefCustomer INTO s
      FROM Sal.Tbl_HeadDocument d WHERE d.Company = v_company AND d.RecNo = p_recno;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'سند مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    -- The payer: the customer's detail account when it is a person or a company.
    SELECT f.RecNo, f.StateFormal INTO v_party
      FROM Sal.Tbl_DefineCustomer c JOIN View_Acc_ListFormal f ON f.Company = c.Company AND f.RecNo = c.RefFormal
     WHERE c.Company = v_company AND c.RecNo = s.RefCustomer AND f.StateFormal IN (2, 3);
    IF v_kind = 201 THEN
        SELECT a.RecNo, a.CodeCash INTO v_box, v_code
          FROM Tbl_Acc_DefineCash a
         WHERE a.Company = v_company
           AND a.RecNo = (SELECT min(b) FROM unnest(Exr.Fun_CashierBoxes(v_company, v_actor.UserID, s.DocumentDate)) b);
        IF v_box IS NULL THEN
            RAISE EXCEPTION 'صندوق خزانه داری وارد نشده است!' USING ERRCODE = 'check_violation';
        END IF;
    ELSE
        SELECT b.RecNo INTO v_account FROM Tbl_Acc_DefineAccountBank b
         WHERE b.Company = v_company AND b.RecNo = p_account_bank AND b.Active = 1 AND b.AttachedPos = 1
           AND (v_actor.UserID = 0 OR dbo.Fun_Acc_AccountBankReadable(v_company, b.RecNo));
        IF v_account IS NULL THEN
            RAISE EXCEPTION 'حساب بانکی کارت خوان انتخاب نشده یا در دسترس کاربر نیست.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    v_header := jsonb_strip_nulls(jsonb_build_object(
        'fiscalyear', s.FiscalYear, 'indexdocument', v_kind, 'documentdate', s.DocumentDate, 'indexkind', 0,
        'codecash', v_code,
        'rnpersona', CASE WHEN v_kind = 201 AND v_party.StateFormal = 2 THEN v_party.RecNo END,
        'rncompany', CASE WHEN v_kind = 201 AND v_party.StateFormal = 3 THEN v_party.RecNo END));
    v_line := jsonb_strip_nulls(jsonb_build_object(
        'num', p_num, 'rial', p_rial, 'ratevaluta', p_rate, 'drnvaluta', p_valuta,
        'date', CASE WHEN v_kind = 201 THEN s.DocumentDate END,
        'drnaccountbank', v_account,
        'numberaccount', CASE WHEN v_kind = 200 THEN coalesce(p_serial, '') END,
        'drnpersona', CASE WHEN v_kind = 200 AND v_party.StateFormal = 2 THEN v_party.RecNo END,
        'drncompany', CASE WHEN v_kind = 200 AND v_party.StateFormal = 3 THEN v_party.RecNo END,
        'des', ' بابت فاکتور شماره ' || s.DocumentNo,
        'advertindex', 3998, 'advertno', s.DocumentNo, 'advertrecno', s.RecNo));
    PERFORM Main.SP_SwitchRule('Exr.SaleExport', true);
    SELECT * INTO v_doc FROM Exr.SP_SaveDocument(v_company, v_header, jsonb_build_array(v_line), NULL);
    PERFORM Main.SP_SwitchRule('Exr.SaleExport', false);
    RETURN QUERY
        SELECT v_doc.RecNo, e.DRecNo, v_doc.DocumentNo FROM Tbl_Exr_DetailDocument e
         WHERE e.Company = v_company AND e.RefRecNo = v_doc.RecNo AND e.AdvertIndex = 3998 AND e.AdvertRecNo = s.RecNo;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_ExportSaleDocumentsToExrSystem(integer, integer, integer, numeric, numeric, numeric,
                                                             integer, integer, text) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_ExportSaleDocumentsToExrSystem IS
    'Issues the cash receipt or bank advice of a sale invoice settled at issue. Called by the sales side''s Sal.SP_SettleInvoice, when the treasury is there.';
