-- Whether a row of another table refers to a key of the company: every base table of the dbo, Clr and Sal
-- schemas with a company column and a column whose name contains one of the patterns (RNBarcode for
-- barcodes, RNPhysical for places, RNCellar for warehouses), but the tables given and scratch tables.
-- Tables later modules add are probed as soon as they exist. A probe that fails raises, so a check that cannot run never passes.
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
    FOR v_column IN
        SELECT c.oid::regclass AS relation, a.attname
          FROM pg_class c
          JOIN pg_namespace n ON n.oid = c.relnamespace
          JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
         WHERE c.relkind IN ('r', 'p') AND n.nspname IN ('dbo', 'clr', 'sal')
           AND c.relname NOT ILIKE '%temp%' AND NOT (lower(c.relname) = ANY (p_own_tables))
           AND a.attname ILIKE ANY (SELECT '%' || p || '%' FROM unnest(p_patterns) p)
           AND a.atttypid IN ('integer'::regtype, 'bigint'::regtype, 'smallint'::regtype, 'numeric'::regtype)
           AND EXISTS (SELECT 1 FROM pg_attribute k WHERE k.attrelid = c.oid AND k.attname = 'company'
                          AND k.attnum > 0 AND NOT k.attisdropped)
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
    'Whether document rows refer to a barcode, a physical place or a warehouse of the company. Called by the barcode window before a delete and by Trg_Clr_ObjectBarCode_Use, Trg_Clr_PhysicalPlace_Use and Trg_Clr_DefineCellar_Use inside the deleting transaction.';
