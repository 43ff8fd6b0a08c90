-- An operation account that treasury document lines are booked to keeps its account and operation code and
-- is not deleted, whoever writes the table.
CREATE OR REPLACE FUNCTION dbo.Trg_Exr_DefineOperation_Use()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF (TG_OP = 'DELETE' OR NEW.RNMoein IS DISTINCT FROM OLD.RNMoein
        OR NEW.Id_OperationConsts IS DISTINCT FROM OLD.Id_OperationConsts OR NEW.Company <> OLD.Company)
       AND EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocument d
                    WHERE d.Company = OLD.Company AND d.RNMoein = OLD.RNMoein
                      AND d.Id_OperationConsts = OLD.Id_OperationConsts) THEN
        RAISE EXCEPTION 'معین در اسناد خزانه داری استفاده شده است!' USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;

CREATE OR REPLACE TRIGGER Trg_Exr_DefineOperation_Use
    BEFORE DELETE OR UPDATE OF RNMoein, Id_OperationConsts, Company ON Tbl_Exr_DefineOperation
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Exr_DefineOperation_Use();

COMMENT ON FUNCTION dbo.Trg_Exr_DefineOperation_Use IS
    'Refuses changing the account or operation of an operation account that document lines use, or deleting it. Trigger function of Trg_Exr_DefineOperation_Use.';
COMMENT ON TRIGGER Trg_Exr_DefineOperation_Use ON Tbl_Exr_DefineOperation IS
    'Keeps operation accounts that documents use.';
