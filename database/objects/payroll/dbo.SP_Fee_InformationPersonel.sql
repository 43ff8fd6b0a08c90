-- The payroll analytic report by its subject area's index (0 the personnel files, 1 decrees, 2 loans, 3 funds,
-- 4 complementary insurance, 5 monthly work, 6 payslips, 7 time sheets, 8 years of service, 9 the bonus,
-- 10 leave: pivot report 7570 + the index):
-- the area's fields named by the caller (row fields, then figures, each a field of the area's catalogue,
-- never an expression) summed by the server over the period, with the grand total; filters as the pivot's,
-- two arrays of fields and their values. The rights are the area's source's.
DROP FUNCTION IF EXISTS dbo.SP_Fee_InformationPersonel(integer, text[], text[], varchar, varchar);
DROP FUNCTION IF EXISTS dbo.SP_Fee_InformationPersonel(integer, text[], text[], varchar, varchar, text[], text[]);
CREATE FUNCTION dbo.SP_Fee_InformationPersonel(p_area integer, p_rows text[], p_values text[], p_start varchar,
                                               p_end varchar, p_filter_fields text[] DEFAULT NULL,
                                               p_filter_values text[] DEFAULT NULL)
RETURNS TABLE (GroupBits integer, Keys text[], Sums numeric[])
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF p_area IS NULL OR p_area NOT BETWEEN 0 AND 10 THEN
        RAISE EXCEPTION 'گزارش % تعریف نشده است', coalesce(p_area, -1) USING ERRCODE = 'invalid_parameter_value';
    END IF;
    RETURN QUERY SELECT s.GroupBits, s.Keys, s.Sums
                   FROM Main.Fun_PivotSums(7570 + p_area, p_rows, '{}', p_values, p_start, p_end, p_filter_fields,
                                           p_filter_values) s;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_InformationPersonel(integer, text[], text[], varchar, varchar, text[], text[])
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_InformationPersonel(integer, text[], text[], varchar, varchar, text[], text[]) IS
    'The payroll analytic report''s sums of a subject area by its index. For callers outside the pivot window, such as the reporting service.';

-- The payroll analytic report's list: the rows of the area's source (Main.Tbl_Main_PivotSource, report
-- 7570 + the area) for the period of the two dates, a row a text array of the chosen fields in their order
-- (dbo.Fun_Fee_InformationColumns gives the headings; numbers without trailing zeros). The time sheets'
-- rows are grouped by the chosen texts, their figures summed. The arguments keep the window's order:
-- a filter text and its count, which must be empty and 0 (a condition comes only as the typed filters);
-- the company and user, which must be the session's; the area; the persons shown (0 active: no end of
-- work, 1 inactive, 2 all); the fiscal years and months the dates were chosen by; the personnel code
-- (empty for all); the keys of the cost centre, activity, detail-account group, cost-centre group and
-- activity group, the employment type and insurance kind, 0 for no restriction. A row's own cost
-- centre, employment type and insurance restrict it where the area has them, else the person's latest
-- decree; the activity and its two groups only where the area has them (the time sheets), refused
-- elsewhere; the detail-account group is the person's. The source checks the period and the rights and
-- reads as the caller, so what a right hides is in no row.
DROP FUNCTION IF EXISTS dbo.SP_Fee_InformationPersonel(text, text[], integer, integer, integer, integer, integer,
                                                       varchar, varchar, varchar, integer, integer, integer,
                                                       integer, integer, integer, integer, integer, integer,
                                                       varchar, varchar);
CREATE FUNCTION dbo.SP_Fee_InformationPersonel(p_filter text, p_columns text[], p_filter_count integer,
                                               p_company integer, p_user integer, p_area integer,
                                               p_persons integer, p_start_year varchar, p_end_year varchar,
                                               p_personel varchar, p_cost_center integer, p_project integer,
                                               p_group_formal integer, p_group_cost integer,
                                               p_group_project integer, p_employee integer,
                                               p_insurance integer, p_start_month integer,
                                               p_end_month integer, p_start varchar, p_end varchar)
RETURNS TABLE (Cells text[])
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    v_user integer := Main.Fun_SessionUserID(Main.Fun_SessionCompany());
    v_source record;
    v_fields text[];
    v_select text;
    v_group text;
    v_where text[] := '{}';
