-- Binds a sale document to the reception it bills as a car invoice of p_kind (2 guarantee, 3 warranty, 4
-- golden card), in the caller's transaction: the car invoice window calls it inside its sale save. Holds for
-- every writer: the document is the session company's, one the user may change in its process and still
-- temporary (a confirmed document keeps its reception, as it keeps its rows); the reception is the company's
-- and its customer is the document's; a reception is billed by one document a fiscal year; a delivered invoice
-- is not bound again, and a document bound first carries no optional factor its form and process let none add
-- (Car.Fun_InvoiceRefusal). p_version: the document's version ('sal.document') as the caller holds it (the
-- window's, read after its own save in the same transaction); a document changed since is refused (TV001).
DROP FUNCTION IF EXISTS Car.SP_SaveInvoiceLink(integer, integer, integer, integer);
CREATE OR REPLACE FUNCTION Car.SP_SaveInvoiceLink(p_document integer, p_reception integer, p_kind integer,
                                                  p_company integer DEFAULT NULL, p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Car.Fun_Company(p_company);
    h Sal.Tbl_HeadDocument%ROWTYPE;
    v_customer integer;
    v_bound boolean;
    v_refusal text;
BEGIN
    SELECT * INTO h FROM Sal.Tbl_HeadDocument d WHERE d.Company = v_company AND d.RecNo = p_document FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'TS003';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('sal.document', v_company, ARRAY[p_document::text], p_version);
    IF NOT Main.Fun_IsInstallationRole() THEN
        PERFORM Sal.SP_RequireProcessRight(h.RefProcess, h.RefForm, 'insert', 'edit');
    END IF;
    IF coalesce(h.IndexStatus, 1) <> 1 THEN
        RAISE EXCEPTION '%', 'سند در وضعیت موقت نمی باشد.' USING ERRCODE = 'TS003';
    END IF;
    SELECT a.MemberShipNo INTO v_customer FROM Car.Tbl_HeadAcceptingOperations a
     WHERE a.Company = v_company AND a.RecNo = p_reception FOR KEY SHARE;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'پذیرش انتخاب شده وجود ندارد' USING ERRCODE = 'TS003';
    END IF;
    IF v_customer IS DISTINCT FROM h.RefCustomer THEN
        RAISE EXCEPTION '%', 'مشتری فاکتور با مشتری پذیرش یکی نیست' USING ERRCODE = 'TS003';
    END IF;
    v_bound := EXISTS (SELECT 1 FROM Car.Tbl_Invoice i WHERE i.Company = v_company AND i.RefDocument = p_document);
    BEGIN
        INSERT INTO Car.Tbl_Invoice AS i (Company, RefDocument, RefReception, InvoiceKind, FiscalYear)
        VALUES (v_company, p_document, p_reception, p_kind, h.FiscalYear)
        ON CONFLICT (Company, RefDocument) DO UPDATE
            SET RefReception = EXCLUDED.RefReception, InvoiceKind = EXCLUDED.InvoiceKind,
                FiscalYear = EXCLUDED.FiscalYear;
    EXCEPTION WHEN unique_violation THEN
        RAISE EXCEPTION '%', 'برای این پذیرش در سال مالی جاری فاکتور صادر شده است' USING ERRCODE = 'TS003';
    END;
    v_refusal := Car.Fun_InvoiceRefusal(
        p_document,
        NOT v_bound AND EXISTS (SELECT 1 FROM Sal.Tbl_DefineBelong d
                                 WHERE d.Company = v_company AND d.IndexDocumentUse = 2
                                   AND (EXISTS (SELECT 1 FROM Sal.Tbl_DetailBelong b WHERE b.Company = v_company
                                                   AND b.RefRecNo = p_document AND b.RefBelong = d.RecNo)
                                        OR EXISTS (SELECT 1 FROM Sal.Tbl_DetailQtyBelong b WHERE b.Company = v_company
                                                      AND b.RefRecNo = p_document AND b.RefBelong = d.RecNo))),
        v_company);
    IF v_refusal IS NOT NULL THEN
        RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'TS003';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Car.SP_SaveInvoiceLink(integer, integer, integer, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Car.SP_SaveInvoiceLink(integer, integer, integer, integer, bigint) TO tarvanel_user;
COMMENT ON FUNCTION Car.SP_SaveInvoiceLink IS
    'Binds a temporary sale document to the reception it bills. Called by TForm_Car_Factor inside its save.';
