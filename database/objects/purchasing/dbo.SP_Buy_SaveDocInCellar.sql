-- The warehouse documents of a contractor's service purchase, all in the caller's transaction: a receipt of
-- the products into each warehouse the product rows name, each row based on its purchase row, and the
-- issue (1121) of the consumed materials from the contractor's warehouse (the warehouse whose CodeCellarage
-- is the code of the purchase's supplier), each row based on its product's receipt row. Every document goes
-- through the warehouse save in the user's name (the kinds' and the warehouses' insert rights, numbering,
-- the closed warehouse, counts, opening date and pricing checks, stock), so a refusal anywhere leaves none
-- of them. The purchase is locked first and one whose rows a document is already based on is refused, so
-- it is issued once, however many users try at once. Only a confirmed purchase (state 2 up) the user may
-- see, and not an order of items in transit (1016).
--
-- p_products: [{Key, RefDRecNo (purchase row), RNCellar, RNObject, RNScruple, Value, Des, MethodsCode}];
--   rows without a positive quantity are passed over.
-- p_consumptions: [{Product (a product's Key), RNObject, RNScruple, Value, Des}].
-- Result: one line per document issued, each after a line break.
DROP FUNCTION IF EXISTS dbo.SP_Buy_SaveDocInCellar(integer, jsonb, jsonb, integer);
CREATE FUNCTION dbo.SP_Buy_SaveDocInCellar(p_recno integer, p_products jsonb, p_consumptions jsonb,
                                           p_company integer DEFAULT NULL)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    h Tbl_Buy_HeadDocument%ROWTYPE;
    inv Tbl_Clr_HeadDocument%ROWTYPE;
    v_contractor integer;
    v_receipts record;
    v_text text;
BEGIN
    SELECT * INTO h FROM Tbl_Buy_HeadDocument d WHERE d.Company = v_company AND d.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND OR NOT Clr.Fun_IssuerAllowed(v_company, v_actor.UserID, h.IssuantID, 'View') THEN
        RAISE EXCEPTION 'فاکتور یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF h.IndexState < 2 OR h.IndexDocument = 1016 THEN
        RAISE EXCEPTION 'برای این سند اسناد انبار صادر نمی شود.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT string_agg(' در ' || coalesce(c.NameCellar, '') || 'به شماره ' || d.DocumentNo || ' در تاريخ '
                      || d.DocumentDate || '*', '' ORDER BY d.RecNo, r.Row) INTO v_text
      FROM Tbl_Clr_DetailDocument r
      JOIN Tbl_Clr_HeadDocument d ON d.Company = r.Company AND d.RecNo = r.RefRecNo
      LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = d.Company AND c.RecNo = d.RNCellar
     WHERE r.Company = v_company AND r.IndexAdvert = h.IndexDocument
       AND r.RecNoAdvert IN (SELECT i.DRecNo FROM Tbl_Buy_DetailDocument i
                              WHERE i.Company = v_company AND i.RefRecNo = p_recno);
    IF v_text IS NOT NULL THEN
        RAISE EXCEPTION '%', 'رسید ' || v_text || ' براي اين فاکتور قبلا صادر گرديده است.' USING ERRCODE = 'check_violation';
    END IF;

    SELECT c.RecNo INTO v_contractor
      FROM Tbl_Clr_DefineCellar c
      JOIN View_Acc_ListFormal f ON f.Company = c.Company AND f.RecNo = h.RNFormal AND f.CodeFormal = c.CodeCellarage
     WHERE c.Company = v_company
     ORDER BY c.RecNo LIMIT 1;
    -- The purchase as the warehouse documents' base header.
    inv.Company := v_company;
    inv.RecNo := h.RecNo;
    inv.IndexDocument := h.IndexDocument;
    inv.DocumentNo := h.DocumentNo;
    inv.FiscalYear := h.FiscalYear;
    inv.DocumentDate := h.DocumentDate;
    inv.RNFormal := h.RNFormal;
    inv.RNProject := h.RNProject;
    inv.RNCostCenter := h.RNCostCenter;
    inv.RNGroupCostFormal := h.RNGroupCostFormal;
    inv.RNGroupProjectFormal := h.RNGroupProjectFormal;
    -- The receipts' rows may name the purchase rows only while this function writes them.
    PERFORM Main.SP_SwitchRule('Clr.ServicePurchaseBase', true);
    SELECT * INTO v_receipts FROM Clr.SP_SaveContractorReceipts(
        inv, v_contractor,
        (SELECT jsonb_agg(to_jsonb(b)) FROM (SELECT i.DRecNo, i.RNDFormal, i.RNDCostCenter, i.RNDProject,
                                                     i.DRNGroupFormal, i.DRNGroupCostFormal, i.DRNGroupProjectFormal
                                                FROM Tbl_Buy_DetailDocument i
                                               WHERE i.Company = v_company AND i.RefRecNo = p_recno) b),
        p_products);
    PERFORM Main.SP_SwitchRule('Clr.ServicePurchaseBase', false);
    RETURN v_receipts.Messages
        || coalesce(dbo.SP_Clr_SaveDocOutCellar(inv, v_receipts.Kind, v_contractor, p_consumptions), '');
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_SaveDocInCellar(integer, jsonb, jsonb, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_SaveDocInCellar(integer, jsonb, jsonb, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_SaveDocInCellar IS
    'Issues the product receipts and the consumption issue of a contractor''s service purchase in one transaction; returns their messages. Called by the products and consumptions window of the service purchase.';
