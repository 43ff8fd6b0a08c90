-- A purchase invoice row's actual price, as it was typed, stays for every writer (the installation role's
-- direct statements, the invoice save, the costing's hand price) while a freight, discount, order-cost or
-- contract-deduction spread lies over the invoice: the spread is taken back first. The spreads' own columns
-- (the shares, the order costs in Other, and the totals they move) are the spreads' to write. A price row
-- going with its deleted document row passes, and so do new prices of a definer save that checked its own
-- invoice itself ('Clr.NewPricesChecked', switched off for its insert alone: dbo.SP_Buy_SaveInvoice). New
-- and changed prices are checked once a statement, each invoice it touches once, so a save of many rows
-- pays one check, not one a row. Its look-ups go by key alone, so a plan kept from a new company's first
-- saves serves as well as one made for each statement (planning each was a third of its cost a save).
CREATE OR REPLACE FUNCTION dbo.Trg_Buy_ActualPriceHeld()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer[];
    v_drecno integer[];
    v_doc record;
BEGIN
    -- A deletion row by row: a document's deletion cascades to its price rows one statement a row, and a
    -- statement's old rows would grow with every one of them.
    IF TG_LEVEL = 'ROW' THEN
        IF OLD.IndexKind = 2 THEN
            SELECT d.Company, d.RefRecNo INTO v_doc
              FROM (SELECT d.Company, d.RefRecNo FROM Tbl_Clr_DetailDocument d
                     WHERE d.DRecNo = OLD.RefRecNo OFFSET 0) d
             CROSS JOIN LATERAL (SELECT h.Company, h.IndexDocument FROM Tbl_Clr_HeadDocument h
                                  WHERE h.RecNo = d.RefRecNo OFFSET 0) h
             WHERE d.Company = OLD.Company AND h.Company = d.Company AND h.IndexDocument = 1169;
            IF FOUND THEN
                PERFORM Clr.SP_CheckNoSpread(v_doc.Company, v_doc.RefRecNo);
            END IF;
        END IF;
        RETURN OLD;
    END IF;
    -- The document rows whose actual prices the statement added or changed.
    IF TG_OP = 'INSERT' AND Main.Fun_RuleSwitchedOff('Clr.NewPricesChecked') THEN
        RETURN NULL;
    ELSIF TG_OP = 'INSERT' THEN
        SELECT array_agg(n.Company), array_agg(n.RefRecNo) INTO v_company, v_drecno
          FROM (SELECT DISTINCT p.Company, p.RefRecNo FROM buy_new_prices p WHERE p.IndexKind = 2) n;
    ELSE
        SELECT array_agg(t.Company), array_agg(t.RefRecNo) INTO v_company, v_drecno
          FROM (SELECT DISTINCT n.Company, n.RefRecNo FROM buy_new_prices n
                  LEFT JOIN buy_old_prices o ON o.Company = n.Company AND o.RecNo = n.RecNo
                 WHERE (n.IndexKind = 2 OR o.IndexKind = 2)
                   AND (o.IndexKind, o.RefRecNo, o.Date, o.FactorNo, o.FactorDate, o.RateFactor, o.TotFactor,
                        o.RialDiscount, o.CentDiscount, o.CostCarry, o.RNConsignor, o.Prepayment, o.Tax, o.Toll,
                        o.RefValuta, o.Valuta_Rate, o.SumTotValuta)
                       IS DISTINCT FROM
                       (n.IndexKind, n.RefRecNo, n.Date, n.FactorNo, n.FactorDate, n.RateFactor, n.TotFactor,
                        n.RialDiscount, n.CentDiscount, n.CostCarry, n.RNConsignor, n.Prepayment, n.Tax, n.Toll,
                        n.RefValuta, n.Valuta_Rate, n.SumTotValuta)) t;
    END IF;
    IF v_company IS NULL THEN
        RETURN NULL;
    END IF;
    -- Each row found by its key alone (OFFSET 0 keeps the company, checked on what the key finds, out of
    -- the index search: without statistics any index that begins with the company looked as cheap, and
    -- each row read the company's rows), then each document's header by its key alone, once a document
    -- (joined to the rows, a header estimated as one row was read once for every row).
    FOR v_doc IN SELECT DISTINCT d.Company, d.RefRecNo
                   FROM unnest(v_company, v_drecno) k(Company, DRecNo)
                  CROSS JOIN LATERAL (SELECT d.Company, d.RefRecNo FROM Tbl_Clr_DetailDocument d
                                       WHERE d.DRecNo = k.DRecNo OFFSET 0) d
                  WHERE d.Company = k.Company
                  ORDER BY d.Company, d.RefRecNo LOOP
        IF EXISTS (SELECT 1 FROM (SELECT h.Company, h.IndexDocument FROM Tbl_Clr_HeadDocument h
                                   WHERE h.RecNo = v_doc.RefRecNo OFFSET 0) h
                    WHERE h.Company = v_doc.Company AND h.IndexDocument = 1169) THEN
            PERFORM Clr.SP_CheckNoSpread(v_doc.Company, v_doc.RefRecNo);
        END IF;
    END LOOP;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Buy_ActualPriceHeld() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Buy_ActualPriceHeld ON Tbl_Clr_DetailPrice;
CREATE OR REPLACE TRIGGER Trg_Buy_ActualPriceHeld_Insert AFTER INSERT ON Tbl_Clr_DetailPrice
    REFERENCING NEW TABLE AS buy_new_prices FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Buy_ActualPriceHeld();
CREATE OR REPLACE TRIGGER Trg_Buy_ActualPriceHeld_Update AFTER UPDATE ON Tbl_Clr_DetailPrice
    REFERENCING OLD TABLE AS buy_old_prices NEW TABLE AS buy_new_prices
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Buy_ActualPriceHeld();
CREATE OR REPLACE TRIGGER Trg_Buy_ActualPriceHeld_Delete BEFORE DELETE ON Tbl_Clr_DetailPrice
    FOR EACH ROW WHEN (OLD.IndexKind = 2) EXECUTE FUNCTION dbo.Trg_Buy_ActualPriceHeld();

COMMENT ON FUNCTION dbo.Trg_Buy_ActualPriceHeld IS
    'Holds a purchase invoice row''s typed actual price while a spread lies over the invoice, once a statement. Trigger function of Trg_Buy_ActualPriceHeld_Insert, _Update and _Delete.';
COMMENT ON TRIGGER Trg_Buy_ActualPriceHeld_Insert ON Tbl_Clr_DetailPrice IS
    'A purchase invoice''s actual prices stay under a spread (dbo.Trg_Buy_ActualPriceHeld).';
COMMENT ON TRIGGER Trg_Buy_ActualPriceHeld_Update ON Tbl_Clr_DetailPrice IS
    'A purchase invoice''s actual prices stay under a spread (dbo.Trg_Buy_ActualPriceHeld).';
COMMENT ON TRIGGER Trg_Buy_ActualPriceHeld_Delete ON Tbl_Clr_DetailPrice IS
    'A purchase invoice''s actual prices stay under a spread (dbo.Trg_Buy_ActualPriceHeld).';
