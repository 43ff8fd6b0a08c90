-- The rights of a protected table's writes (Main.SP_ProtectTable puts the triggers on it): a statement that
-- changed rows of a table whose action needs a right is refused unless the session user holds it. The
-- installation's role passes, and so does a write that a function of the installation's own switched on
-- for the table (Main.SP_SwitchRule 'TableRights.<schema>.<table>'), for the functions whose action needs
-- another right than the table's: a user's own setting never does, since only those functions write the
-- switches. The table's right is looked up first: most protected tables name none for most actions (the
-- voucher tables none at all), and their statements need ask nothing else.
CREATE OR REPLACE FUNCTION Main.Trg_Main_TableRights()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_right integer;
    v_changed boolean;
    -- The table's names as the catalogue keeps them (type and collation): compared as the trigger gives
    -- them (type name, collation "C") the catalogue's key would not serve, and every statement on a
    -- protected table would read the whole catalogue.
    v_schema varchar := TG_TABLE_SCHEMA;
    v_table varchar := TG_TABLE_NAME;
BEGIN
    SELECT CASE TG_OP WHEN 'INSERT' THEN r.InsertRight WHEN 'UPDATE' THEN r.UpdateRight ELSE r.DeleteRight END
      INTO v_right
      FROM Main.Tbl_TableRights r
     WHERE r.SchemaName = v_schema AND r.TableName = v_table;
    IF v_right IS NULL THEN
        RETURN NULL;
    END IF;
    -- Before the server objects are installed only the installer runs (the patches of a new database).
    IF to_regprocedure('main.fun_isinstallationrole()') IS NULL THEN
        RETURN NULL;
    END IF;
    IF Main.Fun_IsInstallationRole() THEN
        RETURN NULL;
    END IF;
    -- A function of the installation's own that checked a right of its own for this write (the warehouses'
    -- detail codes under the detail accounts' edit right) lets the table's rule pass for it alone.
    IF Main.Fun_RuleSwitchedOff('TableRights.' || lower(TG_TABLE_SCHEMA) || '.' || lower(TG_TABLE_NAME)) THEN
        RETURN NULL;
    END IF;
    IF TG_OP = 'DELETE' THEN
        v_changed := EXISTS (SELECT 1 FROM Tarvanel_Old_Rows);
    ELSE
        v_changed := EXISTS (SELECT 1 FROM Tarvanel_New_Rows);
    END IF;
    IF v_changed AND NOT Main.Fun_HasRight(v_right) THEN
        RAISE EXCEPTION 'permission denied: % on %.% needs right %', TG_OP, TG_TABLE_SCHEMA, TG_TABLE_NAME, v_right
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN NULL;
END $$;

COMMENT ON FUNCTION Main.Trg_Main_TableRights IS
    'Refuses a change of a protected table unless the session user holds the right Main.Tbl_TableRights names, or a function of the installation switched the table''s rule off for its own write. Trigger function of Trg_TableRights_Insert, _Update and _Delete.';
