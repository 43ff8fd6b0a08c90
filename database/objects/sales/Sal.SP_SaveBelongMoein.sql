-- Saves a sale factor's accounts under right 3134 rather than the factors' own edit right: its Moein, the
-- counter-party Moein (null: none) and the detail-account kind of its lines (1 to 5). Only those columns
-- change; Sal.Trg_DefineBelong_Accounts holds them for every writer. p_version: the version of the factor
-- ('sal.factor') its window read; a factor changed since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS Sal.SP_SaveBelongMoein(integer, integer, integer, integer, integer);
CREATE OR REPLACE FUNCTION Sal.SP_SaveBelongMoein(p_company integer, p_recno integer, p_moein integer,
                                                  p_dmoein integer, p_formal integer,
                                                  p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 3134);
    IF p_formal IS NULL OR p_formal NOT BETWEEN 1 AND 5 THEN
        RAISE EXCEPTION 'لطفا نوع تفضيلي را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineBelong WHERE Company = p_company AND RecNo = p_recno) THEN
        RAISE EXCEPTION 'عامل انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('sal.factor', p_company, ARRAY[p_recno::text], p_version);
    PERFORM Main.SP_SwitchRule('TableRights.sal.tbl_definebelong', true);
    UPDATE Sal.Tbl_DefineBelong SET RefMoein = p_moein, DRefMoein = p_dmoein, IndexFormal = p_formal
     WHERE Company = p_company AND RecNo = p_recno;
    PERFORM Main.SP_SwitchRule('TableRights.sal.tbl_definebelong', false);
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveBelongMoein(integer, integer, integer, integer, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaveBelongMoein(integer, integer, integer, integer, integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SaveBelongMoein IS
    'Saves a sale factor''s Moein, counter-party Moein and detail-account kind under right 3134. Called by the factors'' accounts window.';
