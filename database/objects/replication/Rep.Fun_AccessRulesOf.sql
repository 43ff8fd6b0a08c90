-- A server's access rules as the list Rep.SP_ReceiveAccessRules takes on that server: each with its
-- parent's code instead of a key of this database.
CREATE OR REPLACE FUNCTION Rep.Fun_AccessRulesOf(p_company integer, p_server integer)
RETURNS jsonb LANGUAGE sql STABLE SECURITY INVOKER AS $$
    SELECT coalesce(jsonb_agg(jsonb_build_object('code', r.Code, 'parentcode', p.Code, 'name', r.Name,
                                                 'router', r.Router, 'accesstype', r.AccessType,
                                                 'formtype', r.FormType, 'rowformtype', r.RowFormType,
                                                 'changesend', r.ChangeSend) ORDER BY r.Code), '[]')
      FROM Rep.Tbl_DefineAcceessServer r
      LEFT JOIN Rep.Tbl_DefineAcceessServer p
        ON p.Company = r.Company AND p.RefRecNo = r.RefRecNo AND p.RecNo = r.Parent
     WHERE r.Company = p_company AND r.RefRecNo = p_server
$$;
GRANT EXECUTE ON FUNCTION Rep.Fun_AccessRulesOf(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Rep.Fun_AccessRulesOf IS
    'A server''s access rules as the list its own server takes. Called by the server-access window.';
