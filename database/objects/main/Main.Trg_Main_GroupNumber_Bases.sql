-- A numbering group with bases keeps its system: the bases and their kinds belong to it.
CREATE OR REPLACE FUNCTION Main.Trg_Main_GroupNumber_Bases()
RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.CodeSystem IS DISTINCT FROM OLD.CodeSystem
       AND EXISTS (SELECT 1 FROM dbo.Tbl_Main_FiscalYearNumber
                    WHERE Company = OLD.Company AND AdvertRecNo = OLD.RecNo) THEN
        RAISE EXCEPTION 'numbering group % of company % has bases', OLD.RecNo, OLD.Company
            USING ERRCODE = 'dependent_objects_still_exist';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Main_GroupNumber_Bases
    BEFORE UPDATE ON Tbl_Main_GroupNumber
    FOR EACH ROW EXECUTE FUNCTION Main.Trg_Main_GroupNumber_Bases();

COMMENT ON FUNCTION Main.Trg_Main_GroupNumber_Bases IS
    'Trigger function of Trg_Main_GroupNumber_Bases.';
COMMENT ON TRIGGER Trg_Main_GroupNumber_Bases ON Tbl_Main_GroupNumber IS
    'A numbering group with bases keeps its system.';
