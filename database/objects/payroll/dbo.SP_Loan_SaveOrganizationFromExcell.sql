-- Units and posts of the loan fund's chart from the rows of a workbook (p_rows: objects with Row, the sheet
-- row, and the columns A, C, D and E as texts): A the kind (0 unit, 1 post), C the item's code in the
-- sheet, D its title, E the code of the item above (0 or empty: under the company's top node). Items are
-- added to the company's chart with new keys, each under the item its E names however the rows are
-- ordered; the chart's rules are the table's (dbo.Trg_Fee_Organization_Rules: paths, pictures, nothing
-- under a post). A row that fails (a kind other than 0 or 1, a code not a number or twice in the sheet, no
-- title, an item above that the sheet lacks or that was refused) is left out and returned with its sheet
-- row and the reason; the others stay. A post stands for one position. Right 14030.
CREATE OR REPLACE FUNCTION dbo.SP_Loan_SaveOrganizationFromExcell(p_company integer, p_rows jsonb)
RETURNS TABLE (SheetRow integer, ErrorText text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_PostingActor(p_company);
    r jsonb;
    c jsonb;
    v_pending jsonb := '[]';
    v_left jsonb;
    v_placed jsonb := '{}'; -- sheet code: the node's key
    v_seen text[] := '{}';
    v_key integer;
    v_above integer;
    v_moved boolean := true;
    q constant text := '"';
BEGIN
    PERFORM Clr.SP_RequireRight(14030);
    PERFORM dbo.SP_Fee_OrganizationRoot(v_actor.Company, true);
    FOR r IN SELECT e FROM jsonb_array_elements(coalesce(p_rows, '[]')) e LOOP
        SheetRow := (r ->> 'Row')::integer;
        c := dbo.Fun_Loan_SheetCells(r, 'E');
        ErrorText := CASE
            WHEN c ->> 'A' !~ '^[01]$' THEN ' کد نوع آیتم' || q || (c ->> 'A') || ' ' || q || 'نامعتبر می باشد '
            WHEN c ->> 'C' !~ '^[0-9]{1,9}$' OR (c ->> 'C')::integer = 0
                THEN ' کد آیتم' || q || (c ->> 'C') || ' ' || q || 'نامعتبر می باشد '
            WHEN ltrim(c ->> 'C', '0') = ANY (v_seen)
                THEN ' کد آیتم' || q || (c ->> 'C') || ' ' || q || 'تکراری می باشد '
            WHEN c ->> 'D' = '' THEN ' عنوان آیتم وارد نشده'
            WHEN c ->> 'E' !~ '^[0-9]{0,9}$'
                THEN ' کد آیتم سرگروه' || q || (c ->> 'E') || ' ' || q || 'نامعتبر می باشد ' END;
        IF ErrorText IS NOT NULL THEN
            RETURN NEXT;
            CONTINUE;
        END IF;
        v_seen := v_seen || ltrim(c ->> 'C', '0');
        v_pending := v_pending || jsonb_build_array(c || jsonb_build_object('Row', SheetRow));
    END LOOP;

    -- Each round places the items whose item above is placed already (or is the top node).
    WHILE v_moved AND jsonb_array_length(v_pending) > 0 LOOP
        v_moved := false;
        v_left := '[]';
        FOR c IN SELECT e FROM jsonb_array_elements(v_pending) e LOOP
            v_above := CASE WHEN coalesce(nullif(ltrim(c ->> 'E', '0'), ''), '0') = '0' THEN 1
                            ELSE (v_placed ->> ltrim(c ->> 'E', '0'))::integer END;
            IF v_above IS NULL THEN
                v_left := v_left || jsonb_build_array(c);
                CONTINUE;
            END IF;
            v_moved := true;
            SheetRow := (c ->> 'Row')::integer;
            BEGIN
                v_key := Main.Fun_TakeKeys(v_actor.Company, 'dbo', 'Tbl_Loan_Organization', 1);
                INSERT INTO Tbl_Loan_Organization (Company, Parent, Child, Name, Router, Flag, SumPost)
                VALUES (v_actor.Company, v_key, v_above, c ->> 'D', '', (c ->> 'A')::smallint,
                        CASE WHEN c ->> 'A' = '1' THEN 1 END);
                v_placed := v_placed || jsonb_build_object(ltrim(c ->> 'C', '0'), v_key);
            EXCEPTION WHEN check_violation OR foreign_key_violation OR string_data_right_truncation
                           OR unique_violation OR not_null_violation THEN
                ErrorText := ' ' || SQLERRM;
                RETURN NEXT;
            END;
        END LOOP;
        v_pending := v_left;
    END LOOP;
    -- What is left hangs under an item the sheet lacks, or one refused, or its own branch.
    FOR c IN SELECT e FROM jsonb_array_elements(v_pending) e LOOP
        SheetRow := (c ->> 'Row')::integer;
        ErrorText := ' کد آیتم سرگروه' || q || (c ->> 'E') || ' ' || q || 'نامعتبر می باشد ';
        RETURN NEXT;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Loan_SaveOrganizationFromExcell(integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Loan_SaveOrganizationFromExcell(integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Loan_SaveOrganizationFromExcell IS
    'Adds units and posts to the loan fund''s chart from a workbook''s rows, returning the refused ones with their reasons. Called by LoanImport for TForm_Loan_Organization.';
