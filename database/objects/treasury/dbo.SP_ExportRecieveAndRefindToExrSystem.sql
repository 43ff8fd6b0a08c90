-- Issues the treasury documents of customers' receipt rows, through the treasury's own save
-- (Exr.SP_SaveDocument: the kind's rights, bank accounts and cash boxes the user may use, numbers under their
-- locks, the automatic articles), in the caller's transaction, one document a row, dated the receipt's date,
-- paid by the receipt's customer: cash (kind 3) a cash receipt (201) into the row's box, a bank advice (2) a
-- deposit advice (200) into the row's account with its number, a cheque (1) a cheque receipt (207) into the
-- row's box (else the box of the user's cashier on the date) with its bank, series, serial and due date.
-- Each line is based on its row (AdvertIndex 3999, AdvertRecNo the row, AdvertNo the receipt's number),
-- once across the company's treasury (the unique index of its bases), with the row's amount, currency and
-- rate. The caller (Sal.SP_ExportReceipts) holds the receipts' locks and asked the sales side's right; a
-- user lacking the new right of a kind the rows need is told every one missing first
-- (Exr.SP_RequireKindRights).
-- Result: each row with the treasury document made of it.
DROP FUNCTION IF EXISTS dbo.SP_ExportRecieveAndRefindToExrSystem(integer, integer[]);
CREATE FUNCTION dbo.SP_ExportRecieveAndRefindToExrSystem(p_company integer, p_rows integer[])
RETURNS TABLE (RefRecieve integer, RecNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    v_base integer := dbo.Fun_Acc_BaseValuta(v_company);
    -- The treasury kind of each receipt row kind: a cheque (1), a bank advice (2), cash (3).
    v_kind_of constant integer[] := ARRAY[207, 200, 201];
    r record;
    v_kind integer;
    v_box integer;
    v_code varchar;
    v_header jsonb;
    v_line jsonb;
    v_doc record;
BEGIN
    -- Every right the rows' kinds need is named at once, before anything is written.
    PERFORM Exr.SP_RequireKindRights(v_company, ARRAY(
        SELECT DISTINCT v_kind_of[i.IndexKind] FROM Sal.Tbl_RecieveInfo i
         WHERE i.Company = v_company AND i.RecNo = ANY (p_rows)));
    FOR r IN
        SELECT i.RecNo, i.IndexKind, i.Date, i.Serial, i.Series, i.RefBank, i.RNAccountBank, i.RefCash, i.Num, i.Rate,
               i.Des, h.DocumentNo, h.DocumentDate, h.FiscalYear, f.RecNo AS Party, f.StateFormal,
               coalesce((SELECT v.RecNo FROM Tbl_Acc_DefineValuta v
                          WHERE v.Company = i.Company AND v.CodeValuta = i.RefValuta ORDER BY v.RecNo LIMIT 1), v_base) AS Valuta
          FROM unnest(p_rows) WITH ORDINALITY x(Row, n)
          JOIN Sal.Tbl_RecieveInfo i ON i.Company = v_company AND i.RecNo = x.Row
          JOIN Sal.Tbl_HeadRecieveInfo h ON h.Company = i.Company AND h.RecNo = i.RefRecNo
          LEFT JOIN Sal.Tbl_DefineCustomer c ON c.Company = h.Company AND c.RecNo = h.RefCustomer
          LEFT JOIN View_Acc_ListFormal f ON f.Company = c.Company AND f.RecNo = c.RefFormal AND f.StateFormal IN (2, 3)
         ORDER BY x.n
    LOOP
        v_kind := v_kind_of[r.IndexKind];
        IF v_kind IS NULL THEN
            RAISE EXCEPTION '%', 'ردیف از نوعی است که به خزانه داری ارسال نمی شود.' USING ERRCODE = 'check_violation';
        END IF;
        v_box := NULL;
        v_code := NULL;
        IF v_kind IN (201, 207) THEN
            v_box := nullif(r.RefCash, 0);
            IF v_box IS NULL AND v_kind = 207 THEN
                v_box := (SELECT min(b) FROM unnest(Exr.Fun_CashierBoxes(v_company, v_actor.UserID, r.DocumentDate)) b);
            END IF;
            SELECT a.CodeCash INTO v_code FROM Tbl_Acc_DefineCash a WHERE a.Company = v_company AND a.RecNo = v_box;
            IF v_code IS NULL THEN
                RAISE EXCEPTION 'صندوق خزانه داری وارد نشده است!' USING ERRCODE = 'check_violation';
            END IF;
        END IF;
        v_header := jsonb_strip_nulls(jsonb_build_object(
            'fiscalyear', r.FiscalYear, 'indexdocument', v_kind, 'documentdate', r.DocumentDate, 'indexkind', 0,
            'codecash', CASE WHEN v_kind = 201 THEN v_code END,
            'rncash', CASE WHEN v_kind = 207 THEN v_box END,
            'rnpersona', CASE WHEN v_kind <> 200 AND r.StateFormal = 2 THEN r.Party END,
            'rncompany', CASE WHEN v_kind <> 200 AND r.StateFormal = 3 THEN r.Party END));
        v_line := jsonb_strip_nulls(jsonb_build_object(
            'num', r.Num, 'ratevaluta', r.Rate, 'rial', round(r.Num * r.Rate), 'drnvaluta', r.Valuta,
            'date', CASE WHEN v_kind = 207 THEN r.Date ELSE r.DocumentDate END,
            'drnaccountbank', CASE WHEN v_kind = 200 THEN r.RNAccountBank END,
            'numberaccount', CASE WHEN v_kind = 200 THEN coalesce(r.Serial, '') END,
            'drnpersona', CASE WHEN v_kind = 200 AND r.StateFormal = 2 THEN r.Party END,
            'drncompany', CASE WHEN v_kind = 200 AND r.StateFormal = 3 THEN r.Party END,
            'drnbank', CASE WHEN v_kind = 207 THEN r.RefBank END,
            'series', CASE WHEN v_kind = 207 THEN r.Series END,
            'serial', CASE WHEN v_kind = 207 AND r.Serial ~ '^[0-9]{1,18}$' THEN r.Serial::bigint END,
            'id_operationconsts', CASE WHEN v_kind = 207 THEN 9 END,
            'des', coalesce(nullif(r.Des, ''), ' بابت دریافت شماره ' || r.DocumentNo),
            'advertindex', 3999, 'advertno', r.DocumentNo, 'advertrecno', r.RecNo));
        PERFORM Main.SP_SwitchRule('Exr.SaleExport', true);
        SELECT * INTO v_doc FROM Exr.SP_SaveDocument(v_company, v_header, jsonb_build_array(v_line), NULL);
        PERFORM Main.SP_SwitchRule('Exr.SaleExport', false);
        RefRecieve := r.RecNo;
        RecNo := v_doc.RecNo;
        RETURN NEXT;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_ExportRecieveAndRefindToExrSystem(integer, integer[]) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_ExportRecieveAndRefindToExrSystem IS
    'Issues the treasury documents of customers'' receipt rows, one a row. Called by the sales side''s Sal.SP_ExportReceipts, when the treasury is there.';
