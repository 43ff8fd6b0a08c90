-- The rights of the customer groupings, which depend on the grouping a row is in: 1 the main grouping
-- (3019-3023), 2 the sub grouping (3025-3029), for a new group, an edit, a delete, an added and a removed
-- member. A change of a group's accounts alone may take the accounts' right 3132 instead of the edit right.
-- The installation's role passes, and so does the root that Sal.SP_EnsureGroupRoot makes for any user (it
-- switches the table's rule off for its one insert).
CREATE OR REPLACE FUNCTION Sal.SP_RequireGroupRight(p_tree integer, p_action text, p_alternative integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_right integer := CASE WHEN p_tree IN (1, 2) THEN
        CASE p_tree WHEN 1 THEN 3019 ELSE 3025 END
        + CASE p_action WHEN 'New' THEN 0 WHEN 'Edit' THEN 1 WHEN 'Delete' THEN 2 WHEN 'Add' THEN 3
                        WHEN 'Remove' THEN 4 END END;
BEGIN
    IF v_right IS NULL THEN
        RAISE EXCEPTION 'unknown customer grouping % or action %', p_tree, p_action
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF Main.Fun_IsInstallationRole() OR Main.Fun_RuleSwitchedOff('TableRights.sal.tbl_groupcustomer')
       OR Main.Fun_HasRight(v_right)
       OR (p_alternative IS NOT NULL AND Main.Fun_HasRight(p_alternative)) THEN
        RETURN;
    END IF;
    RAISE EXCEPTION 'permission denied: % on a customer group needs right %', p_action, v_right
        USING ERRCODE = 'insufficient_privilege';
END $$;
REVOKE ALL ON FUNCTION Sal.SP_RequireGroupRight(integer, text, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_RequireGroupRight IS
    'Raises insufficient_privilege unless the session user holds the customer grouping''s right of the action. Called by the group tree rules triggers.';
