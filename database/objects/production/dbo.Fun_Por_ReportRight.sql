-- The right each step of a work report asks, by the report's kind: daily reports (4002) and project
-- reports (4004) go through the same functions under rights of their own. Null for any other kind, which
-- no right then lets through.
CREATE OR REPLACE FUNCTION dbo.Fun_Por_ReportRight(p_kind integer, p_step text)
RETURNS integer LANGUAGE sql IMMUTABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT CASE p_kind
               WHEN 4002 THEN CASE p_step WHEN 'New' THEN 7236 WHEN 'Edit' THEN 7237 WHEN 'Delete' THEN 7238
                                          WHEN 'Confirm' THEN 7239 WHEN 'Undo' THEN 7239
                                          WHEN 'Quantities' THEN 7240 WHEN 'Documents' THEN 7242 END
               WHEN 4004 THEN CASE p_step WHEN 'New' THEN 7246 WHEN 'Edit' THEN 7247 WHEN 'Delete' THEN 7248
                                          WHEN 'Confirm' THEN 7249 WHEN 'Undo' THEN 7249
                                          WHEN 'Quantities' THEN 7250 WHEN 'Documents' THEN 7251 END
           END
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Por_ReportRight(integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Por_ReportRight(integer, text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Por_ReportRight IS
    'The right a work report''s step asks by the report''s kind. Called by the work report functions.';
