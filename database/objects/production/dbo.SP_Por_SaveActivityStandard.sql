-- Saves a production process with its stations, their products and standard activities in one: p_recno 0
-- makes a new process (right 7260; its code the next of the company's when p_code is empty), another key
-- changes that process (7261); a change of its state needs 7263. p_stations is the process's whole list,
-- each {"PriorityStation", "RNCostCenter", "Des", "Products": [{"ProductType", "RNProduct", "MethodsCode"}],
-- "Activities": [{"RNProject", "Value", "TimeProject", "RateProject", "Des"}]}; the process's stored stations
-- (ParentKind 2 only) are replaced, their products and activities with them. Returns the process's key.
CREATE OR REPLACE FUNCTION dbo.SP_Por_SaveActivityStandard(p_company integer, p_recno integer, p_code text,
                                                           p_name text, p_kind integer, p_object integer,
                                                           p_service integer, p_method integer, p_treaty integer,
                                                           p_des text, p_active integer, p_stations jsonb)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company constant integer := dbo.Fun_Por_Company(p_company);
    v_recno integer := coalesce(p_recno, 0);
    v_code text := nullif(btrim(coalesce(p_code, '')), '');
    v_active integer;
    v_station jsonb;
    v_row integer;
BEGIN
    IF btrim(coalesce(p_name, '')) = '' THEN
        RAISE EXCEPTION 'عنوان فرایند را وارد کنید' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM pg_advisory_xact_lock(hashtext('Por.Process'), v_company);
    IF v_recno = 0 THEN
        PERFORM dbo.Fun_Por_RequireRight(7260);
        IF v_code IS NULL THEN
            SELECT (coalesce(max(CodeActivity::bigint), 0) + 1)::text INTO v_code
              FROM Tbl_Por_ProductionActivity WHERE Company = v_company;
        END IF;
        v_recno := Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Por_ProductionActivity');
        INSERT INTO Tbl_Por_ProductionActivity (RecNo, Company, CodeActivity, NameActivity, KindOfService, RNObject,
                                                RNService, MethodsCode, RefTreaty, Des, Active)
        VALUES (v_recno, v_company, v_code, btrim(p_name), coalesce(p_kind, 1), p_object, p_service, p_method,
                p_treaty, p_des, coalesce(p_active, 1));
    ELSE
        PERFORM dbo.Fun_Por_RequireRight(7261);
        SELECT Active INTO v_active FROM Tbl_Por_ProductionActivity
         WHERE Company = v_company AND RecNo = v_recno FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'فرایند پیدا نشد' USING ERRCODE = 'no_data_found';
        END IF;
        IF v_active IS DISTINCT FROM coalesce(p_active, 1) THEN
            PERFORM dbo.Fun_Por_RequireRight(7263);
        END IF;
        UPDATE Tbl_Por_ProductionActivity
           SET CodeActivity = coalesce(v_code, CodeActivity), NameActivity = btrim(p_name),
               KindOfService = coalesce(p_kind, 1), RNObject = p_object, RNService = p_service,
               MethodsCode = p_method, RefTreaty = p_treaty, Des = p_des, Active = coalesce(p_active, 1)
         WHERE Company = v_company AND RecNo = v_recno;
        DELETE FROM Tbl_Por_ProductionLineStation
         WHERE Company = v_company AND ParentKind = 2 AND RefDRecNo = v_recno;
    END IF;
    FOR v_station IN SELECT s FROM jsonb_array_elements(coalesce(p_stations, '[]')) s LOOP
        INSERT INTO Tbl_Por_ProductionLineStation (Company, ParentKind, RefDRecNo, PriorityStation, RNCostCenter,
                                                   RNGroupCostCenterFormal, Des)
        SELECT v_company, 2, v_recno, coalesce((v_station ->> 'PriorityStation')::smallint, 1),
               (v_station ->> 'RNCostCenter')::integer, c.RNGroupFormal, left(v_station ->> 'Des', 200)
          FROM (SELECT 1) one
          LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = v_company AND c.RecNo = (v_station ->> 'RNCostCenter')::integer
        RETURNING RowID INTO v_row;
        INSERT INTO Tbl_Por_StationProducts (Company, RefDRecNo, ProductType, RNProduct, MethodsCode)
        SELECT v_company, v_row, (p ->> 'ProductType')::smallint, (p ->> 'RNProduct')::integer,
               (p ->> 'MethodsCode')::integer
          FROM jsonb_array_elements(coalesce(v_station -> 'Products', '[]')) p;
        INSERT INTO Tbl_Por_ProjectObjectStandard (Company, RefRecNo, Row, RNProject, Value, TimeProject,
                                                   RateProject, Des)
        SELECT v_company, v_row, a.ord::integer, (a.v ->> 'RNProject')::integer,
               coalesce((a.v ->> 'Value')::numeric, 0), left(a.v ->> 'TimeProject', 5),
               coalesce((a.v ->> 'RateProject')::numeric, 0), left(a.v ->> 'Des', 200)
          FROM jsonb_array_elements(coalesce(v_station -> 'Activities', '[]')) WITH ORDINALITY a (v, ord);
    END LOOP;
    RETURN v_recno;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Por_SaveActivityStandard(integer, integer, text, text, integer, integer, integer,
                                                       integer, integer, text, integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Por_SaveActivityStandard(integer, integer, text, text, integer, integer, integer,
                                                          integer, integer, text, integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Por_SaveActivityStandard IS
    'Saves a production process with its stations, station products and activities. Called by the process design window (TForm_Por_ActivityStandard).';
