-- Keeps dbo.Tbl_Bud_FormalKey in step with a detail-kind table (arguments: the kind, its code column and
-- its name columns, comma-separated and read as one name; none for a kind whose names may repeat), so that for every writer a key is taken once across the kinds, a code once within its
-- kind and a name, blanks left out, once across all kinds (an empty name counts as none); and a used
-- account (dbo.Fun_Bud_AccountUse) keeps its row and its code.
CREATE OR REPLACE FUNCTION dbo.Trg_Bud_FormalKey()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_kind integer := TG_ARGV[0]::integer;
    v_new jsonb;
    v_uses text[];
    v_constraint text;
    v_name text;
BEGIN
    IF TG_OP <> 'INSERT' THEN
        IF TG_OP = 'DELETE' OR NEW.Company <> OLD.Company OR NEW.RecNo <> OLD.RecNo
           OR to_jsonb(NEW) ->> TG_ARGV[1] <> to_jsonb(OLD) ->> TG_ARGV[1] THEN
            v_uses := dbo.Fun_Bud_AccountUse(OLD.Company, v_kind, OLD.RecNo);
            IF cardinality(v_uses) > 0 THEN
                RAISE EXCEPTION 'تفضیلی "%" در سیستم(های) % استفاده شده است و قابل حذف نمی باشد',
                                dbo.Fun_Bud_FormalName(to_jsonb(OLD), TG_ARGV[2], ' '), array_to_string(v_uses, '، ')
                    USING ERRCODE = 'foreign_key_violation';
            END IF;
        END IF;
        DELETE FROM Tbl_Bud_FormalKey k WHERE k.RecNo = OLD.RecNo AND k.Company + 0 = OLD.Company;
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    v_new := to_jsonb(NEW);
    v_name := dbo.Fun_Bud_FormalName(v_new, TG_ARGV[2], '');
    BEGIN
        INSERT INTO Tbl_Bud_FormalKey (Company, RecNo, StateFormal, CodeFormal, NameKey)
        VALUES (NEW.Company, NEW.RecNo, v_kind, v_new ->> TG_ARGV[1],
                nullif(regexp_replace(v_name, '\s', '', 'g'), ''));
    EXCEPTION WHEN unique_violation THEN
        GET STACKED DIAGNOSTICS v_constraint = CONSTRAINT_NAME;
        RAISE EXCEPTION '%', CASE v_constraint WHEN 'tbl_bud_formalkey_code' THEN 'کد تفضیلی تکراری می باشد'
                                               WHEN 'tbl_bud_formalkey_name' THEN 'نام تفضیلی تکراری می باشد'
                                               ELSE 'کلید تفضیلی در نوع دیگری به کار رفته است' END
            USING ERRCODE = 'unique_violation', CONSTRAINT = v_constraint;
    END;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Bud_DefineOther_Key BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Bud_DefineOther
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_FormalKey('1', 'codeother', 'nameother');
CREATE OR REPLACE TRIGGER Trg_Bud_DefineCostCenter_Key BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Bud_DefineCostCenter
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_FormalKey('4', 'codecostcenter', 'namecostcenter');
CREATE OR REPLACE TRIGGER Trg_Bud_DefineProject_Key BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Bud_DefineProject
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_FormalKey('5', 'codeproject', 'nameproject');
CREATE OR REPLACE TRIGGER Trg_Bud_DefineCredibility_Key BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Bud_DefineCredibility
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_FormalKey('6', 'codecredibility', 'namecredibility');
CREATE OR REPLACE TRIGGER Trg_Bud_DefinePersona_Key BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Bud_DefinePersona
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_FormalKey('2', 'codepersona', 'namepersona,familypersona');
CREATE OR REPLACE TRIGGER Trg_Bud_DefineCompany_Key BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Bud_DefineCompany
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_FormalKey('3', 'codecompany', 'namecompany');
-- Warehouses' titles are unique within their inventory kind only (dbo.Trg_Bud_DefineCellar).
CREATE OR REPLACE TRIGGER Trg_Bud_DefineCellar_Key BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Bud_DefineCellar
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_FormalKey('9', 'codecellar', '');
CREATE OR REPLACE TRIGGER Trg_Bud_DefineValuta_Key BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Bud_DefineValuta
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_FormalKey('8', 'codeformal', 'namevaluta');

COMMENT ON FUNCTION dbo.Trg_Bud_FormalKey IS
    'Trigger function of the Trg_Bud_Define<Kind>_Key triggers (arguments: kind, code column, name column).';
COMMENT ON TRIGGER Trg_Bud_DefineOther_Key ON Tbl_Bud_DefineOther IS
    'One key series, codes unique in the kind, names unique across kinds; a used account keeps its row and code.';
COMMENT ON TRIGGER Trg_Bud_DefineCostCenter_Key ON Tbl_Bud_DefineCostCenter IS
    'One key series, codes unique in the kind, names unique across kinds; a used centre keeps its row and code.';
COMMENT ON TRIGGER Trg_Bud_DefineProject_Key ON Tbl_Bud_DefineProject IS
    'One key series, codes unique in the kind, names unique across kinds; a used activity keeps its row and code.';
COMMENT ON TRIGGER Trg_Bud_DefineCredibility_Key ON Tbl_Bud_DefineCredibility IS
    'One key series, codes unique in the kind, names unique across kinds; a used credit keeps its row and code.';
COMMENT ON TRIGGER Trg_Bud_DefinePersona_Key ON Tbl_Bud_DefinePersona IS
    'One key series, codes unique in the kind, name and family unique across kinds; a used person keeps its row and code.';
COMMENT ON TRIGGER Trg_Bud_DefineCompany_Key ON Tbl_Bud_DefineCompany IS
    'One key series, codes unique in the kind, names unique across kinds; a used company keeps its row and code.';
COMMENT ON TRIGGER Trg_Bud_DefineCellar_Key ON Tbl_Bud_DefineCellar IS
    'One key series and codes unique in the kind; a used warehouse keeps its row and code.';
COMMENT ON TRIGGER Trg_Bud_DefineValuta_Key ON Tbl_Bud_DefineValuta IS
    'One key series, codes unique in the kind, names unique across kinds; a used currency keeps its row and code.';
