-- Treasury documents name a cash box by its code: a new code reaches them in the same transaction.
CREATE OR REPLACE FUNCTION dbo.Trg_Acc_DefineCash_Code()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NEW.CodeCash IS DISTINCT FROM OLD.CodeCash THEN
        UPDATE dbo.Tbl_Exr_HeadDocument SET CodeCash = NEW.CodeCash
         WHERE Company = OLD.Company AND CodeCash = OLD.CodeCash;
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Acc_DefineCash_Code
    AFTER UPDATE OF CodeCash ON Tbl_Acc_DefineCash
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Acc_DefineCash_Code();

COMMENT ON FUNCTION dbo.Trg_Acc_DefineCash_Code IS 'Trigger function of Trg_Acc_DefineCash_Code.';
COMMENT ON TRIGGER Trg_Acc_DefineCash_Code ON Tbl_Acc_DefineCash IS
    'A cash box''s new code is carried to the treasury documents that name it.';
