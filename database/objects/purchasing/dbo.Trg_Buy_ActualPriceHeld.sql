-- A purchase invoice row's actual price, as it was typed, stays for every writer (the installation role's
-- direct statements, the invoice save, the costing's hand price) while a freight, discount, order-cost or
-- contract-deduction spread lies over the invoice: the spread is taken back first. The spreads' own columns
-- (the shares, the order costs in Other, and the totals they move) are the spreads' to write. A price row
-- going with its deleted document row passes.
CREATE OR REPLACE FUNCTION dbo.Trg_Buy_ActualPriceHeld()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := CASE WHEN TG_OP = 'DELETE' THEN OLD.Company ELSE NEW.Company END;
    v_drecno integer := CASE WHEN TG_OP = 'DELETE' THEN OLD.RefRecNo ELSE NEW.RefRecNo END;
    v_head integer;
BEGIN
    IF TG_OP = 'UPDATE' THEN
        IF OLD.IndexKind <> 2 AND NEW.IndexKind <> 2 THEN
            RETURN NEW;
        END IF;
        IF (OLD.IndexKind, OLD.RefRecNo, OLD.Date, OLD.FactorNo, OLD.FactorDate, OLD.RateFactor, OLD.TotFactor,
            OLD.RialDiscount, OLD.CentDiscount, OLD.CostCarry, OLD.RNConsignor, OLD.Prepayment, OLD.Tax, OLD.Toll,
            OLD.RefValuta, OLD.Valuta_Rate, OLD.SumTotValuta)
           IS NOT DISTINCT FROM
           (NEW.IndexKind, NEW.RefRecNo, NEW.Date, NEW.FactorNo, NEW.FactorDate, NEW.RateFactor, NEW.TotFactor,
            NEW.RialDiscount, NEW.CentDiscount, NEW.CostCarry, NEW.RNConsignor, NEW.Prepayment, NEW.Tax, NEW.Toll,
            NEW.RefValuta, NEW.Valuta_Rate, NEW.SumTotValuta) THEN
            RETURN NEW;
        END IF;
    ELSIF (CASE WHEN TG_OP = 'DELETE' THEN OLD.IndexKind ELSE NEW.IndexKind END) <> 2 THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    SELECT d.RefRecNo INTO v_head
      FROM Tbl_Clr_DetailDocument d
      JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
     WHERE d.Company = v_company AND d.DRecNo = v_drecno AND h.IndexDocument = 1169;
    IF v_head IS NOT NULL THEN
        PERFORM Clr.SP_CheckNoSpread(v_company, v_head);
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Buy_ActualPriceHeld() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Buy_ActualPriceHeld BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Clr_DetailPrice
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Buy_ActualPriceHeld();

COMMENT ON FUNCTION dbo.Trg_Buy_ActualPriceHeld IS
    'Holds a purchase invoice row''s typed actual price while a spread lies over the invoice. Trigger function of Trg_Buy_ActualPriceHeld.';
COMMENT ON TRIGGER Trg_Buy_ActualPriceHeld ON Tbl_Clr_DetailPrice IS
    'A purchase invoice''s actual prices stay under a spread (dbo.Trg_Buy_ActualPriceHeld).';
