-- Deletes a shop cash box of the session's company under right 3188, only in the primary company, with its
-- users' links (users' defaults naming it lose it). A box that shop documents name stays: their key to it
-- refuses the delete, which is told as the box being in use.
-- p_version: the version of the box ('sal.shopcashbox') its window read; one changed since
-- is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS Sal.SP_Store_DeleteCashBox(integer, integer);
CREATE OR REPLACE FUNCTION Sal.SP_Store_DeleteCashBox(p_company integer, p_id integer,
                                                      p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
BEGIN
    PERFORM Main.Fun_RequireRight(v_company, 3188);
    IF NOT Sal.Fun_Store_IsPrimaryCompany(v_company) THEN
        RAISE EXCEPTION 'صندوق فروشگاهی فقط در شرکت اصلی حذف می شود.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    BEGIN
        IF EXISTS (SELECT 1 FROM Sal.Tbl_StoreCashBox WHERE Company = v_company AND Id = p_id) THEN
            PERFORM Main.SP_CheckRecordVersion('sal.shopcashbox', v_company, ARRAY[p_id::text], p_version, true);
        END IF;
        DELETE FROM Sal.Tbl_StoreCashBox WHERE Company = v_company AND Id = p_id;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'صندوق فروشگاهی انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
        END IF;
    EXCEPTION WHEN foreign_key_violation THEN
        RAISE EXCEPTION 'از این صندوق در اسناد فروشگاهی استفاده شده است و قابل حذف نمی باشد.'
            USING ERRCODE = 'foreign_key_violation';
    END;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_Store_DeleteCashBox(integer, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_Store_DeleteCashBox(integer, integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_Store_DeleteCashBox IS
    'Deletes an unused shop cash box of the session''s company with its user links (right 3188, primary company only). Called by the cash boxes window.';
