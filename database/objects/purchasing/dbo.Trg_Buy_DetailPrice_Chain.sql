-- The price rows of a service purchase row, for every writer, the installation role's direct statements too:
-- - Tot and TotValuta are the change the price row brings to its row: when the price row is added, or its
--   net amount (SumTot) or currency amount (SumTotValuta) changes, its net amount less the Tot of every other
--   price row of the same row (all kinds), and the same in currency; otherwise they stay as they were. No
--   writer sets them, so the row's amount, the sum of Tot, is always the net amount of the price row saved
--   last. The row is locked first, so that two writers of its price rows take turns;
-- - a posted price row (AdvertNo 1 or more) and the price rows of a posted row change and go only by
--   posting and its take-back ('Buy.Posting'), which alone write AdvertNo.
-- Price rows removed with their row pass.
CREATE OR REPLACE FUNCTION dbo.Trg_Buy_DetailPrice_Chain()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row dbo.Tbl_Buy_DetailPrice%ROWTYPE;
    v_posting boolean;
    v_state integer;
    v_others record;
BEGIN
    -- The posting's own write-back and its take-back ('Buy.PostingWriteBack'): statements of the
    -- installation's posting functions that set the voucher reference alone, under the documents' locks.
    IF TG_OP = 'UPDATE' AND Main.Fun_RuleSwitchedOff('Buy.PostingWriteBack') THEN
        IF NEW.Company IS DISTINCT FROM OLD.Company OR NEW.RefRecNo IS DISTINCT FROM OLD.RefRecNo
           OR NEW.RecNo IS DISTINCT FROM OLD.RecNo OR NEW.SumTot IS DISTINCT FROM OLD.SumTot
           OR NEW.SumTotValuta IS DISTINCT FROM OLD.SumTotValuta THEN
            RAISE EXCEPTION '%', 'قیمت از ردیف خود جدا نمی شود.'
                USING ERRCODE = 'check_violation', DETAIL = format('price %s', OLD.RecNo);
        END IF;
        NEW.Tot := OLD.Tot;
        NEW.TotValuta := OLD.TotValuta;
        RETURN NEW;
    END IF;
    v_row := CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    v_posting := Main.Fun_RuleSwitchedOff('Buy.Posting');
    SELECT d.DIndexState INTO v_state FROM Tbl_Buy_DetailDocument d
     WHERE d.DRecNo = v_row.RefRecNo AND d.Company + 0 = v_row.Company
       FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RETURN v_row;
    END IF;
    IF NOT v_posting AND (v_state = 5 OR (TG_OP <> 'INSERT' AND coalesce(OLD.AdvertNo, 0) >= 1))
       AND (TG_OP = 'DELETE' OR to_jsonb(OLD) IS DISTINCT FROM to_jsonb(NEW)) THEN
        RAISE EXCEPTION '%', 'قیمت این ردیف در سند حسابداری ثبت شده است و قابل تغییر نیست.'
            USING ERRCODE = 'check_violation', DETAIL = format('price %s', v_row.RecNo);
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    IF NOT v_posting AND coalesce(NEW.AdvertNo, 0)
       IS DISTINCT FROM coalesce(CASE WHEN TG_OP = 'UPDATE' THEN OLD.AdvertNo END, 0) THEN
        RAISE EXCEPTION '%', 'شماره سند حسابداری را تنها صدور سند حسابداری ثبت می کند.'
            USING ERRCODE = 'check_violation', DETAIL = format('price %s', v_row.RecNo);
    END IF;
    IF TG_OP = 'UPDATE' AND (NEW.Company IS DISTINCT FROM OLD.Company OR NEW.RefRecNo IS DISTINCT FROM OLD.RefRecNo
                             OR NEW.RecNo IS DISTINCT FROM OLD.RecNo) THEN
        RAISE EXCEPTION '%', 'قیمت از ردیف خود جدا نمی شود.'
            USING ERRCODE = 'check_violation', DETAIL = format('price %s', v_row.RecNo);
    END IF;
    IF TG_OP = 'INSERT' OR NEW.SumTot IS DISTINCT FROM OLD.SumTot
       OR NEW.SumTotValuta IS DISTINCT FROM OLD.SumTotValuta THEN
        SELECT coalesce(sum(p.Tot), 0) AS Tot, coalesce(sum(p.TotValuta), 0) AS TotValuta INTO v_others
          FROM Tbl_Buy_DetailPrice p
         WHERE p.Company = NEW.Company AND p.RefRecNo = NEW.RefRecNo AND p.RecNo <> NEW.RecNo;
        NEW.Tot := NEW.SumTot - v_others.Tot;
        NEW.TotValuta := coalesce(NEW.SumTotValuta, 0) - v_others.TotValuta;
    ELSE
        NEW.Tot := OLD.Tot;
        NEW.TotValuta := OLD.TotValuta;
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Buy_DetailPrice_Chain() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Buy_DetailPrice_Chain BEFORE INSERT OR DELETE ON dbo.Tbl_Buy_DetailPrice
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Buy_DetailPrice_Chain();
-- The posting's write-back of the reference on thousands of price rows does not call the function, which
-- would only find the row, its amounts and Tot as they were: a statement that sets the reference alone
-- does not fire it (every other column is named), and the reference's rule holds for it in
-- dbo.Trg_Buy_PostingMarks; under the write-back's switch one that names another column passes when the
-- row, its amounts and Tot are as they were.
CREATE OR REPLACE TRIGGER Trg_Buy_DetailPrice_ChainUpdate BEFORE UPDATE OF
    RecNo, Company, RefRecNo, IndexKind, Priority, Date, FactorNo, FactorDate, RateFactor, TotFactor,
    RialDiscount, CentDiscount, RialCentDiscount, Other, Prepayment, Tax, RialTax, Toll, RialToll,
    RialDiscountGeneric, CostCarry, CostCarryGeneric, SumTot, Tot, RefValuta, Valuta_Rate, SumTotValuta,
    TotValuta, Des, RNConsignor, RecNoAdvert
    ON dbo.Tbl_Buy_DetailPrice
    FOR EACH ROW
    WHEN (NOT ((OLD.Company, OLD.RefRecNo, OLD.RecNo, OLD.SumTot, OLD.SumTotValuta, OLD.Tot, OLD.TotValuta)
               IS NOT DISTINCT FROM (NEW.Company, NEW.RefRecNo, NEW.RecNo, NEW.SumTot, NEW.SumTotValuta, NEW.Tot,
                                     NEW.TotValuta)
               AND Main.Fun_RuleSwitchedOff('Buy.PostingWriteBack')))
    EXECUTE FUNCTION dbo.Trg_Buy_DetailPrice_Chain();

COMMENT ON FUNCTION dbo.Trg_Buy_DetailPrice_Chain IS
    'Works out Tot of a service purchase price row against the row''s other price rows and holds posted price rows, for every writer. Trigger function of Trg_Buy_DetailPrice_Chain.';
COMMENT ON TRIGGER Trg_Buy_DetailPrice_Chain ON dbo.Tbl_Buy_DetailPrice IS
    'Tot is the change a price row brings to its row; posted price rows change only by posting (dbo.Trg_Buy_DetailPrice_Chain).';
COMMENT ON TRIGGER Trg_Buy_DetailPrice_ChainUpdate ON dbo.Tbl_Buy_DetailPrice IS
    'An update keeps Tot the change the price row brings to its row and holds posted price rows; the posting''s write-back only keeps the row''s key and amounts (dbo.Trg_Buy_DetailPrice_Chain).';
