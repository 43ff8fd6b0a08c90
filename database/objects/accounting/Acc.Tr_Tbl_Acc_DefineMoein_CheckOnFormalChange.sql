-- The detail kinds of a Moein that the treasury's operation codes use may not change: the documents
-- those codes write rely on them. The error names the trigger, by which the Moein window recognises it.
CREATE OR REPLACE FUNCTION Acc.Tr_Tbl_Acc_DefineMoein_CheckOnFormalChange()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, pg_temp AS $$
BEGIN
    IF NEW.Formal IS DISTINCT FROM OLD.Formal
       AND EXISTS (SELECT 1 FROM Acc.Fun_MoeinUsedIn(OLD.Company, OLD.RecNo, true)) THEN
        RAISE EXCEPTION 'Tr_Tbl_Acc_DefineMoein_CheckOnFormalChange: Moein % is used by treasury operation codes',
            OLD.CodeMoein USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Tr_Tbl_Acc_DefineMoein_CheckOnFormalChange
    BEFORE UPDATE OF Formal ON Tbl_Acc_DefineMoein
    FOR EACH ROW EXECUTE FUNCTION Acc.Tr_Tbl_Acc_DefineMoein_CheckOnFormalChange();

COMMENT ON FUNCTION Acc.Tr_Tbl_Acc_DefineMoein_CheckOnFormalChange IS
    'Trigger function of Tr_Tbl_Acc_DefineMoein_CheckOnFormalChange.';
COMMENT ON TRIGGER Tr_Tbl_Acc_DefineMoein_CheckOnFormalChange ON Tbl_Acc_DefineMoein IS
    'The detail kinds of a Moein used by the treasury operation codes stay as they are.';
