-- A quantity factor's row of a sale document goes with its gift row: when the row is deleted, or names
-- another gift row, the gift row it named (IsGift 1) is deleted, for every writer. The other way round the
-- gift row's key takes the factor row with it (FK_Tbl_DetailQtyBelong_GiftRow).
CREATE OR REPLACE FUNCTION Sal.Trg_DetailQtyBelong_Gift()
RETURNS trigger LANGUAGE plpgsql SET search_path = Sal, pg_temp AS $$
BEGIN
    IF OLD.RefBaseDRecNo IS NOT NULL
       AND (TG_OP = 'DELETE' OR NEW.RefBaseDRecNo IS DISTINCT FROM OLD.RefBaseDRecNo
            OR NEW.Company IS DISTINCT FROM OLD.Company) THEN
        DELETE FROM Sal.Tbl_DetailDocument d
         WHERE d.DRecNo = OLD.RefBaseDRecNo AND d.Company + 0 = OLD.Company AND d.IsGift = 1;
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_DetailQtyBelong_Gift() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_DetailQtyBelong_Gift AFTER UPDATE OR DELETE ON Sal.Tbl_DetailQtyBelong
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_DetailQtyBelong_Gift();

COMMENT ON FUNCTION Sal.Trg_DetailQtyBelong_Gift IS
    'Deletes the gift row a removed quantity factor row named. Trigger function of Trg_DetailQtyBelong_Gift.';
COMMENT ON TRIGGER Trg_DetailQtyBelong_Gift ON Sal.Tbl_DetailQtyBelong IS
    'A quantity factor''s gift row goes with the factor''s row (Sal.Trg_DetailQtyBelong_Gift).';
