-- The records of a personnel form from a workbook (right 769, and 693 of a new record): p_rows an array of
-- {"Row": sheet row, "Person": personnel code, "Values": {item code: text}}; a coding item's cell holds the
-- coding's code, looked up in the item's coding type. Each row is saved by dbo.SP_Fee_SaveFormRecord as a
-- new record, under a savepoint of its own: the rows that pass are stored, each other one is returned with
-- its sheet row and the reason, and stores nothing.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_ImportFormRecords(p_company integer, p_form integer, p_rows jsonb)
RETURNS TABLE (SheetRow integer, ErrorText text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row jsonb;
    v_values jsonb;
    v_person text;
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 769);
    PERFORM Main.Fun_RequireRight(p_company, 693);
    IF jsonb_typeof(coalesce(p_rows, '[]')) <> 'array' THEN
        RAISE EXCEPTION 'the rows are not an array' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    FOR v_row IN SELECT r FROM jsonb_array_elements(coalesce(p_rows, '[]')) AS r LOOP
        SheetRow := (v_row ->> 'Row')::integer;
        v_person := btrim(coalesce(v_row ->> 'Person', ''));
        v_values := coalesce(v_row -> 'Values', '{}');
        IF v_person = '' THEN
            ErrorText := ' : وارد کردن کد پرسنلی  ضروری میباشد';
            RETURN NEXT;
            CONTINUE;
        END IF;
        BEGIN
            IF jsonb_typeof(v_values) <> 'object' THEN
                RAISE EXCEPTION 'the values are not an object of item codes';
            END IF;
            PERFORM dbo.SP_Fee_SaveFormRecord(p_company, p_form, v_person, NULL,
                                              dbo.Fun_Fee_FormImportValues(p_company, p_form, v_values));
        EXCEPTION WHEN OTHERS THEN
            ErrorText := ' : ' || SQLERRM;
            RETURN NEXT;
        END;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_ImportFormRecords(integer, integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_ImportFormRecords(integer, integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_ImportFormRecords IS
    'Imports records of a personnel form from workbook rows (right 769 and 693): each row saved by dbo.SP_Fee_SaveFormRecord under its own savepoint, a refused one returned with its sheet row and reason. Called by the personnel records import.';
