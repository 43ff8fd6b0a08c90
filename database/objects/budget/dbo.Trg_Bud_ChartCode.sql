-- The code rules of the budget chart's three levels, held for every writer: a code as long as the company's
-- length for the level (when set), beginning with its parent's code; an account with accounts (or, for a
-- Moein, vouchers or links) under it keeps its row, its code and its parent; a linked group or Kol keeps
-- its row.
CREATE OR REPLACE FUNCTION dbo.Trg_Bud_ChartCode()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_settings record;
    v_parent text;
    v_uses text[];
    v_moved boolean := TG_OP = 'DELETE';
BEGIN
    IF TG_OP = 'UPDATE' THEN
        v_moved := NEW.Company <> OLD.Company OR to_jsonb(NEW) ->> TG_ARGV[0] <> to_jsonb(OLD) ->> TG_ARGV[0]
                   OR (TG_ARGV[1] <> '' AND to_jsonb(NEW) ->> TG_ARGV[1] IS DISTINCT FROM to_jsonb(OLD) ->> TG_ARGV[1]);
    END IF;
    IF v_moved THEN
        -- What is added under the row meanwhile holds it by its key; only a fresh snapshot after that wait
        -- sees it.
        PERFORM Main.SP_RequireReadCommitted(TG_TABLE_NAME);
        IF TG_TABLE_NAME = 'tbl_bud_definegroup' THEN
            IF EXISTS (SELECT 1 FROM Tbl_Bud_DefineTotal t WHERE t.Company = OLD.Company
                          AND (t.RefGroup = OLD.RecNo OR left(t.CodeTotal, length(OLD.CodeGroup)) = OLD.CodeGroup)
                          FOR KEY SHARE) THEN
                RAISE EXCEPTION 'گروه "%" در معرفی کل استفاده شده است', OLD.CodeGroup
                    USING ERRCODE = 'foreign_key_violation';
            END IF;
            IF TG_OP = 'DELETE' AND EXISTS (SELECT 1 FROM Tbl_Bud_LinkBudAndAcc k WHERE k.Company = OLD.Company
                                               AND k.TypeCoding = 9 AND k.BudRecNo = OLD.RecNo) THEN
                RAISE EXCEPTION 'گروه "%" در ارتباط بودجه و حسابداري استفاده شده است', OLD.CodeGroup
                    USING ERRCODE = 'foreign_key_violation';
            END IF;
        ELSIF TG_TABLE_NAME = 'tbl_bud_definetotal' THEN
            IF EXISTS (SELECT 1 FROM Tbl_Bud_DefineMoein m WHERE m.Company = OLD.Company
                          AND (m.RefTotal = OLD.RecNo OR left(m.CodeMoein, length(OLD.CodeTotal)) = OLD.CodeTotal)
                          FOR KEY SHARE) THEN
                RAISE EXCEPTION 'حساب کل "%" در معرفی معین ها استفاده شده است', OLD.CodeTotal
                    USING ERRCODE = 'foreign_key_violation';
            END IF;
            IF TG_OP = 'DELETE' AND EXISTS (SELECT 1 FROM Tbl_Bud_LinkBudAndAcc k WHERE k.Company = OLD.Company
                                               AND k.TypeCoding = 10 AND k.BudRecNo = OLD.RecNo) THEN
                RAISE EXCEPTION 'حساب کل "%" در ارتباط بودجه و حسابداري استفاده شده است', OLD.CodeTotal
                    USING ERRCODE = 'foreign_key_violation';
            END IF;
        ELSE
            v_uses := dbo.Fun_Bud_AccountUse(OLD.Company, 0, OLD.RecNo);
            IF cardinality(v_uses) > 0 THEN
                RAISE EXCEPTION 'معین "%" در سیستم(های) % استفاده شده است و قابل حذف نمی باشد', OLD.NameMoein,
                                array_to_string(v_uses, '، ') USING ERRCODE = 'foreign_key_violation';
            END IF;
        END IF;
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    SELECT coalesce(s.BudLenGroup, 0) AS lg, coalesce(s.BudLenTotal, 0) AS lt, coalesce(s.BudLenMoein, 0) AS lm
      INTO v_settings FROM Main.Tbl_SystemManager s WHERE s.Company = NEW.Company;
    IF TG_TABLE_NAME = 'tbl_bud_definegroup' THEN
        PERFORM Acc.Fun_Acc_CheckChartCode(NEW.CodeGroup, v_settings.lg, NULL, 0, 'گروه', '');
    ELSIF TG_TABLE_NAME = 'tbl_bud_definetotal' THEN
        SELECT g.CodeGroup INTO v_parent FROM (SELECT * FROM Tbl_Bud_DefineGroup g
                                                       WHERE g.RecNo = NEW.RefGroup OFFSET 0) g
            WHERE g.Company = NEW.Company;
        PERFORM Acc.Fun_Acc_CheckChartCode(NEW.CodeTotal, v_settings.lt, v_parent,
                                           CASE WHEN v_settings.lg > 0 THEN v_settings.lg ELSE length(v_parent) END,
                                           'کل', 'گروه');
    ELSE
        SELECT t.CodeTotal INTO v_parent FROM (SELECT * FROM Tbl_Bud_DefineTotal t
                                                       WHERE t.RecNo = NEW.RefTotal OFFSET 0) t
            WHERE t.Company = NEW.Company;
        PERFORM Acc.Fun_Acc_CheckChartCode(NEW.CodeMoein, v_settings.lm, v_parent,
                                           CASE WHEN v_settings.lt > 0 THEN v_settings.lt ELSE length(v_parent) END,
                                           'معين', 'کل');
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Bud_DefineGroup_Code
    BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Bud_DefineGroup
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_ChartCode('codegroup', '');
CREATE OR REPLACE TRIGGER Trg_Bud_DefineTotal_Code
    BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Bud_DefineTotal
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_ChartCode('codetotal', 'refgroup');
CREATE OR REPLACE TRIGGER Trg_Bud_DefineMoein_Code
    BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Bud_DefineMoein
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_ChartCode('codemoein', 'reftotal');

COMMENT ON FUNCTION dbo.Trg_Bud_ChartCode IS
    'Trigger function of Trg_Bud_DefineGroup_Code, Trg_Bud_DefineTotal_Code and Trg_Bud_DefineMoein_Code (arguments: the code column and the parent column).';
COMMENT ON TRIGGER Trg_Bud_DefineGroup_Code ON Tbl_Bud_DefineGroup IS
    'A group code has the company''s group length; a group with general accounts keeps its code and row.';
COMMENT ON TRIGGER Trg_Bud_DefineTotal_Code ON Tbl_Bud_DefineTotal IS
    'A Kol code has the Kol length and its group''s code in front; a Kol with Moeins keeps its code, group and row.';
COMMENT ON TRIGGER Trg_Bud_DefineMoein_Code ON Tbl_Bud_DefineMoein IS
    'A Moein code has the Moein length and its Kol''s code in front; a used Moein keeps its code, Kol and row.';
