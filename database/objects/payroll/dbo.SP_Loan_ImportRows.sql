-- The loan fund's member imports, one run for each kind: p_rows are objects with Row, the sheet row, and
-- the columns as texts; each row is trimmed, checked and stored by its kind's row function
-- (members: dbo.Fun_Loan_ImportMemberRow, A to N, right 14001; relatives: dbo.Fun_Loan_ImportRelativeRow,
-- A to N; employment: dbo.Fun_Loan_ImportEmploymentRow, A to O; status: dbo.Fun_Loan_ImportStatusRow, A
-- and O; these three right 14002). A row that fails a check, or that the table refuses, is left out and
-- returned with its sheet row and the reason, never counted as stored; the others stay.
CREATE OR REPLACE FUNCTION dbo.SP_Loan_ImportRows(p_company integer, p_kind text, p_rows jsonb)
RETURNS TABLE (SheetRow integer, ErrorText text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_PostingActor(p_company);
    r jsonb;
    c jsonb;
BEGIN
    IF p_kind IS NULL OR p_kind NOT IN ('members', 'relatives', 'employment', 'status') THEN
        RAISE EXCEPTION 'نوع ورود اطلاعات نامعتبر است.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM Clr.SP_RequireRight(CASE p_kind WHEN 'members' THEN 14001 ELSE 14002 END);
    FOR r IN SELECT e FROM jsonb_array_elements(coalesce(p_rows, '[]')) e LOOP
        SheetRow := (r ->> 'Row')::integer;
        c := dbo.Fun_Loan_SheetCells(r, CASE WHEN p_kind IN ('employment', 'status') THEN 'O' ELSE 'N' END);
        BEGIN
            ErrorText := CASE p_kind
                WHEN 'members' THEN dbo.Fun_Loan_ImportMemberRow(v_actor.Company, c)
                WHEN 'relatives' THEN dbo.Fun_Loan_ImportRelativeRow(v_actor.Company, c)
                WHEN 'employment' THEN dbo.Fun_Loan_ImportEmploymentRow(v_actor.Company, c)
                ELSE dbo.Fun_Loan_ImportStatusRow(v_actor.Company, c) END;
        EXCEPTION WHEN check_violation OR unique_violation OR string_data_right_truncation
                       OR invalid_text_representation OR foreign_key_violation OR not_null_violation
                       OR numeric_value_out_of_range THEN
            -- A row the table refuses is reported as refused, its writes undone with this block.
            ErrorText := ' ' || SQLERRM;
        END;
        IF ErrorText IS NOT NULL THEN
            RETURN NEXT;
        END IF;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Loan_ImportRows(integer, text, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Loan_ImportRows(integer, text, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Loan_ImportRows IS
    'Imports a workbook''s rows of loan-fund members, relatives, employment records or statuses, returning the refused ones with their reasons. Called by LoanImport and by dbo.SP_Loan_ImportPersonnel, SP_Loan_ImportRelatives and SP_Loan_ImportEmployment.';
