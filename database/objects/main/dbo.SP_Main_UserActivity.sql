-- Changes of documents by users, from the row history: every change (kind 1) or only the latest change of
-- each row (kind 0), of the company, optionally of one user, between two solar dates, for the modules asked.
-- "row" is a reserved word of the server, so that one result column is quoted (in lower case, as folded).
-- A row is told by its number where the table has one, else by its key; each row an insert statement wrote
-- is a change of its own (Main.Fun_HistoryEntries).
DROP FUNCTION IF EXISTS dbo.SP_Main_UserActivity(integer, integer, varchar, varchar, varchar, integer, smallint,
                                                 smallint, smallint, smallint, smallint, smallint);
CREATE FUNCTION dbo.SP_Main_UserActivity(p_company integer, p_user integer, p_fiscal_start varchar,
                                         p_from varchar, p_to varchar, p_kind integer, p_acc smallint,
                                         p_clr smallint, p_sal smallint, p_exr smallint, p_fee smallint,
                                         p_ass smallint)
RETURNS TABLE ("row" bigint, vAction text, NameDocument text, DocumentDate text, ModifyDate text, ModifyTime text,
               UserName text, fullDes text)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN QUERY
    WITH changes AS (
        SELECT h.*, lower(h.table_name) AS t, dbo.Fun_Main_MiladiToShamsi(h.fulldatetime) AS solar,
               row_number() OVER (PARTITION BY lower(h.table_name), coalesce(h.TableId::text, h.row_key::text)
                                  ORDER BY h.id_no DESC, h.ordinal DESC) AS latest
          FROM Main.Fun_HistoryEntries(NULL, NULL) h
         WHERE h.TableCompanyId = p_company
           AND (p_user = 0 OR h.sql_user = (SELECT u.SQLUserName FROM Tbl_Main_DefineUser u
                                             WHERE u.Company = p_company AND u.UserID = p_user))
    )
    SELECT row_number() OVER (ORDER BY c.id_no, c.ordinal),
           CASE c.action_type WHEN 1 THEN 'افزودن' WHEN 2 THEN 'ویرایش' WHEN 3 THEN 'حذف' END,
           c.table_name::text, NULL::text, c.solar::text, to_char(c.fulldatetime, 'HH24:MI:SS'),
           (SELECT u.UserName FROM Tbl_Main_DefineUser u WHERE u.SQLUserName = c.sql_user ORDER BY u.UserID LIMIT 1)::text,
           c.table_name || ' شماره ردیف:' || COALESCE(c.TableId::text, '')
      FROM changes c
     WHERE c.solar BETWEEN p_from AND p_to
       AND (p_kind = 1 OR c.latest = 1)
       AND ((p_acc = 1 AND c.t LIKE '%\_acc\_%') OR (p_clr = 1 AND c.t LIKE '%\_clr\_%')
            OR (p_sal = 1 AND c.t LIKE 'sal.%') OR (p_exr = 1 AND c.t LIKE '%\_exr\_%')
            OR (p_fee = 1 AND c.t LIKE '%\_fee\_%') OR (p_ass = 1 AND c.t LIKE '%\_ass\_%'))
     ORDER BY c.id_no, c.ordinal;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Main_UserActivity(integer, integer, varchar, varchar, varchar, integer, smallint,
                                                   smallint, smallint, smallint, smallint, smallint)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Main_UserActivity IS
    'Document changes by users from the row history, between two solar dates, per module. Called by the user activity window.';
