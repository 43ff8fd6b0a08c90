-- Issues the warehouse delivery of a confirmed car invoice, in the caller's transaction, through the sale
-- delivery (Sal.SP_SaveDocSellar: one note of kind 1124 per warehouse its goods rows name, written by the
-- warehouse's own save with its stock, year and numbering rules and the process's confirmation right).
-- Company and user are the session's. Before it, for every writer: right 7514; the document is a car
-- invoice of the company, not delivered already (a delivery note of it at hand, named in
-- the refusal); each warehouse its goods rows name (the row's, else the header's) is open in the invoice's
-- fiscal year, a year-end closing (kind 1160) of that warehouse refusing the issue with the
-- invoice's year. An invoice without goods rows issues nothing (no row). When stock is short nothing is
-- written and one row comes back without a number and with the warning; any other refusal is raised.
-- The notes are numbered by the warehouse's save in the year's series of their kind (automatic where the
-- year sets none); for a series numbered by hand the caller gives p_document_no, and without it the sale
-- delivery's prompt state (TS002, "MyDocumentNo") is raised for the window to ask the number.
-- Result: the delivery note's number (null when none was issued) and the message to show.
DROP FUNCTION IF EXISTS dbo.SP_Car_SaveDocSellar(integer, integer);
CREATE OR REPLACE FUNCTION dbo.SP_Car_SaveDocSellar(p_document integer, p_document_no integer DEFAULT 0,
                                                    p_company integer DEFAULT NULL)
RETURNS TABLE (DocumentNo integer, Message text) LANGUAGE plpgsql SECURITY DEFINER
SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Car.Fun_Company(p_company);
    h Sal.Tbl_HeadDocument%ROWTYPE;
    v_closed integer;
    v_issued record;
    v_message text;
BEGIN
    PERFORM Main.Fun_RequireRight(v_company, 7514);
    SELECT d.* INTO h FROM Sal.Tbl_HeadDocument d
      JOIN Car.Tbl_Invoice i ON i.Company = d.Company AND i.RefDocument = d.RecNo
     WHERE d.Company = v_company AND d.RecNo = p_document;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'فاکتور خودرو وجود ندارد' USING ERRCODE = 'TS003';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument r WHERE r.Company = v_company AND r.RefRecNo = h.RecNo
                      AND coalesce(r.KindOfService, 1) = 1 AND coalesce(r.IsGift, 0) = 0) THEN
        RETURN;
    END IF;
    SELECT c.NameCellar, w.DocumentDate INTO v_issued
      FROM Tbl_Clr_HeadDocument w
      LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = w.Company AND c.RecNo = w.RNCellar
     WHERE w.Company = v_company AND w.RefSale = h.RecNo AND w.IndexDocument = 1124
     ORDER BY w.RecNo LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', 'حواله تحویل فروش   در انبار ' || coalesce(v_issued.NameCellar, '') || '  در تاریخ'''
                             || v_issued.DocumentDate || ''' برای این فاکتور قبلا صادر گردیده است  '
                             USING ERRCODE = 'TS003';
    END IF;
    SELECT w.RNCellar INTO v_closed
      FROM (SELECT DISTINCT coalesce(r.RNCellar, h.RefCellar) AS RNCellar FROM Sal.Tbl_DetailDocument r
             WHERE r.Company = v_company AND r.RefRecNo = h.RecNo AND coalesce(r.KindOfService, 1) = 1) w
     WHERE EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument c WHERE c.Company = v_company AND c.IndexDocument = 1160
                      AND c.RNCellar = w.RNCellar AND c.FiscalYear = h.FiscalYear)
     ORDER BY w.RNCellar LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', 'امکان صدور حواله تحویل فروش وجود ندارد! در سال مالی "' || left(h.DocumentDate, 4)
                             || '" انبار بسته شده است' USING ERRCODE = 'TS003';
    END IF;
    BEGIN
        PERFORM Sal.SP_SaveDocSellar(h.RecNo, coalesce(p_document_no, 0), v_company);
    EXCEPTION WHEN OTHERS THEN
        GET STACKED DIAGNOSTICS v_message = MESSAGE_TEXT;
        IF v_message LIKE '%موجودی کالا%' OR v_message LIKE '%موجودي کالا%' THEN
            RETURN QUERY SELECT NULL::integer, 'سند تحویل فروش صادر نشد! پس از تامین موجودی اقلام کسری و تایید فاکتور، سند تحویل به صورت خودکار صادر خواهد شد'::text;
            RETURN;
        END IF;
        RAISE;
    END;
    RETURN QUERY
    SELECT w.DocumentNo, ' سند تحویل فروش انبار با شماره "' || w.DocumentNo || '   در انبار' || coalesce(c.NameCellar, '')
                         || '" صادر شد'
      FROM Tbl_Clr_HeadDocument w
      LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = w.Company AND c.RecNo = w.RNCellar
     WHERE w.Company = v_company AND w.RefSale = h.RecNo AND w.IndexDocument = 1124
     ORDER BY w.RecNo;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Car_SaveDocSellar(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Car_SaveDocSellar(integer, integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Car_SaveDocSellar IS
    'Issues the warehouse delivery of a car invoice after the closing check of its own warehouses. Called by TForm_Car_Factor.';
