-- Saves a shop cash box of the session's company under right 3188: p_id 0 makes a new one, only in the
-- primary company. The checks are the window's, in its order, with its messages; the code is at most the
-- company's cash-box code length (AccLenCash) long. Its active flag is set or changed only under right
-- 419, as only such a user sees it; a new box of a user without it is active. p_version: the version of the
-- box ('sal.shopcashbox') its window read; a stored box changed since is refused (SQLSTATE TV001). Returns the
-- box's key.
DROP FUNCTION IF EXISTS Sal.SP_Store_SaveCashBox(integer, integer, text, text, text, text, boolean);
CREATE OR REPLACE FUNCTION Sal.SP_Store_SaveCashBox(p_company integer, p_id integer, p_code text, p_name text,
                                                    p_name_en text, p_date_open text, p_active boolean,
                                                    p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
    v_id integer := coalesce(p_id, 0);
    v_code text := btrim(coalesce(p_code, ''));
    v_name text := btrim(coalesce(p_name, ''));
    v_date text := nullif(btrim(coalesce(p_date_open, ''), ' /'), '');
    v_length integer;
    v_active smallint;
    v_old smallint;
BEGIN
    PERFORM Main.Fun_RequireRight(v_company, 3188);
    IF v_id = 0 AND NOT Sal.Fun_Store_IsPrimaryCompany(v_company) THEN
        RAISE EXCEPTION 'صندوق فروشگاهی فقط در شرکت اصلی تعریف می شود.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF v_id <> 0 THEN
        SELECT b.IsActive INTO v_old FROM Sal.Tbl_StoreCashBox b WHERE b.Company = v_company AND b.Id = v_id FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'صندوق فروشگاهی انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
        END IF;
        PERFORM Main.SP_CheckRecordVersion('sal.shopcashbox', v_company, ARRAY[v_id::text], p_version);
    END IF;
    IF v_code = '' THEN
        RAISE EXCEPTION 'لطفا کد صندوق را وارد کنيد.' USING ERRCODE = 'not_null_violation';
    ELSIF v_name = '' THEN
        RAISE EXCEPTION 'لطفا عنوان صندوق را وارد کنيد.' USING ERRCODE = 'not_null_violation';
    ELSIF EXISTS (SELECT 1 FROM Sal.Tbl_StoreCashBox b
                   WHERE b.Company = v_company AND b.Code = v_code AND b.Id <> v_id) THEN
        RAISE EXCEPTION 'کد صندوق تکراري مي باشد' USING ERRCODE = 'unique_violation';
    END IF;
    SELECT nullif(m.AccLenCash, 0) INTO v_length FROM Main.Tbl_SystemManager m WHERE m.Company = v_company;
    IF length(v_code) > coalesce(v_length, 15) THEN
        RAISE EXCEPTION 'کد صندوق حداکثر % کاراکتر است.', coalesce(v_length, 15) USING ERRCODE = 'check_violation';
    END IF;
    IF v_date IS NOT NULL AND v_date !~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' THEN
        RAISE EXCEPTION 'تاریخ افتتاح معتبر نیست.' USING ERRCODE = 'check_violation';
    END IF;
    v_active := CASE WHEN coalesce(p_active, true) THEN 1 ELSE 0 END;
    IF v_active IS DISTINCT FROM coalesce(v_old, 1) AND NOT Main.Fun_HasRight(419)
       AND NOT Main.Fun_IsInstallationRole() THEN
        RAISE EXCEPTION 'permission denied: right 419 of company % is not held', v_company
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    BEGIN
        IF v_id = 0 THEN
            INSERT INTO Sal.Tbl_StoreCashBox (Company, Code, Name, NameEN, DateOpen, IsActive)
            VALUES (v_company, v_code, v_name, nullif(btrim(p_name_en), ''), v_date, v_active)
            RETURNING Id INTO v_id;
        ELSE
            UPDATE Sal.Tbl_StoreCashBox
               SET Code = v_code, Name = v_name, NameEN = nullif(btrim(p_name_en), ''), DateOpen = v_date,
                   IsActive = v_active
             WHERE Company = v_company AND Id = v_id;
        END IF;
    EXCEPTION WHEN unique_violation THEN
        -- Two saves of one code at once: the second meets the index.
        RAISE EXCEPTION 'کد صندوق تکراري مي باشد' USING ERRCODE = 'unique_violation';
    END;
    RETURN v_id;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_Store_SaveCashBox(integer, integer, text, text, text, text, boolean, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_Store_SaveCashBox(integer, integer, text, text, text, text, boolean, bigint)
    TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_Store_SaveCashBox IS
    'Makes (primary company only) or rewrites a shop cash box of the session''s company (right 3188; its active flag under 419); returns its key. Called by the cash boxes window (TForm_Store_CashBox).';
