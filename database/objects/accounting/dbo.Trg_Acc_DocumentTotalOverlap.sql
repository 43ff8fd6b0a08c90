-- Two summary vouchers of a year never cover the same voucher number, whoever writes them. Writers of one
-- company's summaries queue on one lock for the rest of their transaction, so two issues at once cannot
-- both pass the check.
CREATE OR REPLACE FUNCTION dbo.Trg_Acc_DocumentTotalOverlap()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM pg_advisory_xact_lock(hashtext('Tbl_Acc_DocumentTotal'), NEW.Company);
    IF EXISTS (SELECT 1 FROM Tbl_Acc_DocumentTotal t
                WHERE t.Company = NEW.Company AND t.FiscalYear = NEW.FiscalYear AND t.RecNo <> NEW.RecNo
                  AND t.StartNo <= NEW.EndNo AND t.EndNo >= NEW.StartNo) THEN
        RAISE EXCEPTION 'انتخاب سندها تداخل دارد.' USING ERRCODE = 'exclusion_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Acc_DocumentTotalOverlap
    BEFORE INSERT OR UPDATE ON Tbl_Acc_DocumentTotal
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Acc_DocumentTotalOverlap();

COMMENT ON FUNCTION dbo.Trg_Acc_DocumentTotalOverlap IS
    'Refuses a summary voucher whose voucher numbers overlap another summary voucher of the same year.';
COMMENT ON TRIGGER Trg_Acc_DocumentTotalOverlap ON Tbl_Acc_DocumentTotal IS
    'Refuses overlapping summary vouchers.';
