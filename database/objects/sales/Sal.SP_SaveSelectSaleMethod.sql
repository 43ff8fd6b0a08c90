-- Saves the accounts of a group's row for a sale method or process under right 3130: an account given
-- (not null) replaces the row's, one not given stays; with p_clear every account of the row is cleared
-- and the row itself stays, as every method and process keeps its row. p_version: the version of the row
-- ('sal.groupmethod') its window read; a row changed since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS Sal.SP_SaveSelectSaleMethod(integer, integer, integer[], boolean);
CREATE OR REPLACE FUNCTION Sal.SP_SaveSelectSaleMethod(p_company integer, p_recno integer, p_moeins integer[],
                                                       p_clear boolean DEFAULT false, p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    m integer[] := coalesce(p_moeins, '{}'::integer[]);
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 3130);
    IF NOT EXISTS (SELECT 1 FROM Sal.Tbl_SelectSaleMethod WHERE Company = p_company AND RecNo = p_recno) THEN
        RAISE EXCEPTION 'سطر انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('sal.groupmethod', p_company, ARRAY[p_recno::text], p_version);
    IF coalesce(p_clear, false) THEN
        UPDATE Sal.Tbl_SelectSaleMethod
           SET RefMoein1 = NULL, RefMoein2 = NULL, RefMoein3 = NULL, RefMoein4 = NULL, RefMoein5 = NULL,
               RefMoein6 = NULL
         WHERE Company = p_company AND RecNo = p_recno;
    ELSE
        UPDATE Sal.Tbl_SelectSaleMethod
           SET RefMoein1 = coalesce(m[1], RefMoein1), RefMoein2 = coalesce(m[2], RefMoein2),
               RefMoein3 = coalesce(m[3], RefMoein3), RefMoein4 = coalesce(m[4], RefMoein4),
               RefMoein5 = coalesce(m[5], RefMoein5), RefMoein6 = coalesce(m[6], RefMoein6)
         WHERE Company = p_company AND RecNo = p_recno;
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveSelectSaleMethod(integer, integer, integer[], boolean, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaveSelectSaleMethod(integer, integer, integer[], boolean, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SaveSelectSaleMethod IS
    'Saves or clears the accounts of a sale account group''s row per sale method or process under right 3130. Called by the accounts per method and process window.';
