-- The listed documents that may not be posted to accounting. Each system's rule is the function
-- Main.Fun_CheckDocumentSystem_<system>(list, user, company, kind, fiscal-year start, end) of the module
-- that owns those documents; a system without a rule may post nothing, so a missing rule never lets
-- documents through.
CREATE OR REPLACE FUNCTION Main.Fun_CheckDocumentSystem(p_list integer[], p_user integer, p_company integer,
                                                        p_system integer, p_kind text, p_start text,
                                                        p_end text)
RETURNS TABLE (RecNo integer) LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_rule text := 'fun_checkdocumentsystem_' || p_system;
BEGIN
    IF to_regprocedure(format('main.%I(integer[], integer, integer, text, text, text)', v_rule)) IS NULL THEN
        RETURN QUERY SELECT DISTINCT d FROM unnest(p_list) d;
        RETURN;
    END IF;
    RETURN QUERY EXECUTE format('SELECT * FROM main.%I($1, $2, $3, $4, $5, $6)', v_rule)
        USING p_list, p_user, p_company, p_kind, p_start, p_end;
END $$;

COMMENT ON FUNCTION Main.Fun_CheckDocumentSystem IS
    'The listed documents that may not be posted to accounting, by the rule of the module that owns them. Called by fCheckDocumentSystem.';
