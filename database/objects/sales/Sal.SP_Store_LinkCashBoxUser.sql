-- Links (p_link) or unlinks a user of the session's company to a shop cash box under right 3188, only in
-- the primary company. The user is active and linked once a box; unlinking takes the user's default box
-- with it when it was this one. Returns the link's key (0 after unlinking).
CREATE OR REPLACE FUNCTION Sal.SP_Store_LinkCashBoxUser(p_company integer, p_box integer, p_user integer,
                                                        p_link boolean)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
    v_recno integer;
BEGIN
    PERFORM Main.Fun_RequireRight(v_company, 3188);
    IF NOT Sal.Fun_Store_IsPrimaryCompany(v_company) THEN
        RAISE EXCEPTION 'کاربران صندوق فروشگاهی فقط در شرکت اصلی تعیین می شوند.'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    -- The box's row is shared, so that a delete of it waits for the link or finds it.
    PERFORM 1 FROM Sal.Tbl_StoreCashBox b WHERE b.Company = v_company AND b.Id = p_box FOR KEY SHARE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'صندوق فروشگاهی انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF NOT coalesce(p_link, false) THEN
        DELETE FROM Sal.Tbl_Store_DefaultInfo m
         WHERE m.Company = v_company AND m.IndexTypeProccess = 7 AND m.Id_StoreCash = p_box AND m.UserId = p_user;
        RETURN 0;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineUser u WHERE u.Company = v_company AND u.UserID = p_user AND u.Active = 1) THEN
        RAISE EXCEPTION 'کاربر انتخابی معتبر نیست.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    v_recno := Main.Fun_TakeKeys(v_company, 'Sal', 'Tbl_Store_DefaultInfo', 1);
    BEGIN
        INSERT INTO Sal.Tbl_Store_DefaultInfo (Company, RecNo, IndexTypeProccess, Id_StoreCash, UserId)
        VALUES (v_company, v_recno, 7, p_box, p_user);
    EXCEPTION WHEN unique_violation THEN
        RAISE EXCEPTION 'این کاربر قبلا به صندوق مرتبط شده است.' USING ERRCODE = 'unique_violation';
    END;
    RETURN v_recno;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_Store_LinkCashBoxUser(integer, integer, integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_Store_LinkCashBoxUser(integer, integer, integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_Store_LinkCashBoxUser IS
    'Links or unlinks a user and a shop cash box of the session''s company (right 3188, primary company only). Called by the cash boxes window.';
