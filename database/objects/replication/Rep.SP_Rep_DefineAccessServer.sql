-- Adds (kind 1) the rule rows of every form of a software system, a top entry of the form catalogue, to a
-- server's tree, with no access and changes after sending allowed, or removes them (kind 2). Forms already
-- in the tree keep their rules. On the reference server only, right 4030.
CREATE OR REPLACE FUNCTION Rep.SP_Rep_DefineAccessServer(p_kind integer, p_company integer, p_server integer,
                                                         p_system text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Rep.Fun_AccessRulesCompany(p_company, true);
    v_form record;
    v_count integer := 0;
BEGIN
    IF p_kind IS NULL OR p_kind NOT IN (1, 2) THEN
        RAISE EXCEPTION 'kind % is neither add (1) nor remove (2)', p_kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Rep.Tbl_DefineServer s WHERE s.Company = v_company AND s.ServerCode = p_server) THEN
        RAISE EXCEPTION '%', 'سرور انتخابی تعریف نشده است' USING ERRCODE = 'no_data_found';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Rep.Fun_SystemForms(p_system)) THEN
        RAISE EXCEPTION '%', 'سیستم نرم افزاری انتخابی یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    IF p_kind = 2 THEN
        DELETE FROM Rep.Tbl_DefineAcceessServer r
         WHERE r.Company = v_company AND r.RefRecNo = p_server
           AND r.Code IN (SELECT f.Code FROM Rep.Fun_SystemForms(p_system) f);
        GET DIAGNOSTICS v_count = ROW_COUNT;
        RETURN v_count;
    END IF;
    FOR v_form IN SELECT f.* FROM Rep.Fun_SystemForms(p_system) f ORDER BY f.Depth, f.Code LOOP
        INSERT INTO Rep.Tbl_DefineAcceessServer (RecNo, Company, Parent, Code, Name, Router, RefRecNo)
        SELECT Main.Fun_TakeKeys(v_company, 'Rep', 'Tbl_DefineAcceessServer', 1), v_company,
               coalesce(p.RecNo, 0), v_form.Code, left(v_form.Caption, 100),
               left(concat_ws(' \ ', p.Router, v_form.Caption), 500), p_server
          FROM (SELECT 1) one
          LEFT JOIN Rep.Tbl_DefineAcceessServer p
            ON p.Company = v_company AND p.RefRecNo = p_server AND p.Code = v_form.ParentCode
         WHERE NOT EXISTS (SELECT 1 FROM Rep.Tbl_DefineAcceessServer r
                            WHERE r.Company = v_company AND r.RefRecNo = p_server AND r.Code = v_form.Code);
        v_count := v_count + (CASE WHEN FOUND THEN 1 ELSE 0 END);
    END LOOP;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Rep.SP_Rep_DefineAccessServer(integer, integer, integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.SP_Rep_DefineAccessServer(integer, integer, integer, text) TO tarvanel_user;
COMMENT ON FUNCTION Rep.SP_Rep_DefineAccessServer IS
    'Adds (1) or removes (2) a software system''s forms in a server''s access rules; the count of rows. Called by the server-access window.';
