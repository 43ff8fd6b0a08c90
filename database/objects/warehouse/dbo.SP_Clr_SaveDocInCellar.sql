-- The warehouse documents of a contractor's purchase invoice, all in the caller's transaction: a receipt of
-- the products into each warehouse the product rows name (kind 1005 when the first product's inventory
-- kind is 4, else 1004), each row based on its invoice row, and the issue (1121) of the consumed materials
-- from the contractor's warehouse (the warehouse whose CodeCellarage is the code of the invoice rows'
-- detail account), each row based on the receipt row of its product. Every document goes through the
-- warehouse save in the user's name (the kinds' insert rights, the warehouses', numbering, the closed year,
-- counts, opening date and pricing checks, stock), so a refusal anywhere leaves none of them. The invoice
-- is locked first and one whose rows a document is already based on is refused, so it is issued once.
--
-- p_products: [{Key, RefDRecNo (invoice row), RNCellar, RNObject, RNScruple, Value, Des, MethodsCode}];
--   rows without a positive quantity are passed over (Clr.SP_SaveContractorReceipts).
-- p_consumptions: [{Product (a product's Key), RNObject, RNScruple, Value, Des}].
-- Result: one line per document issued, each after a line break.
DROP FUNCTION IF EXISTS dbo.SP_Clr_SaveDocInCellar(integer, jsonb, jsonb, integer);
CREATE FUNCTION dbo.SP_Clr_SaveDocInCellar(p_invoice integer, p_products jsonb, p_consumptions jsonb,
                                           p_company integer DEFAULT NULL)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    inv Tbl_Clr_HeadDocument%ROWTYPE;
    v_contractor integer;
    v_receipts record;
    v_text text;
BEGIN
    SELECT * INTO inv FROM Tbl_Clr_HeadDocument h WHERE h.Company = v_company AND h.RecNo = p_invoice FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'فاکتور یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
    SELECT string_agg(' در ' || c.NameCellar || 'به شماره ' || d.DocumentNo || ' در تاريخ ' || d.DocumentDate || '*',
                      '' ORDER BY d.RecNo) INTO v_text
      FROM Tbl_Clr_HeadDocument d
      LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = d.Company AND c.RecNo = d.RNCellar
     WHERE d.Company = v_company
       AND d.RecNo IN (SELECT r.RefRecNo FROM Tbl_Clr_DetailDocument r
                         JOIN Tbl_Clr_DetailDocument i ON i.Company = r.Company AND i.DRecNo = r.RecNoAdvert
                        WHERE r.Company = v_company AND r.IndexAdvert = inv.IndexDocument AND i.RefRecNo = p_invoice);
    IF v_text IS NOT NULL THEN
        RAISE EXCEPTION '%', 'رسید ' || v_text || ' براي اين فاکتور قبلا صادر گرديده است.' USING ERRCODE = 'check_violation';
    END IF;

    SELECT c.RecNo INTO v_contractor
      FROM Tbl_Clr_DefineCellar c
     WHERE c.Company = v_company
       AND c.CodeCellarage IN (SELECT f.CodeFormal FROM Tbl_Clr_DetailDocument i
                                 JOIN View_Acc_ListFormal f ON f.Company = i.Company AND f.RecNo = i.RNDFormal
                                WHERE i.Company = v_company AND i.RefRecNo = p_invoice)
     ORDER BY c.RecNo LIMIT 1;
    SELECT * INTO v_receipts FROM Clr.SP_SaveContractorReceipts(
        inv, v_contractor,
        (SELECT jsonb_agg(to_jsonb(b)) FROM (SELECT i.DRecNo, i.RNDFormal, i.RNDCostCenter, i.RNDProject,
                                                     i.DRNGroupFormal, i.DRNGroupCostFormal, i.DRNGroupProjectFormal
                                                FROM Tbl_Clr_DetailDocument i
                                               WHERE i.Company = v_company AND i.RefRecNo = p_invoice) b),
        p_products);
    RETURN v_receipts.Messages
        || coalesce(dbo.SP_Clr_SaveDocOutCellar(inv, v_receipts.Kind, v_contractor, p_consumptions), '');
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Clr_SaveDocInCellar(integer, jsonb, jsonb, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Clr_SaveDocInCellar(integer, jsonb, jsonb, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Clr_SaveDocInCellar IS
    'Issues the product receipts and the consumption issue of a contractor''s invoice in one transaction; returns their messages. Called by the products and consumptions window.';
