-- Saves a service of the session's company from a window of one kind (p_kind 0, 1 or 2): a new one (p_recno
-- 0) under right 3053 with its membership in p_group in the same transaction, so the creating user needs no
-- right of the group window; an empty code takes the group's next code under its lock, a typed one must be
-- the group's code and a running number of the group's code length. An edit under right
-- 3054 reaches only a service of the window's own kind, as its window read it: p_version is the record version
-- of 'sal.service' it read (Main.Fun_RecordVersion), refused when the service or its membership changed since.
-- Returns the service's key.
DROP FUNCTION IF EXISTS Sal.SP_SaveService(integer, integer, integer, integer, text, text, text, integer, smallint);
CREATE OR REPLACE FUNCTION Sal.SP_SaveService(p_company integer, p_recno integer, p_kind integer, p_group integer,
                                              p_code text, p_name text, p_name_en text, p_scruple integer,
                                              p_active smallint, p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_recno integer := coalesce(p_recno, 0);
    v_code text := nullif(btrim(coalesce(p_code, '')), '');
    v_group_code text;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF p_kind IS NULL OR p_kind NOT IN (0, 1, 2) THEN
        RAISE EXCEPTION 'لطفا نوع خدمات را وارد نمایید.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_recno <> 0 THEN
        PERFORM Main.Fun_RequireRight(p_company, 3054);
        PERFORM 1 FROM Sal.Tbl_DefineService
         WHERE Company = p_company AND RecNo = v_recno AND KindService = p_kind FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'خدمت انتخابی یافت نشد.' USING ERRCODE = 'no_data_found';
        END IF;
        PERFORM Main.SP_CheckRecordVersion('sal.service', p_company, ARRAY[v_recno::text], p_version);
        UPDATE Sal.Tbl_DefineService
           SET ServiceCode = coalesce(v_code, ServiceCode), ServiceName = btrim(p_name), ServiceNameEN = p_name_en,
               RNScruple = p_scruple, Active = coalesce(p_active, Active)
         WHERE Company = p_company AND RecNo = v_recno AND KindService = p_kind;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'خدمت انتخابی یافت نشد.' USING ERRCODE = 'no_data_found';
        END IF;
        RETURN v_recno;
    END IF;
    PERFORM Main.Fun_RequireRight(p_company, 3053);
    IF NOT EXISTS (SELECT 1 FROM Sal.Tbl_GroupService g WHERE g.Company = p_company AND g.RecNo = p_group) THEN
        RAISE EXCEPTION 'گروه انتخابی یافت نشد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    v_code := coalesce(v_code, Sal.Fun_NextServiceCode(p_company, p_group));
    IF v_code IS NULL THEN
        RAISE EXCEPTION 'کد خدمات در این گروه به پایان رسیده است.' USING ERRCODE = 'check_violation';
    END IF;
    -- A typed code is the group's code followed by digits, of the length of the group's service codes.
    SELECT g.GroupCode INTO v_group_code FROM Sal.Tbl_GroupService g WHERE g.Company = p_company AND g.RecNo = p_group;
    IF left(v_code, length(v_group_code)) <> v_group_code OR substr(v_code, length(v_group_code) + 1) !~ '^[0-9]+$'
       OR length(v_code) <> Sal.Fun_ServiceCodeLength(p_company, v_group_code) THEN
        RAISE EXCEPTION '%', 'فرمت استاندارد ' || (Sal.Fun_ServiceCodeLength(p_company, v_group_code) - length(v_group_code))
                             || ' رقمي مي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    v_recno := Main.Fun_TakeKeys(p_company, 'Sal', 'Tbl_DefineService', 1);
    INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, ServiceNameEN, RNScruple, Active,
                                       KindService)
    VALUES (p_company, v_recno, v_code, btrim(p_name), p_name_en, p_scruple, coalesce(p_active, 1), p_kind);
    PERFORM Main.SP_SwitchRule('TableRights.sal.tbl_groupservicedetail', true);
    INSERT INTO Sal.Tbl_GroupServiceDetail (Company, RecNo, RefService, RefGroup)
    VALUES (p_company, Main.Fun_TakeKeys(p_company, 'Sal', 'Tbl_GroupServiceDetail', 1), v_recno, p_group);
    PERFORM Main.SP_SwitchRule('TableRights.sal.tbl_groupservicedetail', false);
    RETURN v_recno;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveService(integer, integer, integer, integer, text, text, text, integer, smallint,
                                          bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaveService(integer, integer, integer, integer, text, text, text, integer, smallint,
                                             bigint) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SaveService IS
    'Saves a new service with its group membership, or edits a service of the window''s kind. Called by the services window.';
