-- Where a budget Moein (p_kind 0) or a detail account of a kind is used: the captions of the uses found, in
-- the catalogue's order, empty when none. It probes the tables of dbo.Tbl_Bud_AccountUses that exist (the
-- budget vouchers and the links to accounting come with their own modules), by key, and reads them as its
-- owner, so it answers for the session's own company only. A probe that cannot be made raises: a check
-- that fails never counts as "not used".
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_AccountUse(p_company integer, p_kind integer, p_recno integer)
RETURNS text[] LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_use record;
    v_found boolean;
    v_uses text[] := '{}';
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    FOR v_use IN
        SELECT u.TableName, u.ColumnName, u.TypeCoding, u.Caption
          FROM dbo.Tbl_Bud_AccountUses u
         WHERE u.Kind = p_kind
           AND EXISTS (SELECT 1 FROM information_schema.columns c
                        WHERE c.table_schema = 'dbo' AND c.table_name = lower(u.TableName)
                          AND c.column_name = lower(u.ColumnName))
         ORDER BY u.TypeCoding, u.TableName
    LOOP
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM dbo.%I WHERE Company = $1 AND %I = $2%s)',
                       lower(v_use.TableName), lower(v_use.ColumnName),
                       CASE WHEN v_use.TypeCoding <> 0 THEN format(' AND TypeCoding = %s', v_use.TypeCoding)
                            ELSE '' END)
           INTO v_found USING p_company, p_recno;
        IF v_found AND NOT v_use.Caption = ANY (v_uses) THEN
            v_uses := v_uses || v_use.Caption::text;
        END IF;
    END LOOP;
    RETURN v_uses;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Bud_AccountUse(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Bud_AccountUse(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Bud_AccountUse IS
    'The systems that use a budget Moein (kind 0) or detail account. Called by the budget coding windows and by the budget triggers that keep a used account.';
