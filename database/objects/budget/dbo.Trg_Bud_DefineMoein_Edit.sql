-- What an edit of a budget Moein may change, for every writer. A Moein on a budget voucher of the current
-- year (dbo.Fun_Bud_WorkingYear) is not edited at all, except for the active switch its Kol carries down;
-- one on a voucher of any year keeps its code, title (support may correct it, right 36), detail kinds and
-- group. A change of detail kinds is refused while the year has an accounting voucher of warehouse origin
-- (BuildID 5) on the same code, and for a Moein tied to a standard Moein either way. A group is a leaf of
-- the company's Moein group tree.
CREATE OR REPLACE FUNCTION dbo.Trg_Bud_DefineMoein_Edit()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_year varchar;
    v_used boolean;
BEGIN
    IF coalesce(NEW.RNGroupMoein, 0) <> 0
       AND (TG_OP = 'INSERT' OR NEW.RNGroupMoein IS DISTINCT FROM OLD.RNGroupMoein) THEN
        IF NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Bud_DefineGroupMoein g
                                              WHERE g.RecNo = NEW.RNGroupMoein OFFSET 0) g
                        WHERE g.Company = NEW.Company) THEN
            RAISE EXCEPTION 'گروه معین % یافت نشد', NEW.RNGroupMoein USING ERRCODE = 'foreign_key_violation';
        END IF;
        IF EXISTS (SELECT 1 FROM Tbl_Bud_DefineGroupMoein g
                    WHERE g.Company = NEW.Company AND g.Parent = NEW.RNGroupMoein) THEN
            RAISE EXCEPTION 'فقط آخرین لایه قابل انتخاب است' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF TG_OP = 'INSERT' OR to_jsonb(NEW) = to_jsonb(OLD) THEN
        RETURN NEW;
    END IF;
    v_year := dbo.Fun_Bud_WorkingYear(OLD.Company);
    IF (to_jsonb(NEW) - 'active') IS DISTINCT FROM (to_jsonb(OLD) - 'active')
       AND EXISTS (SELECT 1 FROM Tbl_Bud_DetailDocumentAccounting d
                     JOIN LATERAL (SELECT * FROM Tbl_Bud_HeadDocumentAccounting h
                                           WHERE h.RecNo = d.RefRecNo OFFSET 0) h
                         ON h.Company = d.Company
                    WHERE d.Company = OLD.Company AND d.RNMoein = OLD.RecNo AND h.FiscalYear = v_year) THEN
        RAISE EXCEPTION 'این معین در اسناد استفاده شده' USING ERRCODE = 'check_violation';
    END IF;
    v_used := EXISTS (SELECT 1 FROM Tbl_Bud_DetailDocumentAccounting d
                       WHERE d.Company = OLD.Company AND d.RNMoein = OLD.RecNo);
    IF v_used AND (NEW.CodeMoein IS DISTINCT FROM OLD.CodeMoein OR NEW.Formal IS DISTINCT FROM OLD.Formal
                   OR coalesce(NEW.RNGroupMoein, 0) <> coalesce(OLD.RNGroupMoein, 0)
                   OR (NEW.NameMoein IS DISTINCT FROM OLD.NameMoein
                       AND NOT (Main.Fun_IsInstallationRole() OR Main.Fun_HasRight(36)))) THEN
        RAISE EXCEPTION 'معین "%" در اسناد استفاده شده و کد، عنوان، ارتباط ها و گروه آن قابل تغییر نیست',
                        OLD.NameMoein USING ERRCODE = 'check_violation';
    END IF;
    IF NEW.Formal IS DISTINCT FROM OLD.Formal THEN
        IF EXISTS (SELECT 1 FROM Tbl_Acc_DetailDocumentAccounting d
                     JOIN LATERAL (SELECT * FROM Tbl_Acc_HeadDocumentAccounting h
                                           WHERE h.RecNo = d.RefRecNo OFFSET 0) h
                         ON h.Company = d.Company
                    WHERE d.Company = OLD.Company AND d.CodeMoein = OLD.CodeMoein AND h.BuildID = 5
                      AND h.FiscalYear = v_year) THEN
            RAISE EXCEPTION 'به دلیل صدور سند حسابداری از انبار امکان اصلاح ارتباط ها وجود ندارد.'
                USING ERRCODE = 'check_violation';
        END IF;
        IF OLD.RefMasterKey IS NOT NULL
           OR EXISTS (SELECT 1 FROM Tbl_Bud_DefineMoein m
                       WHERE m.Company = OLD.Company AND m.RefMasterKey = OLD.RecNo
                         AND m.RefMasterCompany = OLD.Company) THEN
            RAISE EXCEPTION 'به دلیل ارتباط با معین استاندارد امکان اصلاح ارتباط وجود ندارد'
                USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Bud_DefineMoein_Edit
    BEFORE INSERT OR UPDATE ON Tbl_Bud_DefineMoein
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_DefineMoein_Edit();

COMMENT ON FUNCTION dbo.Trg_Bud_DefineMoein_Edit IS 'Trigger function of Trg_Bud_DefineMoein_Edit.';
COMMENT ON TRIGGER Trg_Bud_DefineMoein_Edit ON Tbl_Bud_DefineMoein IS
    'A Moein on a voucher of the current year is not edited; one on any voucher keeps code, title, kinds and group; kinds kept after a warehouse voucher or with a standard Moein; a group is a leaf.';
