-- A surplus (1012) or shortage (1133) document of a count, saved through the warehouse save in the user's
-- name (its kind, warehouse, row and serial checks apply), confirmed and marked as the system's, in the
-- caller's transaction. Returns its RecNo, 0 when there are no lines.
CREATE OR REPLACE FUNCTION Clr.SP_SaveCountDocument(p_company integer, p_user integer, p_kind integer,
                                                    p_year text, p_cellar integer, p_date text,
                                                    p_cost_center integer, p_project integer, p_des text,
                                                    p_lines jsonb)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_recno integer;
BEGIN
    IF p_lines IS NULL OR jsonb_array_length(p_lines) = 0 THEN
        RETURN 0;
    END IF;
    v_recno := dbo.SP_Clr_SaveDocument(
        jsonb_build_object('Company', p_company, 'IndexDocument', p_kind, 'FiscalYear', p_year,
                           'DocumentDate', p_date, 'RNCellar', p_cellar, 'IndexBase', 1000,
                           'RNCostCenter', nullif(p_cost_center, 0), 'RNProject', nullif(p_project, 0),
                           'System', 1, 'Des', p_des),
        p_lines);
    UPDATE Tbl_Clr_DetailDocument d SET DIndexState = 2 WHERE d.Company = p_company AND d.RefRecNo = v_recno;
    UPDATE Tbl_Clr_HeadDocument h SET IndexState = 2, SeconderID = p_user, System = 1
     WHERE h.Company = p_company AND h.RecNo = v_recno;
    RETURN v_recno;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SaveCountDocument(integer, integer, integer, text, integer, text, integer, integer,
                                                text, jsonb) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_SaveCountDocument IS
    'Saves and confirms a surplus or shortage document of a count. Called by the surplus and shortage issues.';
