-- Deletes one shop user's defaults of the session's company under right 3175, in the primary company only
-- (as the window offers it).
-- p_version: the version of the user's defaults ('sal.shopuserdefaults') its window read; one changed since
-- is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS Sal.SP_Store_DeleteDefaultUserInfo(integer, integer);
CREATE OR REPLACE FUNCTION Sal.SP_Store_DeleteDefaultUserInfo(p_company integer, p_id integer,
                                                              p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
BEGIN
    PERFORM Main.Fun_RequireRight(v_company, 3175);
    IF NOT Sal.Fun_Store_IsPrimaryCompany(v_company) THEN
        RAISE EXCEPTION 'اطلاعات پیش فرض کاربران فقط در شرکت اصلی حذف می شود.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF EXISTS (SELECT 1 FROM Sal.Tbl_Store_DefaultUserInfo WHERE Company = v_company AND Id = p_id) THEN
        PERFORM Main.SP_CheckRecordVersion('sal.shopuserdefaults', v_company, ARRAY[p_id::text], p_version, true);
    END IF;
    DELETE FROM Sal.Tbl_Store_DefaultUserInfo WHERE Company = v_company AND Id = p_id;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_Store_DeleteDefaultUserInfo(integer, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_Store_DeleteDefaultUserInfo(integer, integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_Store_DeleteDefaultUserInfo IS
    'Deletes one shop user''s defaults of the session''s company (right 3175, primary company only). Called by the shop settings window.';