BEGIN
    IF nullif(btrim(coalesce(p_filter, '')), '') IS NOT NULL OR coalesce(p_filter_count, 0) <> 0 THEN
        RAISE EXCEPTION 'شرط گزارش به صورت متن پذیرفته نمی شود' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF p_company IS DISTINCT FROM v_company OR (v_user IS NOT NULL AND p_user IS DISTINCT FROM v_user) THEN
        RAISE EXCEPTION 'کاربر اجازه اين عمل را ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF coalesce(p_persons, -1) NOT BETWEEN 0 AND 2 OR coalesce(p_start_month, 1) NOT BETWEEN 1 AND 12
       OR coalesce(p_end_month, 12) NOT BETWEEN 1 AND 12 THEN
        RAISE EXCEPTION 'مقدار فیلتر گزارش درست نیست' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT array_agg(lower(c.FieldName) ORDER BY c.Seq),
           string_agg(CASE WHEN c.IsNumber AND p_area = 7 THEN format('trim_scale(sum(s.%I))::text', lower(c.FieldName))
                           WHEN c.IsNumber THEN format('trim_scale(s.%I::numeric)::text', lower(c.FieldName))
                           ELSE format('s.%I::text', lower(c.FieldName)) END, ', ' ORDER BY c.Seq),
           string_agg(format('s.%I', lower(c.FieldName)), ', ' ORDER BY c.Seq) FILTER (WHERE NOT c.IsNumber)
      INTO v_fields, v_select, v_group
      FROM dbo.Fun_Fee_InformationColumns(p_area, coalesce(p_columns, '{}')) c;
    SELECT s.SourceSchema, s.SourceFunction, array_agg(lower(f.FieldName)) AS Fields INTO v_source
      FROM Main.Tbl_Main_PivotSource s JOIN Main.Tbl_Main_PivotField f ON f.NoReport = s.NoReport
     WHERE s.NoReport = 7570 + p_area GROUP BY s.SourceSchema, s.SourceFunction;
    -- The person's own filters: the code, whether the work has ended, the detail account's group.
    IF nullif(btrim(coalesce(p_personel, '')), '') IS NOT NULL THEN
        v_where := v_where || 's.personelcode = $3'::text;
    END IF;
    IF p_persons <> 2 OR coalesce(p_group_formal, 0) <> 0 THEN
        v_where := v_where || format(
            'EXISTS (SELECT 1 FROM Tbl_Fee_DefinePersonel p LEFT JOIN Tbl_Acc_DefinePersona a ON a.Company = p.Company'
            ' AND a.RecNo = p.RNFormal WHERE p.Company = $11 AND p.PersonelCode = s.personelcode%s%s)',
            CASE p_persons WHEN 0 THEN ' AND coalesce(p.WorkEnd, '''') = ''''' WHEN 1 THEN ' AND coalesce(p.WorkEnd, '''') <> '''''
                 ELSE '' END,
            CASE WHEN coalesce(p_group_formal, 0) <> 0 THEN ' AND coalesce(p.RNGroupFormal, a.RNGroupFormal) = $6' ELSE '' END);
    END IF;
    -- A row's own cost centre, employment type and insurance, else the person's latest decree's; the
    -- activity and its groups are the time sheets' own, refused where an area has none.
    IF EXISTS (SELECT 1 FROM (VALUES (p_project, 'nameproject'), (p_group_cost, 'gcfname'),
                                     (p_group_project, 'gpfname')) k(Value, Field)
                WHERE coalesce(k.Value, 0) <> 0 AND NOT k.Field = ANY (v_source.Fields)) THEN
        RAISE EXCEPTION 'این فیلتر در این گزارش به کار نمی رود' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    v_where := v_where || ARRAY(
        SELECT CASE WHEN k.Field = ANY (v_source.Fields) THEN format('s.%I = (SELECT %s)', k.Field, k.Named)
                    ELSE format('%s = (SELECT f.%I FROM Tbl_Fee_FiatMaster f WHERE f.Company = $11 AND'
                                ' f.PersonelCode = s.personelcode ORDER BY f.ExecuteDate DESC, f.FiatCode DESC LIMIT 1)',
                                k.Param, k.DecreeColumn) END
          FROM (VALUES (p_cost_center, 'namecostcenter', '$4', 'rncostcenter',
                        'c.NameCostCenter FROM Tbl_Acc_DefineCostCenter c WHERE c.Company = $11 AND c.RecNo = $4'),
                       (p_employee, 'employeename', '$9', 'employeecode',
                        'e.EmployeeName FROM Tbl_Fee_DefineEmployeeType e WHERE e.Company = $11 AND e.EmployeeCode = $9'),
                       (p_insurance, 'nameinsurance', '$10', 'codeinsurance',
                        'i.NameInsurance FROM Tbl_Fee_DefineInsurance i WHERE i.Company = $11 AND i.CodeInsurance = $10'),
                       (p_project, 'nameproject', NULL, NULL,
                        'j.NameProject FROM Tbl_Acc_DefineProject j WHERE j.Company = $11 AND j.RecNo = $5'),
                       (p_group_cost, 'gcfname', NULL, NULL,
                        'g.Name FROM Tbl_Acc_DefineGroupFormal g WHERE g.Company = $11 AND g.RecNo = $7'),
                       (p_group_project, 'gpfname', NULL, NULL,
                        'g.Name FROM Tbl_Acc_DefineGroupFormal g WHERE g.Company = $11 AND g.RecNo = $8'))
               k(Value, Field, Param, DecreeColumn, Named)
         WHERE coalesce(k.Value, 0) <> 0);
    IF v_select IS NULL THEN
        -- Nothing chosen: the source still checks the period and the rights, and there is nothing to list.
        EXECUTE format('SELECT 1 FROM %I.%I($1, $2) LIMIT 1', v_source.SourceSchema, v_source.SourceFunction)
          USING p_start, p_end;
        RETURN;
    END IF;
    RETURN QUERY EXECUTE format('SELECT ARRAY[%s]::text[] FROM %I.%I($1, $2) s WHERE %s%s ORDER BY 1',
                                v_select, v_source.SourceSchema, v_source.SourceFunction,
                                coalesce(nullif(array_to_string(v_where, ' AND '), ''), 'true'),
                                CASE WHEN p_area = 7 THEN ' GROUP BY ' || coalesce(v_group, '()') ELSE '' END)
      USING p_start, p_end, btrim(coalesce(p_personel, '')), p_cost_center, p_project, p_group_formal,
            p_group_cost, p_group_project, p_employee, p_insurance, v_company;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_InformationPersonel(text, text[], integer, integer, integer, integer, integer,
                                                         varchar, varchar, varchar, integer, integer, integer,
                                                         integer, integer, integer, integer, integer, integer,
                                                         varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_InformationPersonel(text, text[], integer, integer, integer, integer, integer, varchar,
                                                   varchar, varchar, integer, integer, integer, integer, integer,
                                                   integer, integer, integer, integer, varchar, varchar) IS
    'The payroll analytic report''s list of a subject area by its index. Called by the report''s list window (TForm_Fee_ReportList).';
