-- Deletes a card-reader terminal of the session's company under right 3188; one a settlement line names
-- stays (the table's trigger).
-- p_version: the version of the terminal ('sal.shoppos') its window read; one changed since
-- is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS Sal.SP_Store_DeletePOS(integer, integer);
CREATE OR REPLACE FUNCTION Sal.SP_Store_DeletePOS(p_company integer, p_id integer,
                                                  p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
BEGIN
    PERFORM Main.Fun_RequireRight(v_company, 3188);
    IF EXISTS (SELECT 1 FROM Sal.Tbl_Store_POS WHERE Company = v_company AND Id = p_id) THEN
        PERFORM Main.SP_CheckRecordVersion('sal.shoppos', v_company, ARRAY[p_id::text], p_version, true);
    END IF;
    DELETE FROM Sal.Tbl_Store_POS WHERE Company = v_company AND Id = p_id;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'دستگاه کارت خوان انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_Store_DeletePOS(integer, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_Store_DeletePOS(integer, integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_Store_DeletePOS IS
    'Deletes an unused card-reader terminal of the session''s company (right 3188). Called by the terminals window.';
