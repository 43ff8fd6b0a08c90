-- Insurance enrolments from a workbook's rows, all or none, under right 14121 (and 686 to enrol): p_rows
-- [{Row, A .. L}], the cells as the list's export writes them: A the person, D the kind's code, F the start,
-- G the end, H the employer's and I the employee's amount; B, C, E and J to L are the sheet's own. A row
-- that is an enrolment already there (person, kind, start, end and amounts) is left as it is, so a
-- workbook the list exported reads back without change; any other is saved as the window saves one
-- (dbo.SP_Fee_SaveRequestComIns) with its premiums spread as the window spreads them. The result is the
-- rows refused with their reasons, and when there is any, nothing is stored.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_ImportRequestComIns(p_company integer, p_rows jsonb)
RETURNS TABLE (SheetRow integer, ErrorText text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row jsonb;
    v_data jsonb;
    v_person varchar;
    v_errors jsonb := '[]'::jsonb;
    v_message text;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 14121);
    BEGIN
        FOR v_row IN SELECT r FROM jsonb_array_elements(coalesce(p_rows, '[]'::jsonb)) AS r LOOP
            BEGIN
                v_person := btrim(coalesce(v_row ->> 'A', ''));
                v_data := jsonb_build_object(
                    'CodeComIns', nullif(btrim(v_row ->> 'D'), ''),
                    'StartDate', left(btrim(coalesce(v_row ->> 'F', '')), 10),
                    'EndDate', left(btrim(coalesce(v_row ->> 'G', '')), 10),
                    'MasterPrice', replace(btrim(coalesce(v_row ->> 'H', '')), ',', ''),
                    'EmployeePrice', replace(btrim(coalesce(v_row ->> 'I', '')), ',', ''));
                IF NOT EXISTS (SELECT 1 FROM Tbl_Fee_RequestComIns r
                                WHERE r.Company = p_company AND r.PersonelCode = v_person
                                  AND r.CodeComIns = (v_data ->> 'CodeComIns')::integer
                                  AND r.StartDate = v_data ->> 'StartDate' AND r.EndDate = v_data ->> 'EndDate'
                                  AND r.MasterPrice = coalesce(nullif(v_data ->> 'MasterPrice', '')::numeric, 0)
                                  AND r.EmployeePrice = coalesce(nullif(v_data ->> 'EmployeePrice', '')::numeric, 0)) THEN
                    PERFORM dbo.SP_Fee_SaveRequestComIns(
                        p_company, v_person, NULL, true, v_data,
                        (SELECT coalesce(jsonb_agg(to_jsonb(s)), '[]'::jsonb)
                           FROM dbo.Fun_Fee_PremiumSchedule(nullif(v_data ->> 'EmployeePrice', '')::numeric,
                                                            nullif(v_data ->> 'MasterPrice', '')::numeric,
                                                            v_data ->> 'StartDate', v_data ->> 'EndDate') s));
                END IF;
            EXCEPTION WHEN data_exception THEN
                v_errors := v_errors || jsonb_build_object('row', v_row -> 'Row', 'error', 'مقادیر سطر نامعتبر می باشد .');
            WHEN OTHERS THEN
                GET STACKED DIAGNOSTICS v_message = MESSAGE_TEXT;
                v_errors := v_errors || jsonb_build_object('row', v_row -> 'Row', 'error', v_message);
            END;
        END LOOP;
        IF jsonb_array_length(v_errors) > 0 THEN
            RAISE EXCEPTION 'refused rows' USING ERRCODE = 'P0001';
        END IF;
    EXCEPTION WHEN raise_exception THEN
        -- Undoes the rows stored before the first refusal.
        NULL;
    END;
    RETURN QUERY SELECT (e ->> 'row')::integer, e ->> 'error' FROM jsonb_array_elements(v_errors) AS e;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_ImportRequestComIns(integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_ImportRequestComIns(integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_ImportRequestComIns IS
    'Insurance enrolments from a workbook, all or none. Called by the enrolment list.';
