-- A sale centre is a revenue cost centre of its company, and its server, when it names one, a server of
-- the company. For every writer.
CREATE OR REPLACE FUNCTION Sal.Trg_Sal_DefineSaleCenter_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF (TG_OP = 'INSERT' OR NEW.RefFormal IS DISTINCT FROM OLD.RefFormal OR NEW.Company <> OLD.Company)
       AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Acc_DefineCostCenter c
                                              WHERE c.RecNo = NEW.RefFormal OFFSET 0) c
                        WHERE c.Company = NEW.Company AND c.IndexTypeTask = 1) THEN
        RAISE EXCEPTION 'مرکز فروش باید یکی از مراکز درآمد همین شرکت باشد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF NEW.ServerCodeOwner IS NOT NULL
       AND (TG_OP = 'INSERT' OR NEW.ServerCodeOwner IS DISTINCT FROM OLD.ServerCodeOwner)
       AND NOT EXISTS (SELECT 1 FROM Rep.Tbl_DefineServer s
                        WHERE s.Company = NEW.Company AND s.ServerCode = NEW.ServerCodeOwner) THEN
        RAISE EXCEPTION 'سرور انتخابی از سرورهای همین شرکت نیست.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Sal_DefineSaleCenter_Rules
    BEFORE INSERT OR UPDATE ON Sal.Tbl_DefineSaleCenter
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_DefineSaleCenter_Rules();

COMMENT ON FUNCTION Sal.Trg_Sal_DefineSaleCenter_Rules IS
    'Trigger function of Trg_Sal_DefineSaleCenter_Rules.';
COMMENT ON TRIGGER Trg_Sal_DefineSaleCenter_Rules ON Sal.Tbl_DefineSaleCenter IS
    'A sale centre is a revenue cost centre of its company, on a server of the company.';
