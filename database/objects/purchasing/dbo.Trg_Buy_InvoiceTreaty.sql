-- The purchase contract of a purchase invoice (kind 1169) or of any other warehouse document that names
-- one (RefTreaty), for every writer: one of the document's company, active with an active detail, and,
-- unless it is general, the contract of the document's counterpart when it names one. Checked only where
-- the contract or the counterpart is new or changed, so a document whose contract was closed later is still
-- saved as it stands. No contract is kept as none (0 becomes null), and an invoice's contract stays while
-- the invoice withholds its deductions.
CREATE OR REPLACE FUNCTION dbo.Trg_Buy_InvoiceTreaty()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_treaty record;
BEGIN
    NEW.RefTreaty := nullif(NEW.RefTreaty, 0);
    IF TG_OP = 'UPDATE' AND OLD.IndexDocument = NEW.IndexDocument
       AND (OLD.RefTreaty, OLD.RNFormal) IS NOT DISTINCT FROM (NEW.RefTreaty, NEW.RNFormal) THEN
        RETURN NEW;
    END IF;
    IF TG_OP = 'UPDATE' AND OLD.RefTreaty IS DISTINCT FROM NEW.RefTreaty
       AND EXISTS (SELECT 1 FROM Tbl_Buy_SelectDeductionsTreaty s
                    WHERE s.Company = OLD.Company AND s.RefRecNo = OLD.RecNo AND s.IndexDocument = 1169) THEN
        RAISE EXCEPTION '%', 'ابتدا کسورات قانونی را حذف کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF NEW.RefTreaty IS NULL THEN
        RETURN NEW;
    END IF;
    SELECT t.IsActive, t.IsGeneral, coalesce(t.RNPersona, t.RNCompany) AS Supplier,
           EXISTS (SELECT 1 FROM Tbl_Buy_DetailTreaty d
                    WHERE d.Company = t.Company AND d.RefTreaty = t.RecNo AND d.IsActive = 1) AS Detailed
      INTO v_treaty
      FROM (SELECT * FROM Tbl_Buy_DefineTreaty t WHERE t.RecNo = NEW.RefTreaty OFFSET 0) t
          WHERE t.Company = NEW.Company;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'قرارداد انتخاب شده وجود ندارد.' USING ERRCODE = 'check_violation',
            DETAIL = format('treaty %s', NEW.RefTreaty);
    END IF;
    IF v_treaty.IsActive IS DISTINCT FROM 1 OR NOT v_treaty.Detailed THEN
        RAISE EXCEPTION '%', 'قرارداد انتخابی معتبر نمی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_treaty.IsGeneral IS DISTINCT FROM 1 AND NEW.RNFormal IS NOT NULL
       AND NEW.RNFormal IS DISTINCT FROM v_treaty.Supplier THEN
        RAISE EXCEPTION '%', 'قرارداد انتخابی متعلق به طرف مقابل سند نیست.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Buy_InvoiceTreaty() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Buy_InvoiceTreaty BEFORE INSERT OR UPDATE OF RefTreaty, RNFormal, IndexDocument
    ON Tbl_Clr_HeadDocument FOR EACH ROW WHEN (NEW.IndexDocument = 1169 OR NEW.RefTreaty IS NOT NULL)
    EXECUTE FUNCTION dbo.Trg_Buy_InvoiceTreaty();

COMMENT ON FUNCTION dbo.Trg_Buy_InvoiceTreaty IS
    'A warehouse document''s purchase contract is a valid contract of its company and of its counterpart. Trigger function of Trg_Buy_InvoiceTreaty.';
COMMENT ON TRIGGER Trg_Buy_InvoiceTreaty ON Tbl_Clr_HeadDocument IS
    'A warehouse document''s purchase contract is a valid contract of its company and of its counterpart (dbo.Trg_Buy_InvoiceTreaty).';
