-- The cash person decides which treasury lines reach a box, so once treasury articles are booked to a person
-- its mark stays: changing it would leave the kept box balances apart from what the documents give. Run as
-- owner so that a writer who may not read every document cannot slip past it.
CREATE OR REPLACE FUNCTION dbo.Trg_Exr_Persona_AsCash()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM Tbl_Exr_DetailAccounting a
                WHERE a.Company = OLD.Company AND a.RNPersona = OLD.RecNo AND a.Id_OperationConsts = 0) THEN
        RAISE EXCEPTION 'این شخص در اسناد خزانه داری استفاده شده است و واسط صندوق بودن آن قابل تغییر نیست.'
            USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Exr_Persona_AsCash
    BEFORE UPDATE OF AsCash ON Tbl_Acc_DefinePersona
    FOR EACH ROW WHEN (OLD.AsCash IS DISTINCT FROM NEW.AsCash) EXECUTE FUNCTION dbo.Trg_Exr_Persona_AsCash();

COMMENT ON FUNCTION dbo.Trg_Exr_Persona_AsCash IS
    'Refuses changing the cash mark of a person that treasury articles are booked to. Trigger function of Trg_Exr_Persona_AsCash.';
COMMENT ON TRIGGER Trg_Exr_Persona_AsCash ON Tbl_Acc_DefinePersona IS
    'Keeps the cash mark of a person the treasury books to, so kept box balances stay true.';
