-- Saves a sale account group (p_recno 0: a new one, under right 3124; else an edit, under 3125) with its six
-- accounts, and completes its rows per sale method and process, in the caller's transaction. Codes and
-- titles are their company's once: the checks give the window's messages under a lock per company, the
-- unique indexes hold them for every writer. A group with items keeps its code, title and kind
-- (Sal.Trg_GroupAccount_Rules). p_version: the version of the group ('sal.groupaccount') its window read; a
-- stored group changed since is refused (SQLSTATE TV001). The result is the group's key.
DROP FUNCTION IF EXISTS Sal.SP_SaveGroupAccount(integer, integer, text, text, integer, integer, integer[]);
CREATE OR REPLACE FUNCTION Sal.SP_SaveGroupAccount(p_company integer, p_recno integer, p_code text, p_name text,
                                                   p_district integer, p_active integer, p_moeins integer[],
                                                   p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_code text := btrim(coalesce(p_code, ''));
    v_name text := btrim(coalesce(p_name, ''));
    v_recno integer := coalesce(p_recno, 0);
    m integer[] := coalesce(p_moeins, '{}'::integer[]);
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, CASE WHEN v_recno = 0 THEN 3124 ELSE 3125 END);
    IF v_code = '' THEN
        RAISE EXCEPTION 'لطفا کد را وارد کنيد.' USING ERRCODE = 'check_violation';
    ELSIF char_length(v_code) <> 2 THEN
        RAISE EXCEPTION 'فرمت استاندارد کد 2 رقمي مي باشد.' USING ERRCODE = 'check_violation';
    ELSIF v_name = '' THEN
        RAISE EXCEPTION 'لطفا عنوان را وارد کنيد.' USING ERRCODE = 'check_violation';
    ELSIF p_district IS NULL OR p_district NOT IN (1, 2, 3) THEN
        RAISE EXCEPTION 'لطفا حوزه فروش را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM pg_advisory_xact_lock(hashtext('Sal.Tbl_GroupAccount'), p_company);
    IF EXISTS (SELECT 1 FROM Tbl_GroupAccount
                WHERE Company = p_company AND RecNo <> v_recno AND lower(GroupCode) = lower(v_code)) THEN
        RAISE EXCEPTION 'کد تکراري مي باشد' USING ERRCODE = 'unique_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_GroupAccount
                WHERE Company = p_company AND RecNo <> v_recno AND lower(GroupName) = lower(v_name)) THEN
        RAISE EXCEPTION 'عنوان تکراري مي باشد' USING ERRCODE = 'unique_violation';
    END IF;
    IF v_recno = 0 THEN
        v_recno := Main.Fun_TakeKeys(p_company, 'Sal', 'Tbl_GroupAccount', 1);
        INSERT INTO Sal.Tbl_GroupAccount (RecNo, Company, GroupCode, GroupName, IndexDistrictSale, IsActive,
                                      RefMoein1, RefMoein2, RefMoein3, RefMoein4, RefMoein5, RefMoein6)
        VALUES (v_recno, p_company, v_code, v_name, p_district, CASE WHEN coalesce(p_active, 1) = 0 THEN 0 ELSE 1 END,
                m[1], m[2], m[3], m[4], m[5], m[6]);
    ELSE
        IF NOT EXISTS (SELECT 1 FROM Tbl_GroupAccount WHERE Company = p_company AND RecNo = v_recno) THEN
            RAISE EXCEPTION 'گروه حساب انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
        END IF;
        PERFORM Main.SP_CheckRecordVersion('sal.groupaccount', p_company, ARRAY[v_recno::text], p_version);
        UPDATE Sal.Tbl_GroupAccount
           SET GroupCode = v_code, GroupName = v_name, IndexDistrictSale = p_district,
               IsActive = CASE WHEN coalesce(p_active, 1) = 0 THEN 0 ELSE 1 END,
               RefMoein1 = m[1], RefMoein2 = m[2], RefMoein3 = m[3], RefMoein4 = m[4], RefMoein5 = m[5],
               RefMoein6 = m[6]
         WHERE Company = p_company AND RecNo = v_recno;
    END IF;
    PERFORM Sal.SP_SelectSaleMethod(p_company, v_recno, 1);
    PERFORM Sal.SP_SelectSaleMethod(p_company, v_recno, 2);
    RETURN v_recno;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveGroupAccount(integer, integer, text, text, integer, integer, integer[], bigint)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaveGroupAccount(integer, integer, text, text, integer, integer, integer[], bigint)
    TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SaveGroupAccount IS
    'Saves a sale account group under right 3124 or 3125 and completes its rows per sale method and process. Called by the sale account groups window.';
