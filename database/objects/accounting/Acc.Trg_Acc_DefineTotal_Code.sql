-- The code rules of a Kol, held by the server for every writer: as many digits as the company's Kol
-- length, beginning with its group's code; its code, group and row stay while Moeins lie under it.
CREATE OR REPLACE FUNCTION Acc.Trg_Acc_DefineTotal_Code()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, pg_temp AS $$
DECLARE
    v_len_group integer;
    v_len_total integer;
    v_code_group text;
BEGIN
    IF TG_OP <> 'INSERT' AND (TG_OP = 'DELETE' OR NEW.CodeTotal IS DISTINCT FROM OLD.CodeTotal
                              OR NEW.Company <> OLD.Company) THEN
        -- A Moein added meanwhile holds the Kol by its key; only a fresh snapshot after that wait sees it.
        PERFORM Main.SP_RequireReadCommitted(TG_TABLE_NAME);
        IF EXISTS (SELECT 1 FROM Tbl_Acc_DefineMoein m
                    WHERE m.Company = OLD.Company
                      AND (m.RefTotal = OLD.RecNo OR left(m.CodeMoein, length(OLD.CodeTotal)) = OLD.CodeTotal)
                      FOR KEY SHARE) THEN
            RAISE EXCEPTION 'حساب کل "%" در معرفی معین ها استفاده شده است', OLD.CodeTotal
                USING ERRCODE = 'foreign_key_violation';
        END IF;
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    SELECT coalesce(s.AccLenGroup, 0), coalesce(s.AccLenTotal, 0) INTO v_len_group, v_len_total
      FROM Main.Tbl_SystemManager s WHERE s.Company = NEW.Company;
    IF coalesce(v_len_group, 0) > 0 THEN
        SELECT g.CodeGroup INTO v_code_group FROM (SELECT * FROM Tbl_Acc_DefineGroup g
                                                           WHERE g.RecNo = NEW.RefGroup OFFSET 0) g
         WHERE g.Company = NEW.Company;
    END IF;
    PERFORM Acc.Fun_Acc_CheckChartCode(NEW.CodeTotal, v_len_total, v_code_group, v_len_group, 'کل', 'گروه');
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Acc_DefineTotal_Code
    BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Acc_DefineTotal
    FOR EACH ROW EXECUTE FUNCTION Acc.Trg_Acc_DefineTotal_Code();

COMMENT ON FUNCTION Acc.Trg_Acc_DefineTotal_Code IS 'Trigger function of Trg_Acc_DefineTotal_Code.';
COMMENT ON TRIGGER Trg_Acc_DefineTotal_Code ON Tbl_Acc_DefineTotal IS
    'A Kol code has the company''s Kol length and its group''s code in front; a Kol with Moeins keeps its code and row.';
