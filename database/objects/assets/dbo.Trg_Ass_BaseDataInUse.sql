-- The rule groups and rules that the assets rely on, for every writer: a group with rules, and a rule an
-- asset group uses, keep what they are and stay; the code of a rule begins with its group's code.
CREATE OR REPLACE FUNCTION dbo.Trg_Ass_BaseDataInUse()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_TABLE_NAME = 'tbl_ass_defineedict' THEN
        IF EXISTS (SELECT 1 FROM Tbl_Ass_DefineDepreciation d WHERE d.Company = OLD.Company AND d.RNEdict = OLD.RecNo) THEN
            RAISE EXCEPTION '%', 'از این رکورد در معرفی قوانین استهلاک استفاده شده است.'
                USING ERRCODE = 'check_violation', DETAIL = format('rule group %s', OLD.RecNo);
        END IF;
        RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_OP IN ('UPDATE', 'DELETE')
       AND EXISTS (SELECT 1 FROM Tbl_Ass_SpeciesAsset s WHERE s.Company = OLD.Company AND s.RNDep = OLD.RecNo)
       AND (TG_OP = 'DELETE' OR (NEW.CodeDep, NEW.StyleDep, NEW.Value, NEW.RNEdict, NEW.NameDep)
                                 IS DISTINCT FROM (OLD.CodeDep, OLD.StyleDep, OLD.Value, OLD.RNEdict, OLD.NameDep)) THEN
        RAISE EXCEPTION '%', 'از این رکورد در معرفی نوع دارایی استفاده شده است.'
            USING ERRCODE = 'check_violation', DETAIL = format('rule %s', OLD.RecNo);
    END IF;
    IF TG_OP IN ('INSERT', 'UPDATE')
       AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Ass_DefineEdict e WHERE e.RecNo = NEW.RNEdict OFFSET 0) e
           WHERE e.Company = NEW.Company
                          AND left(NEW.CodeDep, length(e.CodeEdict)) = e.CodeEdict) THEN
        RAISE EXCEPTION '%', 'کد صنعت وجود ندارد.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Ass_BaseDataInUse() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Ass_EdictInUse BEFORE UPDATE OR DELETE ON dbo.Tbl_Ass_DefineEdict
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Ass_BaseDataInUse();
CREATE OR REPLACE TRIGGER Trg_Ass_DepreciationInUse BEFORE INSERT OR UPDATE OR DELETE ON dbo.Tbl_Ass_DefineDepreciation
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Ass_BaseDataInUse();

COMMENT ON FUNCTION dbo.Trg_Ass_BaseDataInUse IS
    'Rule groups with rules and rules used by asset groups stay unchanged. Trigger function of Trg_Ass_EdictInUse and Trg_Ass_DepreciationInUse.';
COMMENT ON TRIGGER Trg_Ass_EdictInUse ON dbo.Tbl_Ass_DefineEdict IS
    'A rule group with rules is neither changed nor deleted (dbo.Trg_Ass_BaseDataInUse).';
COMMENT ON TRIGGER Trg_Ass_DepreciationInUse ON dbo.Tbl_Ass_DefineDepreciation IS
    'A rule an asset group uses is neither changed nor deleted; a rule''s code begins with its group''s (dbo.Trg_Ass_BaseDataInUse).';
