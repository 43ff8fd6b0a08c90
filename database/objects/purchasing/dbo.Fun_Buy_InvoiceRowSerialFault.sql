-- Why a purchase invoice row's serials do not fit its quantity (null when they do, or the row is no invoice
-- row): a row with serials of pieces (structures of kind 1) carries as many as its quantity in the item's
-- unit, and a row whose stored attribute set has values of its group's barcode attribute carries as many of
-- them as its quantity: one barcode a unit.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_InvoiceRowSerialFault(p_company integer, p_drecno integer)
RETURNS text LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row record;
    v_count integer;
    v_barcodes integer;
BEGIN
    -- The counts first: a row without serials or barcodes, most rows, is not looked up at all (the check
    -- runs once a row, and the row's lookup is the dearest of the three).
    SELECT count(*) INTO v_count
      FROM Tbl_Clr_SerialObject s
      JOIN Tbl_Clr_DefineSerialBarcode b ON b.RowId = s.RNSerialBarcode AND b.Kind = 1
     WHERE s.Company = p_company AND s.TagSystem = 1 AND s.RefDRecNoClr = p_drecno;
    SELECT count(*) INTO v_barcodes
      FROM Clr.Tbl_DetailDocumentSpecial t
      JOIN Clr.Tbl_DetailDocumentSpecialAndValue v ON v.Company = t.Company AND v.refRecNo = t.RecNo
      JOIN Clr.Tbl_DefineGroupObjectSpec g ON g.Company = t.Company AND g.RNGroup = t.RNGroup
                                         AND g.RNSpecial = v.SpecialID AND g.SpecType = 2 AND g.IsBarCode = 1
     WHERE t.Company = p_company AND t.TagSystem = 1 AND t.RefDRecNo = p_drecno AND btrim(v.SpecialValue) <> '';
    IF v_count = 0 AND v_barcodes = 0 THEN
        RETURN NULL;
    END IF;
    SELECT d.Row, d.PriValue, d.DIndexDocument INTO v_row
      FROM Tbl_Clr_DetailDocument d WHERE d.Company = p_company AND d.DRecNo = p_drecno;
    IF NOT FOUND OR v_row.DIndexDocument IS DISTINCT FROM 1169 THEN
        RETURN NULL;
    END IF;
    IF v_count > 0 AND v_count <> coalesce(v_row.PriValue, 0) THEN
        RETURN 'تعداد سریال های ردیف ' || coalesce(v_row.Row::text, '') || ' (' || v_count
            || ') با مقدار آن برابر نیست.';
    END IF;
    IF v_barcodes > 0 AND v_barcodes <> coalesce(v_row.PriValue, 0) THEN
        RETURN 'تعداد بارکدهای ردیف ' || coalesce(v_row.Row::text, '') || ' (' || v_barcodes
            || ') با مقدار آن برابر نیست.';
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_InvoiceRowSerialFault(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Buy_InvoiceRowSerialFault IS
    'Why a purchase invoice row''s serials or barcodes do not match its quantity; the contract is in the file''s head. Called by dbo.Trg_Buy_InvoiceSerialCount.';
