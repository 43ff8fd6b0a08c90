-- The accounts a purchase invoice (kind 1169) names, on its header and on its rows, for every writer: the
-- counterpart an active detail account of the company (on the header of a kind the invoice's settings
-- list; a row's may be a contractor of another kind), the cost centre and the project active ones of the
-- company. Checked only where the key is new or changed, so an
-- invoice whose account was closed later is still saved as it stands. A refusal reads as the save's own
-- message of the missing item (a key no account of the kind answers is none); a row's carries its position.
CREATE OR REPLACE FUNCTION dbo.Trg_Buy_InvoiceValidAccounts()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_head boolean := TG_TABLE_NAME = 'tbl_clr_headdocument';
    v_formal integer;
    v_cost integer;
    v_project integer;
    v_old_formal integer;
    v_old_cost integer;
    v_old_project integer;
    v_set record;
    v_kinds text[];
    v_code integer;
    v_text text;
BEGIN
    IF v_head THEN
        v_formal := nullif(NEW.RNFormal, 0);
        v_cost := nullif(NEW.RNCostCenter, 0);
        v_project := nullif(NEW.RNProject, 0);
        IF TG_OP = 'UPDATE' THEN
            v_old_formal := nullif(OLD.RNFormal, 0);
            v_old_cost := nullif(OLD.RNCostCenter, 0);
            v_old_project := nullif(OLD.RNProject, 0);
        END IF;
    ELSE
        v_formal := nullif(NEW.RNDFormal, 0);
        v_cost := nullif(NEW.RNDCostCenter, 0);
        v_project := nullif(NEW.RNDProject, 0);
        IF TG_OP = 'UPDATE' THEN
            v_old_formal := nullif(OLD.RNDFormal, 0);
            v_old_cost := nullif(OLD.RNDCostCenter, 0);
            v_old_project := nullif(OLD.RNDProject, 0);
        END IF;
    END IF;
    SELECT s.NameFormal, s.StateFormal INTO v_set
      FROM (SELECT * FROM Tbl_Clr_SetupDocuments s WHERE s.IndexKind = 1169 OFFSET 0) s
          WHERE s.Company = NEW.Company;
    v_kinds := array_remove(string_to_array(replace(coalesce(v_set.StateFormal, ''), ' ', ''), ','), '');
    IF v_kinds = '{}' OR v_kinds = '{0}' THEN
        v_kinds := NULL;
    END IF;
    IF v_formal IS NOT NULL AND v_formal IS DISTINCT FROM v_old_formal
       AND NOT EXISTS (SELECT 1 FROM View_Acc_ListFormal f
                        WHERE f.Company = NEW.Company AND f.RecNo = v_formal AND f.Active = 1
                          AND (NOT v_head OR v_kinds IS NULL OR f.StateFormal::text = ANY (v_kinds))) THEN
        v_code := 2;
        v_text := coalesce(v_set.NameFormal, 'درخواست کننده') || ' وارد نشده است!';
    ELSIF v_cost IS NOT NULL AND v_cost IS DISTINCT FROM v_old_cost
          AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Acc_DefineCostCenter c WHERE c.RecNo = v_cost OFFSET 0) c
                           WHERE c.Company = NEW.Company AND c.Active = 1) THEN
        v_code := 3;
        v_text := 'مرکز مسئولیت وارد نشده است!';
    ELSIF v_project IS NOT NULL AND v_project IS DISTINCT FROM v_old_project
          AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Acc_DefineProject p WHERE p.RecNo = v_project OFFSET 0) p
                           WHERE p.Company = NEW.Company AND p.Active = 1) THEN
        v_code := 4;
        v_text := 'فعالیت وارد نشده است!';
    END IF;
    IF v_code IS NULL THEN
        RETURN NEW;
    END IF;
    IF v_head THEN
        RAISE EXCEPTION '%', 'کد خطا:' || v_code || '  ' || v_text USING ERRCODE = 'check_violation';
    END IF;
    RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = 'کد خطا:' || v_code || '  ' || v_text,
        DETAIL = coalesce(NEW.Row, 0)::text, HINT = v_code::text;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Buy_InvoiceValidAccounts() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Buy_InvoiceValidAccounts BEFORE INSERT OR UPDATE OF RNFormal, RNCostCenter, RNProject, IndexDocument
    ON Tbl_Clr_HeadDocument FOR EACH ROW WHEN (NEW.IndexDocument = 1169) EXECUTE FUNCTION dbo.Trg_Buy_InvoiceValidAccounts();
CREATE OR REPLACE TRIGGER Trg_Buy_InvoiceValidAccounts_Row BEFORE INSERT OR UPDATE OF RNDFormal, RNDCostCenter, RNDProject, DIndexDocument
    ON Tbl_Clr_DetailDocument FOR EACH ROW
    -- (a row naming none of the three, as most do, has nothing to check: no call for it)
    WHEN (NEW.DIndexDocument = 1169 AND (coalesce(NEW.RNDFormal, 0) <> 0 OR coalesce(NEW.RNDCostCenter, 0) <> 0
                                         OR coalesce(NEW.RNDProject, 0) <> 0))
    EXECUTE FUNCTION dbo.Trg_Buy_InvoiceValidAccounts();

COMMENT ON FUNCTION dbo.Trg_Buy_InvoiceValidAccounts IS
    'A purchase invoice names only active accounts of its company of the allowed kinds, on its header and rows. Trigger function of the Trg_Buy_InvoiceValidAccounts triggers.';
COMMENT ON TRIGGER Trg_Buy_InvoiceValidAccounts ON Tbl_Clr_HeadDocument IS
    'A purchase invoice''s counterpart, cost centre and project are active accounts of its company (dbo.Trg_Buy_InvoiceValidAccounts).';
COMMENT ON TRIGGER Trg_Buy_InvoiceValidAccounts_Row ON Tbl_Clr_DetailDocument IS
    'A purchase invoice row''s counterpart, cost centre and project are active accounts of its company (dbo.Trg_Buy_InvoiceValidAccounts).';
