-- Every sale document header, whoever writes it, is in the numbering series its form's numbering row gives
-- (Sal.Fun_NumberSeries): set when it is written and again when what the series depends on changes; a
-- writer cannot set another. Its number lies within the row's range (a header saved before it takes its
-- number holds none); re-sorting, which moves numbers
-- through a free range on the way, lets that pass for its own transaction (rule 'Sal.SortDocument').
CREATE OR REPLACE FUNCTION Sal.Trg_Sal_HeadDocument_NumberSeries()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    r Sal.Tbl_DocumentNo;
BEGIN
    IF TG_OP = 'UPDATE' AND OLD.NumberSeries IS NOT NULL AND NEW.NumberSeries IS NOT DISTINCT FROM OLD.NumberSeries
       AND (NEW.Company, NEW.RefForm, NEW.RefProcess, NEW.RefSaleCenter, NEW.RefSaleMethod, NEW.FiscalYear)
           IS NOT DISTINCT FROM (OLD.Company, OLD.RefForm, OLD.RefProcess, OLD.RefSaleCenter, OLD.RefSaleMethod,
                                 OLD.FiscalYear) THEN
        NULL;
    ELSE
        NEW.NumberSeries := Sal.Fun_NumberSeries(NEW.Company, NEW.RefForm, NEW.RefProcess, NEW.RefSaleCenter,
                                                 NEW.RefSaleMethod, NEW.FiscalYear);
    END IF;
    IF NEW.DocumentNo IS NOT NULL
       AND (TG_OP = 'INSERT' OR NEW.DocumentNo IS DISTINCT FROM OLD.DocumentNo
            OR NEW.NumberSeries IS DISTINCT FROM OLD.NumberSeries)
       AND NOT Main.Fun_RuleSwitchedOff('Sal.SortDocument') THEN
        r := Sal.Fun_NumberingRow(NEW.Company, NEW.RefForm, NEW.FiscalYear);
        IF r.RecNo IS NOT NULL AND (NEW.DocumentNo < r.MinNo OR NEW.DocumentNo > r.MaxNo) THEN
            RAISE EXCEPTION 'شماره سند در محدوده تعریف شده نمی باشد.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Sal_HeadDocument_NumberSeries
    BEFORE INSERT ON Sal.Tbl_HeadDocument
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_HeadDocument_NumberSeries();
-- An update fires it only when the series is unset or written, what it depends on changes or the number
-- changes: otherwise the function does nothing.
CREATE OR REPLACE TRIGGER Trg_Sal_HeadDocument_NumberSeriesUpdate
    BEFORE UPDATE ON Sal.Tbl_HeadDocument
    FOR EACH ROW
    WHEN (OLD.NumberSeries IS NULL
          OR (OLD.NumberSeries, OLD.DocumentNo, OLD.Company, OLD.RefForm, OLD.RefProcess, OLD.RefSaleCenter,
              OLD.RefSaleMethod, OLD.FiscalYear)
             IS DISTINCT FROM
             (NEW.NumberSeries, NEW.DocumentNo, NEW.Company, NEW.RefForm, NEW.RefProcess, NEW.RefSaleCenter,
              NEW.RefSaleMethod, NEW.FiscalYear))
    EXECUTE FUNCTION Sal.Trg_Sal_HeadDocument_NumberSeries();

COMMENT ON FUNCTION Sal.Trg_Sal_HeadDocument_NumberSeries IS
    'Puts each sale document in its numbering series and its number within the series'' range. Trigger function of Trg_Sal_HeadDocument_NumberSeries.';
COMMENT ON TRIGGER Trg_Sal_HeadDocument_NumberSeries ON Sal.Tbl_HeadDocument IS
    'Sets the numbering series of a sale document and keeps its number in range (Sal.Trg_Sal_HeadDocument_NumberSeries).';
COMMENT ON TRIGGER Trg_Sal_HeadDocument_NumberSeriesUpdate ON Sal.Tbl_HeadDocument IS
    'Sets the numbering series again, and keeps the number in range, when a sale document''s number or what its series depends on changes (Sal.Trg_Sal_HeadDocument_NumberSeries).';
