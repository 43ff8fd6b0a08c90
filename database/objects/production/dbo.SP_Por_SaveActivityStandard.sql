-- Saves a production process with its stations, their products and standard activities in one: p_recno 0
-- makes a new process (right 7260; its code the next of the company's when p_code is empty), another key
-- changes that process (7261); a change of its state needs 7263. p_kind 1 makes goods item p_object, 2 (contract
-- and toll production) service p_service, under contract p_treaty when given. p_stations is the process's
-- whole list, each {"RowID", "PriorityStation", "RNCostCenter", "Des", "Products": [{"RowID", "ProductType",
-- "RNProduct", "MethodsCode"}], "Activities": [{"RowID", "RNProject", "Value", "TimeProject", "RateProject",
-- "Des"}]}: a row with the RowID of one of the process's stored rows changes that row and keeps its key
-- (orders and reports name station products by it), a row without one is added, and stored rows the list
-- leaves out are removed. The window's checks are held here: a station, a product and an activity at least,
-- each complete. p_version: the process's version ('por.process') its window read with it; a process
-- changed since is refused (SQLSTATE TV001). Returns the process's key.
DROP FUNCTION IF EXISTS dbo.SP_Por_SaveActivityStandard(integer, integer, text, text, integer, integer, integer,
                                                        integer, integer, text, integer, jsonb);
CREATE OR REPLACE FUNCTION dbo.SP_Por_SaveActivityStandard(p_company integer, p_recno integer, p_code text,
                                                           p_name text, p_kind integer, p_object integer,
                                                           p_service integer, p_method integer, p_treaty integer,
                                                           p_des text, p_active integer, p_stations jsonb,
                                                           p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company constant integer := dbo.Fun_Por_Company(p_company);
    v_recno integer := coalesce(p_recno, 0);
    v_code text := nullif(btrim(coalesce(p_code, '')), '');
    v_active integer;
    v_station jsonb;
    v_item jsonb;
    v_row integer;
    v_order integer;
BEGIN
    -- The right before anything of the content is told.
    PERFORM dbo.Fun_Por_RequireRight(CASE WHEN v_recno = 0 THEN 7260 ELSE 7261 END);
    IF btrim(coalesce(p_name, '')) = '' THEN
        RAISE EXCEPTION 'عنوان فرایند را وارد کنید' USING ERRCODE = 'check_violation';
    END IF;
    IF jsonb_typeof(coalesce(p_stations, '[]')) <> 'array' OR jsonb_array_length(coalesce(p_stations, '[]')) = 0 THEN
        RAISE EXCEPTION 'ایستگاه تولید مشخص نشده' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM jsonb_array_elements(p_stations) st,
                                 jsonb_array_elements(coalesce(st -> 'Products', '[]')) p) THEN
        RAISE EXCEPTION 'محصول تولیدی مشخص نشده' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM jsonb_array_elements(p_stations) st,
                                 jsonb_array_elements(coalesce(st -> 'Activities', '[]')) a) THEN
        RAISE EXCEPTION 'فعالیت ایستگاه مشخص نشده' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM jsonb_array_elements(p_stations) st
                WHERE coalesce((st ->> 'PriorityStation')::numeric, 0) < 1) THEN
        RAISE EXCEPTION 'اولویت ایستگاه را مشخص کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM jsonb_array_elements(p_stations) st
                WHERE nullif(st ->> 'RNCostCenter', '') IS NULL) THEN
        RAISE EXCEPTION 'ایستگاه تولید مشخص نشده' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM jsonb_array_elements(p_stations) st, jsonb_array_elements(coalesce(st -> 'Products', '[]')) p
                WHERE coalesce((p ->> 'ProductType')::numeric, 0) < 1) THEN
        RAISE EXCEPTION 'نوع محصول تولیدی را مشخص کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM jsonb_array_elements(p_stations) st, jsonb_array_elements(coalesce(st -> 'Products', '[]')) p
                WHERE nullif(p ->> 'RNProduct', '') IS NULL) THEN
        RAISE EXCEPTION 'محصول تولیدی مشخص نشده' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM jsonb_array_elements(p_stations) st, jsonb_array_elements(coalesce(st -> 'Activities', '[]')) a
                WHERE nullif(a ->> 'RNProject', '') IS NULL OR coalesce((a ->> 'Value')::numeric, 0) < 1
                   OR btrim(coalesce(a ->> 'TimeProject', '')) !~ '^[0-9]{1,2}:[0-5][0-9]$') THEN
        RAISE EXCEPTION 'مشخصات فعالیت ایستگاه را  کامل کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(p_kind, 1) = 2 AND p_service IS NULL OR coalesce(p_kind, 1) <> 2 AND p_object IS NULL THEN
        RAISE EXCEPTION 'محصول فرایند را انتخاب کنید' USING ERRCODE = 'check_violation';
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
        VALUES (v_recno, v_company, v_code, btrim(p_name), coalesce(p_kind, 1),
                CASE WHEN p_kind = 2 THEN NULL ELSE p_object END, CASE WHEN p_kind = 2 THEN p_service END,
                p_method, p_treaty, p_des, coalesce(p_active, 1));
    ELSE
        PERFORM dbo.Fun_Por_RequireRight(7261);
        SELECT Active INTO v_active FROM Tbl_Por_ProductionActivity
         WHERE Company = v_company AND RecNo = v_recno FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'فرایند پیدا نشد' USING ERRCODE = 'no_data_found';
        END IF;
        PERFORM Main.SP_CheckRecordVersion('por.process', v_company, ARRAY[v_recno::text], p_version);
        IF v_active IS DISTINCT FROM coalesce(p_active, 1) THEN
            PERFORM dbo.Fun_Por_RequireRight(7263);
        END IF;
        UPDATE Tbl_Por_ProductionActivity
           SET CodeActivity = coalesce(v_code, CodeActivity), NameActivity = btrim(p_name),
               KindOfService = coalesce(p_kind, 1), RNObject = CASE WHEN p_kind = 2 THEN NULL ELSE p_object END,
               RNService = CASE WHEN p_kind = 2 THEN p_service END,
               MethodsCode = p_method, RefTreaty = p_treaty, Des = p_des, Active = coalesce(p_active, 1)
         WHERE Company = v_company AND RecNo = v_recno;
    END IF;
    -- The stored rows the list leaves out go first (a station's with it); the rest keep their keys.
    DELETE FROM Tbl_Por_ProductionLineStation s
     WHERE s.Company = v_company AND s.ParentKind = 2 AND s.RefDRecNo = v_recno
       AND s.RowID NOT IN (SELECT (st ->> 'RowID')::integer FROM jsonb_array_elements(p_stations) st
                            WHERE nullif(st ->> 'RowID', '') IS NOT NULL);
    DELETE FROM Tbl_Por_StationProducts p
     USING Tbl_Por_ProductionLineStation s
     WHERE p.Company = v_company AND s.Company = v_company AND s.ParentKind = 2 AND s.RefDRecNo = v_recno
       AND p.RefDRecNo = s.RowID
       AND p.RowID NOT IN (SELECT (x ->> 'RowID')::integer FROM jsonb_array_elements(p_stations) st,
                                  jsonb_array_elements(coalesce(st -> 'Products', '[]')) x
                            WHERE nullif(x ->> 'RowID', '') IS NOT NULL);
    DELETE FROM Tbl_Por_ProjectObjectStandard a
     USING Tbl_Por_ProductionLineStation s
     WHERE a.Company = v_company AND s.Company = v_company AND s.ParentKind = 2 AND s.RefDRecNo = v_recno
       AND a.RefRecNo = s.RowID
       AND a.RowID NOT IN (SELECT (x ->> 'RowID')::integer FROM jsonb_array_elements(p_stations) st,
                                  jsonb_array_elements(coalesce(st -> 'Activities', '[]')) x
                            WHERE nullif(x ->> 'RowID', '') IS NOT NULL);
    FOR v_station IN SELECT st FROM jsonb_array_elements(p_stations) st LOOP
        -- A key that is not one of this process's stations (a pasted one) makes a new station.
        UPDATE Tbl_Por_ProductionLineStation s
           SET PriorityStation = (v_station ->> 'PriorityStation')::smallint,
               RNCostCenter = (v_station ->> 'RNCostCenter')::integer,
               RNGroupCostCenterFormal = (SELECT c.RNGroupFormal FROM Tbl_Acc_DefineCostCenter c
                                           WHERE c.Company = v_company
                                             AND c.RecNo = (v_station ->> 'RNCostCenter')::integer),
               Des = left(v_station ->> 'Des', 200)
         WHERE s.Company = v_company AND s.ParentKind = 2 AND s.RefDRecNo = v_recno
           AND s.RowID = (nullif(v_station ->> 'RowID', ''))::integer
        RETURNING s.RowID INTO v_row;
        IF NOT FOUND THEN
            INSERT INTO Tbl_Por_ProductionLineStation (Company, ParentKind, RefDRecNo, PriorityStation, RNCostCenter,
                                                       RNGroupCostCenterFormal, Des)
            SELECT v_company, 2, v_recno, (v_station ->> 'PriorityStation')::smallint,
                   (v_station ->> 'RNCostCenter')::integer, c.RNGroupFormal, left(v_station ->> 'Des', 200)
              FROM (SELECT 1) one
              LEFT JOIN Tbl_Acc_DefineCostCenter c
                ON c.Company = v_company AND c.RecNo = (v_station ->> 'RNCostCenter')::integer
            RETURNING RowID INTO v_row;
        END IF;
        FOR v_item IN SELECT x FROM jsonb_array_elements(coalesce(v_station -> 'Products', '[]')) x LOOP
            UPDATE Tbl_Por_StationProducts p
               SET RefDRecNo = v_row, ProductType = (v_item ->> 'ProductType')::smallint,
                   RNProduct = (v_item ->> 'RNProduct')::integer, MethodsCode = (v_item ->> 'MethodsCode')::integer
              FROM Tbl_Por_ProductionLineStation s
             WHERE p.Company = v_company AND p.RowID = (nullif(v_item ->> 'RowID', ''))::integer
               AND s.Company = v_company AND s.RowID = p.RefDRecNo AND s.ParentKind = 2 AND s.RefDRecNo = v_recno;
            IF NOT FOUND THEN
                INSERT INTO Tbl_Por_StationProducts (Company, RefDRecNo, ProductType, RNProduct, MethodsCode)
                VALUES (v_company, v_row, (v_item ->> 'ProductType')::smallint, (v_item ->> 'RNProduct')::integer,
                        (v_item ->> 'MethodsCode')::integer);
            END IF;
        END LOOP;
        v_order := 0;
        FOR v_item IN SELECT x FROM jsonb_array_elements(coalesce(v_station -> 'Activities', '[]')) x LOOP
            v_order := v_order + 1;
            UPDATE Tbl_Por_ProjectObjectStandard a
               SET RefRecNo = v_row, Row = v_order, RNProject = (v_item ->> 'RNProject')::integer,
                   Value = coalesce((v_item ->> 'Value')::numeric, 0), TimeProject = left(v_item ->> 'TimeProject', 5),
                   RateProject = coalesce((v_item ->> 'RateProject')::numeric, 0), Des = left(v_item ->> 'Des', 200)
              FROM Tbl_Por_ProductionLineStation s
             WHERE a.Company = v_company AND a.RowID = (nullif(v_item ->> 'RowID', ''))::integer
               AND s.Company = v_company AND s.RowID = a.RefRecNo AND s.ParentKind = 2 AND s.RefDRecNo = v_recno;
            IF NOT FOUND THEN
                INSERT INTO Tbl_Por_ProjectObjectStandard (Company, RefRecNo, Row, RNProject, Value, TimeProject,
                                                           RateProject, Des)
                VALUES (v_company, v_row, v_order, (v_item ->> 'RNProject')::integer,
                        coalesce((v_item ->> 'Value')::numeric, 0), left(v_item ->> 'TimeProject', 5),
                        coalesce((v_item ->> 'RateProject')::numeric, 0), left(v_item ->> 'Des', 200));
            END IF;
        END LOOP;
    END LOOP;
    RETURN v_recno;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Por_SaveActivityStandard(integer, integer, text, text, integer, integer, integer,
                                                       integer, integer, text, integer, jsonb, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Por_SaveActivityStandard(integer, integer, text, text, integer, integer, integer,
                                                          integer, integer, text, integer, jsonb, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Por_SaveActivityStandard IS
    'Saves a production process with its stations, station products and activities. Called by the process design window (TForm_Por_ActivityStandard).';
