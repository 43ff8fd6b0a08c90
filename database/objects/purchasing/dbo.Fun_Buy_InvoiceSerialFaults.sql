-- Why purchase invoice rows' serials do not fit their quantities, for the rows of the given keys that do not
-- (rows of other documents, and rows that fit, give nothing): a row with serials of pieces (structures of
-- kind 1) carries as many as its quantity in the item's unit, and a row whose stored attribute set has values
-- of its group's barcode attribute carries as many of them as its quantity: one barcode a unit. The counts
-- first, over all the keys at once: a row without serials or barcodes, most rows, is not looked up at all.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_InvoiceSerialFaults(p_company integer, p_drecnos integer[])
RETURNS TABLE (DRecNo integer, RowNo integer, Fault text)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    -- PL/pgSQL so that the statement keeps its plan from call to call.
    RETURN QUERY
    WITH s AS (
        SELECT s.RefDRecNoClr AS DRecNo, count(*) AS Serials
          FROM Tbl_Clr_SerialObject s
          JOIN Tbl_Clr_DefineSerialBarcode b ON b.RowId = s.RNSerialBarcode AND b.Kind = 1
         WHERE s.Company = p_company AND s.TagSystem = 1 AND s.RefDRecNoClr = ANY (p_drecnos)
         GROUP BY s.RefDRecNoClr),
    c AS (
        SELECT t.RefDRecNo AS DRecNo, count(*) AS Barcodes
          FROM Clr.Tbl_DetailDocumentSpecial t
          JOIN Clr.Tbl_DetailDocumentSpecialAndValue v ON v.Company = t.Company AND v.refRecNo = t.RecNo
          JOIN Clr.Tbl_DefineGroupObjectSpec g ON g.Company = t.Company AND g.RNGroup = t.RNGroup
                                             AND g.RNSpecial = v.SpecialID AND g.SpecType = 2 AND g.IsBarCode = 1
         WHERE t.Company = p_company AND t.TagSystem = 1 AND t.RefDRecNo = ANY (p_drecnos)
           AND btrim(v.SpecialValue) <> ''
         GROUP BY t.RefDRecNo),
    n AS (
        SELECT coalesce(s.DRecNo, c.DRecNo) AS DRecNo, coalesce(s.Serials, 0) AS Serials,
               coalesce(c.Barcodes, 0) AS Barcodes
          FROM s FULL JOIN c ON c.DRecNo = s.DRecNo)
    SELECT f.DRecNo, f.Row, f.Fault
      FROM (SELECT d.DRecNo, d.Row,
                   CASE WHEN n.Serials > 0 AND n.Serials <> coalesce(d.PriValue, 0)
                            THEN 'تعداد سریال های ردیف ' || coalesce(d.Row::text, '') || ' (' || n.Serials
                                 || ') با مقدار آن برابر نیست.'
                        WHEN n.Barcodes > 0 AND n.Barcodes <> coalesce(d.PriValue, 0)
                            THEN 'تعداد بارکدهای ردیف ' || coalesce(d.Row::text, '') || ' (' || n.Barcodes
                                 || ') با مقدار آن برابر نیست.' END AS Fault
              FROM n
             -- Each row by its key alone, the company checked on what the key finds.
             CROSS JOIN LATERAL (SELECT d.Company, d.DRecNo, d.Row, d.PriValue, d.DIndexDocument
                                   FROM Tbl_Clr_DetailDocument d WHERE d.DRecNo = n.DRecNo OFFSET 0) d
             WHERE d.Company = p_company AND d.DIndexDocument = 1169) f
     WHERE f.Fault IS NOT NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_InvoiceSerialFaults(integer, integer[]) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Buy_InvoiceSerialFaults IS
    'Purchase invoice rows whose serials or barcodes do not match their quantities, with why; the contract is in the file''s head. Called by dbo.Fun_Buy_InvoiceRowSerialFault and dbo.Trg_Buy_InvoiceSerialCount.';
