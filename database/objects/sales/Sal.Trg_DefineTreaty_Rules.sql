-- Sale contracts, for every writer: the number stored trimmed; the counterparty a customer of the company,
-- a person or a company, the representative one of that company's; a new activity an active one, whose
-- account group the contract takes. Once the contract has lines its number, identifier, activity and
-- counterparty stay and it is not deleted, nor while a sale document names it.
CREATE OR REPLACE FUNCTION Sal.Trg_DefineTreaty_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    c_has_lines constant text := 'جزئیات قرارداد وارد شده است.';
    v_lines boolean;
BEGIN
    IF TG_OP <> 'INSERT' THEN
        v_lines := EXISTS (SELECT 1 FROM Sal.Tbl_DetailTreaty d WHERE d.Company = OLD.Company AND d.RefTreaty = OLD.RecNo);
    END IF;
    IF TG_OP = 'DELETE' THEN
        IF v_lines THEN
            RAISE EXCEPTION '%', c_has_lines USING ERRCODE = 'check_violation';
        END IF;
        IF EXISTS (SELECT 1 FROM Sal.Tbl_HeadDocument h WHERE h.Company = OLD.Company AND h.RefTreaty = OLD.RecNo) THEN
            RAISE EXCEPTION 'از قرارداد انتخابی در اسناد فروش استفاده شده است.' USING ERRCODE = 'check_violation';
        END IF;
        RETURN OLD;
    END IF;
    NEW.TreatyNo := btrim(coalesce(NEW.TreatyNo, ''));
    NEW.TaxNo := nullif(btrim(coalesce(NEW.TaxNo, '')), '');
    IF NEW.TreatyNo = '' THEN
        RAISE EXCEPTION 'لطفا شماره قرارداد را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF TG_OP = 'UPDATE' THEN
        IF (NEW.Company, NEW.RecNo) IS DISTINCT FROM (OLD.Company, OLD.RecNo) THEN
            RAISE EXCEPTION 'کلید قرارداد قابل تغییر نیست.' USING ERRCODE = 'check_violation';
        END IF;
        IF v_lines AND (NEW.TreatyNo, NEW.TaxNo, NEW.RefProject, NEW.RNPersona, NEW.RNCompany)
                       IS DISTINCT FROM (OLD.TreatyNo, OLD.TaxNo, OLD.RefProject, OLD.RNPersona, OLD.RNCompany) THEN
            RAISE EXCEPTION '%', c_has_lines USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF (NEW.RNPersona IS NULL) = (NEW.RNCompany IS NULL)
       OR NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineCustomer c
                       WHERE c.Company = NEW.Company AND c.RefFormal = coalesce(NEW.RNPersona, NEW.RNCompany))
       OR NEW.RNPersona IS NOT NULL
          AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Acc_DefinePersona p
                                                 WHERE p.RecNo = NEW.RNPersona OFFSET 0) p
              WHERE p.Company = NEW.Company)
       OR NEW.RNCompany IS NOT NULL
          AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Acc_DefineCompany c
                                                 WHERE c.RecNo = NEW.RNCompany OFFSET 0) c
              WHERE c.Company = NEW.Company)
    THEN
        RAISE EXCEPTION 'لطفا طرف قرارداد را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF NEW.RNPersona IS NOT NULL THEN
        NEW.RefEmployee := NULL;
    ELSIF NEW.RefEmployee IS NOT NULL
          AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Acc_DefineEmployee e
                                                 WHERE e.RecNo = NEW.RefEmployee OFFSET 0) e
                           WHERE e.Company = NEW.Company AND e.RefRecNo = NEW.RNCompany) THEN
        RAISE EXCEPTION 'لطفا نماينده شرکت را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF TG_OP = 'INSERT' OR NEW.RefProject IS DISTINCT FROM OLD.RefProject THEN
        SELECT j.RNGroupFormal INTO NEW.RNGroupProject FROM (SELECT * FROM Tbl_Acc_DefineProject j
                                                                     WHERE j.RecNo = NEW.RefProject OFFSET 0) j
         WHERE j.Company = NEW.Company AND j.Active = 1;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'لطفا عنوان فعالیت را وارد کنيد.' USING ERRCODE = 'check_violation';
        END IF;
    ELSE
        NEW.RNGroupProject := OLD.RNGroupProject;
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_DefineTreaty_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_DefineTreaty_Rules BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_DefineTreaty
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_DefineTreaty_Rules();

COMMENT ON FUNCTION Sal.Trg_DefineTreaty_Rules IS
    'Holds the rules of sale contracts. Trigger function of Trg_DefineTreaty_Rules.';
COMMENT ON TRIGGER Trg_DefineTreaty_Rules ON Sal.Tbl_DefineTreaty IS
    'A contract''s counterparty is a customer, its activity active; with lines it keeps its parties and stays (Sal.Trg_DefineTreaty_Rules).';
