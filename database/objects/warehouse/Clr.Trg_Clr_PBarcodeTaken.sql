-- A scanner record taken into a count stays as it was counted: users' roles neither change its barcode or
-- amount nor delete it (the installation's role, which the scanners' collection and the count's save use,
-- passes). An amount below zero is refused for any writer.
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_PBarcodeTaken()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_OP = 'UPDATE' AND NEW.Amount < 0 THEN
        RAISE EXCEPTION 'مقدار کالا نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
    IF OLD.Flag = 1 AND NOT Main.Fun_IsInstallationRole()
       AND (TG_OP = 'DELETE' OR (NEW.BarCode, NEW.Amount) IS DISTINCT FROM (OLD.BarCode, OLD.Amount)) THEN
        RAISE EXCEPTION 'رکورد بارکدخوان قبلا دریافت شده است.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
END $$;

DROP TRIGGER IF EXISTS Trg_Clr_PBarcodeTaken ON Tbl_Clr_PBarcode;
CREATE TRIGGER Trg_Clr_PBarcodeTaken BEFORE UPDATE OR DELETE ON Tbl_Clr_PBarcode
    FOR EACH ROW EXECUTE FUNCTION Clr.Trg_Clr_PBarcodeTaken();

COMMENT ON FUNCTION Clr.Trg_Clr_PBarcodeTaken IS
    'Keeps a scanner record taken into a count as it was counted. Trigger of Tbl_Clr_PBarcode.';
COMMENT ON TRIGGER Trg_Clr_PBarcodeTaken ON Tbl_Clr_PBarcode IS
    'A taken scanner record is neither changed nor deleted by users.';
