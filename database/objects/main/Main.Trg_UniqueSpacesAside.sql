-- A company's definition names a text that must be given and that no other row of the company has, spaces
-- aside (the column and the word its messages name are the trigger's arguments). Two sessions saving the
-- same text at once wait for each other, so the second is refused.
CREATE OR REPLACE FUNCTION Main.Trg_UniqueSpacesAside()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_column text := TG_ARGV[0];
    v_word text := TG_ARGV[1];
    v_text text := to_jsonb(NEW) ->> v_column;
    v_taken boolean;
BEGIN
    IF coalesce(btrim(v_text), '') = '' THEN
        RAISE EXCEPTION 'لطفا % را وارد کنيد.', v_word USING ERRCODE = 'check_violation';
    END IF;
    IF TG_OP = 'UPDATE' AND NEW.Company = OLD.Company AND v_text IS NOT DISTINCT FROM to_jsonb(OLD) ->> v_column THEN
        RETURN NEW;
    END IF;
    PERFORM pg_advisory_xact_lock(NEW.Company, hashtext(TG_TABLE_NAME || '.' || v_column));
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I.%I WHERE Company = $1 AND RecNo <> $2'
                   ' AND replace(%I, '' '', '''') = replace($3, '' '', ''''))',
                   TG_TABLE_SCHEMA, TG_TABLE_NAME, v_column)
        INTO v_taken USING NEW.Company, NEW.RecNo, v_text;
    IF v_taken THEN
        RAISE EXCEPTION '% تکراري مي باشد', v_word USING ERRCODE = 'unique_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Main_StandardDes_Unique
    BEFORE INSERT OR UPDATE ON Tbl_Main_StandardDes
    FOR EACH ROW EXECUTE FUNCTION Main.Trg_UniqueSpacesAside('description', 'شرح');
CREATE OR REPLACE TRIGGER Trg_Main_DefineShiftWork_Unique
    BEFORE INSERT OR UPDATE ON Tbl_Main_DefineShiftWork
    FOR EACH ROW EXECUTE FUNCTION Main.Trg_UniqueSpacesAside('shiftname', 'نام شیفت');

COMMENT ON FUNCTION Main.Trg_UniqueSpacesAside IS
    'Trigger function of Trg_Main_StandardDes_Unique and Trg_Main_DefineShiftWork_Unique: a given text unique in its company, spaces aside.';
COMMENT ON TRIGGER Trg_Main_StandardDes_Unique ON Tbl_Main_StandardDes IS
    'A standard description has a text unique in its company, spaces aside.';
COMMENT ON TRIGGER Trg_Main_DefineShiftWork_Unique ON Tbl_Main_DefineShiftWork IS
    'A work shift has a name unique in its company, spaces aside.';
