-- An agent in use (named by sale documents, customers or commission periods) keeps its code, kind and
-- person or company, and stays, for every writer; its active flag and its codes of record may change.
-- A seller without a code yet (made by the persons window) takes one.
CREATE OR REPLACE FUNCTION Sal.Trg_Sal_DefineSeller_InUse()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_use text;
BEGIN
    IF TG_OP = 'UPDATE' AND ((NEW.Company, NEW.RecNo, NEW.IndexKind, NEW.RNPersona, NEW.RNCompany)
                                 IS NOT DISTINCT FROM (OLD.Company, OLD.RecNo, OLD.IndexKind, OLD.RNPersona, OLD.RNCompany)
                             AND (OLD.SellerCode IS NULL OR NEW.SellerCode IS NOT DISTINCT FROM OLD.SellerCode)) THEN
        RETURN NEW;
    END IF;
    v_use := Sal.Fun_SellerUse(OLD.Company, OLD.RecNo);
    IF v_use IS NOT NULL THEN
        RAISE EXCEPTION '%', v_use USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_Sal_DefineSeller_InUse() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Sal_DefineSeller_InUse BEFORE UPDATE OR DELETE ON Sal.Tbl_DefineSeller
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_DefineSeller_InUse();

COMMENT ON FUNCTION Sal.Trg_Sal_DefineSeller_InUse IS 'Trigger function of Trg_Sal_DefineSeller_InUse.';
COMMENT ON TRIGGER Trg_Sal_DefineSeller_InUse ON Sal.Tbl_DefineSeller IS
    'An agent in use keeps its code, kind and person or company, and stays.';
