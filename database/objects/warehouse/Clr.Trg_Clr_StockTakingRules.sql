-- What methods and periods may not lose once a stock-taking uses them, for every writer: a method with
-- warehouses assigned is neither edited nor deleted, nor one a period names; a period with tags is neither
-- edited nor deleted, and its date lies inside its fiscal year. A new method takes the next priority.
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_StockTakingRules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_name text;
    v_year record;
BEGIN
    IF TG_TABLE_NAME = 'tbl_clr_cellarmethod' THEN
        -- The second count lists either every row of the first or only its differences.
        IF TG_OP <> 'DELETE' THEN
            NEW.TwoAllObject := 1 - NEW.TwoVarianceOne;
        END IF;
        IF TG_OP = 'INSERT' THEN
            IF NEW.Priority IS NULL THEN
                PERFORM pg_advisory_xact_lock(NEW.Company, hashtext('tbl_clr_cellarmethod.priority'));
                NEW.Priority := (SELECT coalesce(max(m.Priority), 0) + 1 FROM Tbl_Clr_CellarMethod m
                                  WHERE m.Company = NEW.Company);
            END IF;
            RETURN NEW;
        END IF;
        IF EXISTS (SELECT 1 FROM Tbl_Clr_SelectCellar s WHERE s.Company = OLD.Company AND s.RefRecNo = OLD.RecNo) THEN
            RAISE EXCEPTION 'برای روش انبارگردانی انبار تخصیص داده شده است.' USING ERRCODE = 'check_violation';
        END IF;
        IF TG_OP = 'DELETE' THEN
            SELECT p.NamePeriod INTO v_name FROM Tbl_Clr_PeriodInventory p
             WHERE p.Company = OLD.Company AND p.RNMethod = OLD.RecNo ORDER BY p.RecNo LIMIT 1;
            IF FOUND THEN
                RAISE EXCEPTION '%', 'روش انبارگردانی در دوره "' || v_name || '" استفاده شده است.'
                    USING ERRCODE = 'check_violation';
            END IF;
            RETURN OLD;
        END IF;
        NEW.Priority := OLD.Priority;
        RETURN NEW;
    END IF;

    IF TG_OP IN ('UPDATE', 'DELETE')
       AND EXISTS (SELECT 1 FROM Tbl_Clr_HeadSupplyTag t WHERE t.Company = OLD.Company AND t.RefPeriod = OLD.RecNo) THEN
        RAISE EXCEPTION 'به دلیل تخصیص کالا امکان تغییر وجود ندارد.' USING ERRCODE = 'check_violation';
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    SELECT y.StartFiscalYear, y.EndFiscalYear INTO v_year FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = NEW.Company AND y.StartFiscalYear = NEW.FiscalYear;
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(NEW.DatePeriod), false) OR v_year.StartFiscalYear IS NULL
       OR NEW.DatePeriod NOT BETWEEN v_year.StartFiscalYear AND v_year.EndFiscalYear THEN
        RAISE EXCEPTION 'تاریخ باید در بازه سال مالی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Clr.Trg_Clr_StockTakingRules() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Clr_CellarMethod_Rules ON Tbl_Clr_CellarMethod;
CREATE TRIGGER Trg_Clr_CellarMethod_Rules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Clr_CellarMethod
    FOR EACH ROW EXECUTE FUNCTION Clr.Trg_Clr_StockTakingRules();
DROP TRIGGER IF EXISTS Trg_Clr_PeriodInventory_Rules ON Tbl_Clr_PeriodInventory;
CREATE TRIGGER Trg_Clr_PeriodInventory_Rules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Clr_PeriodInventory
    FOR EACH ROW EXECUTE FUNCTION Clr.Trg_Clr_StockTakingRules();

COMMENT ON FUNCTION Clr.Trg_Clr_StockTakingRules IS
    'Keeps methods and periods that stock-takings use, and a period''s date inside its year. Trigger of Tbl_Clr_CellarMethod and Tbl_Clr_PeriodInventory.';
COMMENT ON TRIGGER Trg_Clr_CellarMethod_Rules ON Tbl_Clr_CellarMethod IS
    'Keeps a counting method that warehouses or periods use; numbers new methods.';
COMMENT ON TRIGGER Trg_Clr_PeriodInventory_Rules ON Tbl_Clr_PeriodInventory IS
    'Keeps a period that tags use, and its date inside its fiscal year.';
