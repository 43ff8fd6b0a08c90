-- Numbering rows of sale forms, whoever writes: a start and an end number, the end not below the start, a
-- starting year that is a fiscal year of the company, one row a year per form, and dates kept in order
-- wherever numbers are issued automatically; forms of one template that share a sequence share its scopes
-- too. Once sale documents lie in a row's period the row is not deleted and keeps its range, scopes and
-- character parts (its automatic switch and date rules may change); nor may a new row, or a row moved to
-- another year, take documents over from the period of the row that numbered them. A document saved
-- meanwhile holds its governing row with a share lock (Sal.Fun_NextDocumentNo), so its row waits for it
-- and then sees it.
CREATE OR REPLACE FUNCTION Sal.Trg_Sal_DocumentNo_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    c_in_use constant text := 'از این روش شماره گذاری در اسناد استفاده شده است.';
    v_free text[] := ARRAY['automatic', 'date', 'lastdate', 'dateprocess'];
    v_prior Sal.Tbl_DocumentNo;
BEGIN
    IF TG_OP IN ('UPDATE', 'DELETE') AND Sal.Fun_NumberingInUse(OLD.Company, OLD.RefForm, OLD.StartFiscalYear)
       AND (TG_OP = 'DELETE' OR (to_jsonb(NEW) - v_free) <> (to_jsonb(OLD) - v_free)) THEN
        RAISE EXCEPTION '%', c_in_use USING ERRCODE = 'check_violation';
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;

    IF coalesce(NEW.MinNo, 0) <= 0 THEN
        RAISE EXCEPTION 'شماره شروع را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(NEW.MaxNo, 0) <= 0 THEN
        RAISE EXCEPTION 'شماره پایان را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF NEW.MaxNo < NEW.MinNo THEN
        RAISE EXCEPTION 'شماره پایان نباید کمتر از شماره شروع باشد.' USING ERRCODE = 'check_violation';
    END IF;
    -- Numbers issued automatically always keep the dates in order.
    IF NEW.Automatic = 1 THEN
        NEW.Date := 1;
    END IF;

    -- Forms that share one sequence number it alike, or two of them could give one number twice.
    IF NEW.KindSale = 1 AND EXISTS (
           SELECT 1 FROM Sal.Tbl_DocumentNo d
             JOIN LATERAL (SELECT * FROM Sal.Tbl_DefineForm f WHERE f.RecNo = d.RefForm OFFSET 0) f
                 ON f.Company = d.Company
             JOIN LATERAL (SELECT * FROM Sal.Tbl_DefineForm mine WHERE mine.RecNo = NEW.RefForm OFFSET 0) mine
                 ON mine.Company = NEW.Company
            WHERE d.Company = NEW.Company AND d.RecNo <> NEW.RecNo AND d.RefForm <> NEW.RefForm AND d.KindSale = 1
              AND d.StartFiscalYear = NEW.StartFiscalYear AND f.TemplateNo IS NOT DISTINCT FROM mine.TemplateNo
              AND (d.FiscalYear, d.SaleCenter, d.SaleMethod, d.Process)
                  IS DISTINCT FROM (NEW.FiscalYear, NEW.SaleCenter, NEW.SaleMethod, NEW.Process)) THEN
        RAISE EXCEPTION 'شماره گذاری فرمهای هم الگو باید یکسان باشد.' USING ERRCODE = 'check_violation';
    END IF;

    IF TG_OP = 'INSERT' OR (NEW.Company, NEW.RefForm, NEW.StartFiscalYear)
                           IS DISTINCT FROM (OLD.Company, OLD.RefForm, OLD.StartFiscalYear) THEN
        IF NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineFiscalYear y
                        WHERE y.Company = NEW.Company AND y.StartFiscalYear = NEW.StartFiscalYear) THEN
            RAISE EXCEPTION 'سال مالی انتخاب شده معتبر نمی باشد.' USING ERRCODE = 'check_violation';
        END IF;
        IF EXISTS (SELECT 1 FROM Sal.Tbl_DocumentNo d
                    WHERE d.Company = NEW.Company AND d.RefForm = NEW.RefForm
                      AND d.StartFiscalYear = NEW.StartFiscalYear AND d.RecNo <> NEW.RecNo) THEN
            RAISE EXCEPTION 'سال مالی تکراری می باشد.' USING ERRCODE = 'unique_violation';
        END IF;
        -- The row that numbers the documents of the new row's period until now, locked so that a document
        -- being saved under it is seen.
        SELECT d.* INTO v_prior FROM Sal.Tbl_DocumentNo d
         WHERE d.Company = NEW.Company AND d.RefForm = NEW.RefForm AND d.RecNo <> NEW.RecNo
           AND d.StartFiscalYear COLLATE "C" < NEW.StartFiscalYear COLLATE "C"
         ORDER BY d.StartFiscalYear COLLATE "C" DESC LIMIT 1 FOR UPDATE;
        IF v_prior.RecNo IS NOT NULL
           AND EXISTS (SELECT 1 FROM Sal.Tbl_HeadDocument h
                        WHERE h.Company = NEW.Company AND h.RefForm = NEW.RefForm
                          AND h.FiscalYear COLLATE "C" >= NEW.StartFiscalYear COLLATE "C"
                          AND h.FiscalYear COLLATE "C" < Sal.Fun_NumberingPeriodEnd(NEW.Company, NEW.RefForm,
                                                                                     v_prior.StartFiscalYear)) THEN
            RAISE EXCEPTION '%', c_in_use USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Sal_DocumentNo_Rules
    BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_DocumentNo
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_DocumentNo_Rules();

COMMENT ON FUNCTION Sal.Trg_Sal_DocumentNo_Rules IS
    'Keeps the numbering rows of sale forms sound and the rows that documents use fixed. Trigger function of Trg_Sal_DocumentNo_Rules.';
COMMENT ON TRIGGER Trg_Sal_DocumentNo_Rules ON Sal.Tbl_DocumentNo IS
    'Numbering rows keep their range and a used row its numbering (Sal.Trg_Sal_DocumentNo_Rules).';
