-- Takes the rules the reference server sends for this server: this server's tree becomes the rows given,
-- whole, in one statement's transaction, keyed here and linked by their codes. Only rules of this
-- database's own current server are taken (the reference server keeps its own by editing them). Right 4030.
CREATE OR REPLACE FUNCTION Rep.SP_ReceiveAccessRules(p_company integer, p_server integer, p_rules jsonb)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Rep.Fun_AccessRulesCompany(p_company, false);
    v_rule record;
    v_count integer := 0;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM Rep.Tbl_DefineServer s
                    WHERE s.Company = v_company AND s.Self = 1 AND s.ServerCode = p_server) THEN
        RAISE EXCEPTION '%', 'سرور جاری این پایگاه داده سرور انتخابی نیست' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF jsonb_typeof(p_rules) IS DISTINCT FROM 'array' THEN
        RAISE EXCEPTION 'the rules are not a list' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    DELETE FROM Rep.Tbl_DefineAcceessServer r WHERE r.Company = v_company AND r.RefRecNo = p_server;
    FOR v_rule IN
        SELECT x.* FROM jsonb_to_recordset(p_rules) AS x (Code text, ParentCode text, Name text, Router text,
                                                          AccessType integer, FormType integer,
                                                          RowFormType integer, ChangeSend integer)
         ORDER BY length(x.Code), x.Code
    LOOP
        INSERT INTO Rep.Tbl_DefineAcceessServer (RecNo, Company, Parent, Code, Name, Router, RefRecNo, AccessType,
                                                 FormType, RowFormType, ChangeSend)
        SELECT Main.Fun_TakeKeys(v_company, 'Rep', 'Tbl_DefineAcceessServer', 1), v_company, coalesce(p.RecNo, 0),
               v_rule.Code, v_rule.Name, v_rule.Router, p_server, coalesce(v_rule.AccessType, 0),
               coalesce(v_rule.FormType, 0), coalesce(v_rule.RowFormType, 1), coalesce(v_rule.ChangeSend, 1)
          FROM (SELECT 1) one
          LEFT JOIN Rep.Tbl_DefineAcceessServer p
            ON p.Company = v_company AND p.RefRecNo = p_server AND p.Code = v_rule.ParentCode;
        v_count := v_count + 1;
    END LOOP;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Rep.SP_ReceiveAccessRules(integer, integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.SP_ReceiveAccessRules(integer, integer, jsonb) TO tarvanel_user;
COMMENT ON FUNCTION Rep.SP_ReceiveAccessRules IS
    'Replaces this server''s access rules with those the reference server sends; the count of rows. Called by the server-access window on the receiving server''s connection.';
