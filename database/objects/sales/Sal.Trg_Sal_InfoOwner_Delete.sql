-- A seller or sale centre goes with its supplementary rows (the trigger's arguments: the rows' table and
-- their owner column). They are its own, so whoever may delete the owner deletes them, whatever that user's
-- right on the rows themselves.
CREATE OR REPLACE FUNCTION Sal.Trg_Sal_InfoOwner_Delete()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_rule text := 'TableRights.sal.' || lower(TG_ARGV[0]);
    v_switched boolean := Main.Fun_RuleSwitchedOff(v_rule);
BEGIN
    PERFORM Main.SP_SwitchRule(v_rule, true);
    EXECUTE format('DELETE FROM Sal.%I WHERE Company = $1 AND %I = $2', lower(TG_ARGV[0]), lower(TG_ARGV[1]))
      USING OLD.Company, OLD.RecNo;
    IF NOT v_switched THEN
        PERFORM Main.SP_SwitchRule(v_rule, false);
    END IF;
    RETURN OLD;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_Sal_InfoOwner_Delete() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Sal_InfoOwner_Delete BEFORE DELETE ON Sal.Tbl_DefineSeller
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_InfoOwner_Delete('Tbl_InfoSeller', 'RefSeller');
CREATE OR REPLACE TRIGGER Trg_Sal_InfoOwner_Delete BEFORE DELETE ON Sal.Tbl_DefineSaleCenter
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_InfoOwner_Delete('Tbl_InfoSaleCenter', 'RefSaleCenter');

COMMENT ON FUNCTION Sal.Trg_Sal_InfoOwner_Delete IS
    'Deletes the supplementary rows of a deleted seller or sale centre. Trigger function of Trg_Sal_InfoOwner_Delete on Sal.Tbl_DefineSeller and Sal.Tbl_DefineSaleCenter.';
COMMENT ON TRIGGER Trg_Sal_InfoOwner_Delete ON Sal.Tbl_DefineSeller IS
    'A seller goes with its supplementary rows (Sal.Trg_Sal_InfoOwner_Delete).';
COMMENT ON TRIGGER Trg_Sal_InfoOwner_Delete ON Sal.Tbl_DefineSaleCenter IS
    'A sale centre goes with its supplementary rows (Sal.Trg_Sal_InfoOwner_Delete).';
