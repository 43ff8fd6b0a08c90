-- A purchase invoice (kind 1169) for every writer, the installation role's direct statements too:
-- - its total is never kept on the header (SumPrice stays empty): amounts live in the rows' price rows,
--   which only a user with the pricing right reads;
-- - it is linked to a sale invoice (RefSale) only by the automatic sale invoice's own step ('Buy.SaleInvoice');
-- - it is confirmed or priced only with rows; a row's price rows go with it;
-- - once frozen (dbo.Fun_Buy_FrozenReason: made from an automatic sale invoice, its amounts changed by
--   factors, an automatic document, a later document or a fixed asset made from it) its header keeps its
--   date, warehouse, counterpart, cost centre, project, base, contract, details and description, its rows
--   keep what they hold (Clr.Fun_DetailDocumentFrozen), no row is added or removed, neither header nor row
--   goes back to temporary (but by the purchasing's own take-back, 'Buy.CancelConfirm'), and it is not
--   deleted (but by a step that deletes confirmed documents, 'Clr.DeleteConfirmed': a fiscal year's
--   documents). Pricing and posting go on: states move forward, prices,
--   the posting reference, the rows' accounts, numbers (renumbering), the transfer marks and the edit lock
--   stay free.
CREATE OR REPLACE FUNCTION dbo.Trg_Buy_InvoiceFrozen()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_reason text;
    v_company integer;
    v_recno integer;
    v_changed boolean;
BEGIN
    IF TG_TABLE_NAME = 'tbl_clr_headdocument' THEN
        IF TG_OP <> 'DELETE' THEN
            NEW.SumPrice := NULL;
            v_changed := nullif(NEW.RefSale, 0) IS DISTINCT FROM (CASE WHEN TG_OP = 'UPDATE' THEN nullif(OLD.RefSale, 0) END);
            IF v_changed AND NOT Main.Fun_RuleSwitchedOff('Buy.SaleInvoice') THEN
                RAISE EXCEPTION 'فاکتور خرید جز از فاکتور فروش اتوماتیک به فاکتور فروش مرتبط نمی شود.'
                    USING ERRCODE = 'check_violation', DETAIL = format('document %s', NEW.RecNo);
            END IF;
        END IF;
        IF TG_OP = 'UPDATE' AND NEW.IndexState >= 2 AND NEW.IndexState > OLD.IndexState
           AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d WHERE d.Company = NEW.Company AND d.RefRecNo = NEW.RecNo) THEN
            RAISE EXCEPTION 'سند بدون ردیف تایید نمی شود.'
                USING ERRCODE = 'check_violation', DETAIL = format('document %s', NEW.RecNo);
        END IF;
        IF TG_OP = 'INSERT' THEN
            RETURN NEW;
        END IF;
        v_company := OLD.Company;
        v_recno := OLD.RecNo;
        v_changed := (TG_OP = 'DELETE' AND NOT Main.Fun_RuleSwitchedOff('Clr.DeleteConfirmed'))
            OR (NEW.IndexState < OLD.IndexState AND NEW.IndexState <= 1 AND NOT Main.Fun_RuleSwitchedOff('Buy.CancelConfirm'))
            OR ROW(OLD.Company, OLD.RecNo, OLD.IndexDocument, OLD.IndexBase, OLD.FiscalYear, OLD.DocumentDate,
                   OLD.RNCellar, OLD.RNFormal, OLD.RNGroupFormal, OLD.RNCostCenter, OLD.RNGroupCostFormal,
                   OLD.RNProject, OLD.RNGroupProjectFormal, OLD.NoDetection, OLD.DateDetection, OLD.IssuantID,
                   OLD.System, nullif(OLD.RefSale, 0), OLD.RefTreaty, OLD.Selected, OLD.Des, OLD.AutoPrice,
                   OLD.PriceMethod)
               IS DISTINCT FROM
               ROW(NEW.Company, NEW.RecNo, NEW.IndexDocument, NEW.IndexBase, NEW.FiscalYear, NEW.DocumentDate,
                   NEW.RNCellar, NEW.RNFormal, NEW.RNGroupFormal, NEW.RNCostCenter, NEW.RNGroupCostFormal,
                   NEW.RNProject, NEW.RNGroupProjectFormal, NEW.NoDetection, NEW.DateDetection, NEW.IssuantID,
                   NEW.System, nullif(NEW.RefSale, 0), NEW.RefTreaty, NEW.Selected, NEW.Des, NEW.AutoPrice,
                   NEW.PriceMethod);
    ELSIF TG_LEVEL = 'STATEMENT' THEN
        -- An invoice whose rows all came with this statement (a new one) is frozen only by its header.
        SELECT r.Reason INTO v_reason
          FROM (SELECT a.Company, a.RefRecNo, count(*) AS Added FROM Added a WHERE a.DIndexDocument = 1169
                 GROUP BY a.Company, a.RefRecNo) k
         CROSS JOIN LATERAL (SELECT count(*) AS Rows FROM Tbl_Clr_DetailDocument d
                              WHERE d.Company = k.Company AND d.RefRecNo = k.RefRecNo) n
         CROSS JOIN LATERAL (SELECT dbo.Fun_Buy_FrozenReason(k.Company, k.RefRecNo, n.Rows = k.Added) AS Reason) r
         WHERE r.Reason IS NOT NULL LIMIT 1;
        IF v_reason IS NOT NULL THEN
            RAISE EXCEPTION '%', btrim(v_reason) USING ERRCODE = 'check_violation';
        END IF;
        RETURN NULL;
    ELSE
        v_company := CASE WHEN TG_OP = 'INSERT' THEN NEW.Company ELSE OLD.Company END;
        v_recno := CASE WHEN TG_OP = 'INSERT' THEN NEW.RefRecNo ELSE OLD.RefRecNo END;
        v_changed := (TG_OP = 'DELETE' AND NOT Main.Fun_RuleSwitchedOff('Clr.DeleteConfirmed'))
            OR (TG_OP = 'UPDATE' AND NEW.DIndexState < OLD.DIndexState AND NEW.DIndexState <= 1
                AND NOT Main.Fun_RuleSwitchedOff('Buy.CancelConfirm'))
            OR (TG_OP = 'UPDATE' AND Clr.Fun_DetailDocumentFrozen(OLD, NEW) IS NOT NULL);
    END IF;
    IF v_changed THEN
        v_reason := dbo.Fun_Buy_FrozenReason(v_company, v_recno);
        IF v_reason IS NOT NULL THEN
            RAISE EXCEPTION '%', btrim(v_reason)
                USING ERRCODE = 'check_violation', DETAIL = format('purchase invoice %s', v_recno);
        END IF;
    END IF;
    -- A row's invoice price goes with it, whoever deletes it.
    IF TG_OP = 'DELETE' AND TG_TABLE_NAME = 'tbl_clr_detaildocument' THEN
        DELETE FROM Tbl_Clr_DetailPrice p WHERE p.Company = OLD.Company AND p.RefRecNo = OLD.DRecNo;
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Buy_InvoiceFrozen() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Buy_InvoiceFrozen_New BEFORE INSERT ON Tbl_Clr_HeadDocument
    FOR EACH ROW WHEN (NEW.IndexDocument = 1169) EXECUTE FUNCTION dbo.Trg_Buy_InvoiceFrozen();
