-- Whether a row of another table refers to a key of the company, in the columns dbo.Fun_Clr_KeyColumns
-- lists for the patterns. A probe that fails raises, so a check that cannot run never passes.
DROP FUNCTION IF EXISTS dbo.Fun_Clr_KeyInUse(integer, integer, text[], text[]);
CREATE OR REPLACE FUNCTION dbo.Fun_Clr_KeyInUse(p_company integer, p_key integer, p_patterns text[],
                                                p_own_tables text[])
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_column record;
    v_used boolean;
BEGIN
    -- A user's role asks about its own company only.
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    FOR v_column IN SELECT k.Relation AS relation, k.Attname AS attname
                      FROM dbo.Fun_Clr_KeyColumns(p_patterns, p_own_tables) k
    LOOP
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s WHERE company = $1 AND %I = $2)', v_column.relation,
                       v_column.attname)
           INTO v_used USING p_company, p_key;
        IF v_used THEN
            RETURN true;
        END IF;
    END LOOP;
    RETURN false;
END $$;

REVOKE ALL ON FUNCTION dbo.Fun_Clr_KeyInUse(integer, integer, text[], text[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Clr_KeyInUse(integer, integer, text[], text[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Clr_KeyInUse IS
    'Whether document rows refer to a barcode, a physical place or a warehouse of the company. Called by the barcode window before a delete and by Trg_Clr_PhysicalPlace_Use and Trg_Clr_DefineCellar_Use inside the deleting transaction.';
