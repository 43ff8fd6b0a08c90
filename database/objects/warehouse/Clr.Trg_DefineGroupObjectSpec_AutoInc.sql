-- Only a countable special (a whole or a decimal number) of a group is numbered automatically on document
-- rows: the next number is the largest such value plus one. Rows the installation's role writes (data of
-- earlier installations) are taken as they are.
CREATE OR REPLACE FUNCTION Clr.Trg_DefineGroupObjectSpec_AutoInc()
RETURNS trigger LANGUAGE plpgsql SET search_path = Clr, Main, pg_temp AS $$
BEGIN
    IF NEW.AutoInc = 1 AND NEW.SpecType = 2 AND NOT Main.Fun_IsInstallationRole()
       AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM Clr.Tbl_NewDefineSpecial s
                                              WHERE s.RecNo = NEW.RNSpecial OFFSET 0) s
                        WHERE s.Company = NEW.Company AND s.IndexKind IN (1, 2)) THEN
        RAISE EXCEPTION 'ویژگی از انواع شمارش پذیر (عددی،اعشاری و ...) نمی باشد' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_DefineGroupObjectSpec_AutoInc
    BEFORE INSERT OR UPDATE OF AutoInc, RNSpecial, SpecType ON Clr.Tbl_DefineGroupObjectSpec
    FOR EACH ROW EXECUTE FUNCTION Clr.Trg_DefineGroupObjectSpec_AutoInc();

COMMENT ON FUNCTION Clr.Trg_DefineGroupObjectSpec_AutoInc IS
    'Refuses automatic numbering of a per-row special that is not a number. Trigger function of Trg_DefineGroupObjectSpec_AutoInc.';
COMMENT ON TRIGGER Trg_DefineGroupObjectSpec_AutoInc ON Clr.Tbl_DefineGroupObjectSpec IS
    'Numbers automatically only specials that are numbers.';