CREATE OR REPLACE TRIGGER Trg_Buy_InvoiceFrozen BEFORE UPDATE ON Tbl_Clr_HeadDocument
    FOR EACH ROW WHEN (OLD.IndexDocument = 1169 OR NEW.IndexDocument = 1169) EXECUTE FUNCTION dbo.Trg_Buy_InvoiceFrozen();
CREATE OR REPLACE TRIGGER Trg_Buy_InvoiceFrozen_Gone BEFORE DELETE ON Tbl_Clr_HeadDocument
    FOR EACH ROW WHEN (OLD.IndexDocument = 1169) EXECUTE FUNCTION dbo.Trg_Buy_InvoiceFrozen();
-- Rows added: once per statement and invoice (a save adds all its rows in one statement). A row changed:
-- only when it goes back or what it holds changes.
DROP TRIGGER IF EXISTS Trg_Buy_InvoiceFrozen_NewRow ON Tbl_Clr_DetailDocument;
CREATE TRIGGER Trg_Buy_InvoiceFrozen_NewRow AFTER INSERT ON Tbl_Clr_DetailDocument
    REFERENCING NEW TABLE AS Added FOR EACH STATEMENT WHEN (NOT Main.Fun_SparedRowRule('Buy.InvoiceFrozen'))
    EXECUTE FUNCTION dbo.Trg_Buy_InvoiceFrozen();
CREATE OR REPLACE TRIGGER Trg_Buy_InvoiceFrozen_Row BEFORE UPDATE ON Tbl_Clr_DetailDocument
    FOR EACH ROW WHEN (OLD.DIndexDocument = 1169
                       AND (NEW.DIndexState < OLD.DIndexState OR Clr.Fun_DetailDocumentFrozen(OLD, NEW) IS NOT NULL))
    EXECUTE FUNCTION dbo.Trg_Buy_InvoiceFrozen();
CREATE OR REPLACE TRIGGER Trg_Buy_InvoiceFrozen_RowGone BEFORE DELETE ON Tbl_Clr_DetailDocument
    FOR EACH ROW WHEN (OLD.DIndexDocument = 1169) EXECUTE FUNCTION dbo.Trg_Buy_InvoiceFrozen();

COMMENT ON FUNCTION dbo.Trg_Buy_InvoiceFrozen IS
    'Holds a frozen purchase invoice, its header total and its sale link for every writer; an invoice without rows is not confirmed. Trigger function of the Trg_Buy_InvoiceFrozen triggers.';
COMMENT ON TRIGGER Trg_Buy_InvoiceFrozen ON Tbl_Clr_HeadDocument IS
    'A frozen purchase invoice keeps its header; no total on the header; confirmed only with rows (dbo.Trg_Buy_InvoiceFrozen).';
COMMENT ON TRIGGER Trg_Buy_InvoiceFrozen_Row ON Tbl_Clr_DetailDocument IS
    'A frozen purchase invoice keeps its rows (dbo.Trg_Buy_InvoiceFrozen).';
COMMENT ON TRIGGER Trg_Buy_InvoiceFrozen_RowGone ON Tbl_Clr_DetailDocument IS
    'A frozen purchase invoice keeps its rows (dbo.Trg_Buy_InvoiceFrozen).';
COMMENT ON TRIGGER Trg_Buy_InvoiceFrozen_New ON Tbl_Clr_HeadDocument IS
    'A new purchase invoice keeps no total on its header and no sale link but the automatic sale invoice''s (dbo.Trg_Buy_InvoiceFrozen).';
COMMENT ON TRIGGER Trg_Buy_InvoiceFrozen_Gone ON Tbl_Clr_HeadDocument IS
    'A frozen purchase invoice is not deleted (dbo.Trg_Buy_InvoiceFrozen).';
COMMENT ON TRIGGER Trg_Buy_InvoiceFrozen_NewRow ON Tbl_Clr_DetailDocument IS
    'A frozen purchase invoice takes no row (dbo.Trg_Buy_InvoiceFrozen).';
