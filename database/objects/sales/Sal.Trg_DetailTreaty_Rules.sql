-- Contract lines, for every writer, under the contract's row lock (FOR NO KEY UPDATE, which the sale saves'
-- quantity guard takes as well): a new line is the last, its Priority the next of its contract; only the
-- last line changes or goes, and a line stays in its contract and place; no line goes once a counted sale
-- document or a production activity names the contract. The number is stored trimmed, the dates are valid solar dates and the
-- period does not end before it starts.
CREATE OR REPLACE FUNCTION Sal.Trg_DetailTreaty_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := CASE WHEN TG_OP = 'DELETE' THEN OLD.Company ELSE NEW.Company END;
    v_treaty integer := CASE WHEN TG_OP = 'DELETE' THEN OLD.RefTreaty ELSE NEW.RefTreaty END;
BEGIN
    PERFORM 1 FROM Sal.Tbl_DefineTreaty t WHERE t.RecNo = v_treaty AND t.Company + 0 = v_company FOR NO KEY UPDATE;
    IF TG_OP <> 'INSERT' THEN
        IF EXISTS (SELECT 1 FROM Sal.Tbl_DetailTreaty d
                    WHERE d.Company = OLD.Company AND d.RefTreaty = OLD.RefTreaty AND d.Priority > OLD.Priority) THEN
            RAISE EXCEPTION 'بعد از قرارداد انتخابی ، قرارداد دیگری تعریف شده است.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF TG_OP = 'DELETE' THEN
        IF EXISTS (SELECT 1 FROM Sal.Tbl_HeadDocument h
                     JOIN LATERAL (SELECT * FROM Sal.Tbl_DefineProcess p WHERE p.RecNo = h.RefProcess OFFSET 0) p
                         ON p.Company = h.Company
                    WHERE h.Company = OLD.Company AND h.RefTreaty = OLD.RefTreaty
                      AND h.RefForm = coalesce(p.RefFormTreaty, h.RefForm)) THEN
            RAISE EXCEPTION 'از قرارداد انتخابی در اسناد فروش استفاده شده است.' USING ERRCODE = 'check_violation';
        END IF;
        IF Sal.Fun_TreatyInProduction(OLD.Company, OLD.RefTreaty) THEN
            RAISE EXCEPTION 'از قرارداد انتخابی در اسناد تولید استفاده شده است.' USING ERRCODE = 'check_violation';
        END IF;
        RETURN OLD;
    END IF;
    IF TG_OP = 'INSERT' THEN
        SELECT coalesce(max(d.Priority), 0) + 1 INTO NEW.Priority FROM Sal.Tbl_DetailTreaty d
         WHERE d.Company = NEW.Company AND d.RefTreaty = NEW.RefTreaty;
    ELSIF (NEW.Company, NEW.RecNo, NEW.RefTreaty, NEW.Priority)
          IS DISTINCT FROM (OLD.Company, OLD.RecNo, OLD.RefTreaty, OLD.Priority) THEN
        RAISE EXCEPTION 'قرارداد و ترتیب الحاقیه قابل تغییر نیست.' USING ERRCODE = 'check_violation';
    END IF;
    NEW.DTreatyNo := btrim(coalesce(NEW.DTreatyNo, ''));
    IF NEW.DTreatyNo = '' THEN
        RAISE EXCEPTION 'لطفا شماره قرارداد را وارد کنيد.' USING ERRCODE = 'check_violation';
    ELSIF NOT coalesce(dbo.Fun_Main_ValidSolarDate(NEW.DocumentDate), false) THEN
        RAISE EXCEPTION 'لطفا تاریخ قرارداد را وارد کنيد.' USING ERRCODE = 'check_violation';
    ELSIF NOT coalesce(dbo.Fun_Main_ValidSolarDate(NEW.StartDate), false) THEN
        RAISE EXCEPTION 'لطفا تاریخ شروع را وارد کنيد.' USING ERRCODE = 'check_violation';
    ELSIF NOT coalesce(dbo.Fun_Main_ValidSolarDate(NEW.EndDate), false) THEN
        RAISE EXCEPTION 'لطفا تاریخ پایان را وارد کنيد.' USING ERRCODE = 'check_violation';
    ELSIF NEW.EndDate COLLATE "C" < NEW.StartDate COLLATE "C" THEN
        RAISE EXCEPTION 'تاریخ پایان قبل از تاریخ شروع می باشد.' USING ERRCODE = 'check_violation';
    ELSIF nullif(NEW.RecoupmentDate, '') IS NOT NULL AND NOT coalesce(dbo.Fun_Main_ValidSolarDate(NEW.RecoupmentDate), false) THEN
        RAISE EXCEPTION 'لطفا تاريخ مفاصا را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    NEW.RecoupmentDate := nullif(NEW.RecoupmentDate, '');
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_DetailTreaty_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_DetailTreaty_Rules BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_DetailTreaty
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_DetailTreaty_Rules();

COMMENT ON FUNCTION Sal.Trg_DetailTreaty_Rules IS
    'Holds the order and the rules of sale contract lines. Trigger function of Trg_DetailTreaty_Rules.';
COMMENT ON TRIGGER Trg_DetailTreaty_Rules ON Sal.Tbl_DetailTreaty IS
    'Only the last line of a contract changes or goes, none once a counted sale document or a production activity names the contract (Sal.Trg_DetailTreaty_Rules).';
