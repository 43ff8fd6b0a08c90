-- A payslip's item rows follow their payslip's state (dbo.Trg_Fee_MonthFee_State): those of an issued or
-- posted payslip are neither added, changed nor removed by a user's writer.
CREATE OR REPLACE FUNCTION dbo.Trg_Fee_MonthFeeItems_State()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row record := coalesce(NEW, OLD);
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN v_row;
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee f
                WHERE f.Company = v_row.Company AND f.PersonelCode = v_row.PersonelCode AND f.Year = v_row.Year
                  AND f.Month = v_row.Month AND f.OrderCode = v_row.OrderCode
                  AND (coalesce(f.Issued, 0) = 1 OR coalesce(f.AdvertNo, 0) > 0))
       OR (TG_OP = 'UPDATE' AND EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee f
                WHERE f.Company = OLD.Company AND f.PersonelCode = OLD.PersonelCode AND f.Year = OLD.Year
                  AND f.Month = OLD.Month AND f.OrderCode = OLD.OrderCode
                  AND (coalesce(f.Issued, 0) = 1 OR coalesce(f.AdvertNo, 0) > 0))) THEN
        RAISE EXCEPTION '%', 'فیش حقوقی پرسنل ' || v_row.PersonelCode || ' صادر شده است و قابل تغییر نمیباشد .'
            USING ERRCODE = 'check_violation';
    END IF;
    RETURN v_row;
END $$;

DROP TRIGGER IF EXISTS Trg_Fee_MonthFeeItems_State ON Tbl_Fee_MonthFeeItems;
CREATE TRIGGER Trg_Fee_MonthFeeItems_State BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Fee_MonthFeeItems
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Fee_MonthFeeItems_State();

COMMENT ON FUNCTION dbo.Trg_Fee_MonthFeeItems_State IS 'Keeps issued and posted payslips'' items. Trigger of Tbl_Fee_MonthFeeItems.';
COMMENT ON TRIGGER Trg_Fee_MonthFeeItems_State ON Tbl_Fee_MonthFeeItems IS
    'Refuses changing the items of an issued or posted payslip (dbo.Trg_Fee_MonthFeeItems_State).';
