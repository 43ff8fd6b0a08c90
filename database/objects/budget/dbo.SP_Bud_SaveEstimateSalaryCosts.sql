-- Saves the session's salary forecast of one period, station, budget kind and branch: the organisation rows
-- of Tbl_Bud_TempSalaryOrganization (a row without Recno as a new row, the others over their saved row) and
-- the user's costing working lines of window 4 under the row their RNPeriod names (its AutoNumber); the
-- saved lines of each row stored are then exactly its working lines, ScaleCost the monthly cost and the
-- months of the period counted now. Each row needs a unit and a post of the payroll chart and a line; each
-- line an active budget account and a monthly cost other than 0 (checked from the first). The days of the
-- lines that changed are written again (dbo.SP_Bud_SpreadCostForecast). Runs with the caller's rights
-- (402 new, 403 change, 404 delete); booked lines stay (dbo.Trg_Bud_CostForecastBooked). p_version: the
-- period's salary forecast's version ('bud.salarycosts') the window read with it; a forecast changed since is
-- refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Bud_SaveEstimateSalaryCosts(integer, integer, integer, integer, integer, integer);
CREATE OR REPLACE FUNCTION dbo.SP_Bud_SaveEstimateSalaryCosts(p_company integer, p_user integer, p_period integer,
                                                              p_station integer, p_kind integer, p_arm integer,
                                                              p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_row record;
    v_line record;
    v_months integer;
    v_id integer;
    v_changed integer[] := '{}';
    v_count integer := 0;
BEGIN
    PERFORM dbo.Fun_Cos_WorkingUser(p_company, p_user);
    PERFORM dbo.Fun_Bud_RequireSelection(p_company, p_period, p_station, NULL, p_arm);
    PERFORM Main.SP_CheckRecordVersion('bud.salarycosts', p_company, ARRAY[p_period::text], p_version);
    PERFORM Main.SP_RequireOwnTempTable('Tbl_Bud_TempSalaryOrganization');
    IF p_kind NOT IN (0, 1) THEN
        RAISE EXCEPTION 'budget kind % is unknown', p_kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT count(DISTINCT c.Month) INTO v_months FROM dbo.Tbl_Cos_Calendar c
     WHERE c.Company = p_company AND c.RNPeriod = p_period AND coalesce(c.Holiday, 0) = 0;
    FOR v_row IN SELECT s.* FROM pg_temp.Tbl_Bud_TempSalaryOrganization s ORDER BY s.AutoNumber LOOP
        IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Fee_Organization u
                        WHERE u.Company = p_company AND u.Parent = v_row.UnitCode AND u.Flag = 0) THEN
            RAISE EXCEPTION 'لطفا واحد سازمانی را وارد کنيد.' USING ERRCODE = 'check_violation';
        END IF;
        IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Fee_Organization u
                        WHERE u.Company = p_company AND u.Parent = v_row.PostCode AND u.Flag = 1) THEN
            RAISE EXCEPTION 'لطفا پست سازمانی را وارد کنيد.' USING ERRCODE = 'check_violation';
        END IF;
        IF coalesce(v_row.PeopleCount, 0) < 0 THEN
            RAISE EXCEPTION 'تعداد پرسنل فعال نمی تواند منفی باشد' USING ERRCODE = 'check_violation';
        END IF;
        IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Cos_TempOperation t
                        WHERE t.Company = p_company AND t.UserID = p_user AND t.WindowTag = 4
                          AND t.RNPeriod = v_row.AutoNumber) THEN
            RAISE EXCEPTION 'هیچ ردیف اطلاعاتی وارد نشده' USING ERRCODE = 'check_violation';
        END IF;
        FOR v_line IN SELECT t.* FROM dbo.Tbl_Cos_TempOperation t
                       WHERE t.Company = p_company AND t.UserID = p_user AND t.WindowTag = 4
                         AND t.RNPeriod = v_row.AutoNumber ORDER BY t.Row, t.AutoNumber LOOP
            IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Bud_DefineMoein m
                            WHERE m.Company = p_company AND m.RecNo = v_line.RNMoein AND m.Active = 1) THEN
                RAISE EXCEPTION 'لطفا معین را وارد کنيد.' USING ERRCODE = 'check_violation';
            END IF;
            IF coalesce(v_line.ScaleCost, 0) = 0 THEN
                RAISE EXCEPTION 'لطفا مبلغ هزینه را وارد کنيد.' USING ERRCODE = 'check_violation';
            END IF;
        END LOOP;
    END LOOP;

    FOR v_row IN SELECT s.* FROM pg_temp.Tbl_Bud_TempSalaryOrganization s ORDER BY s.AutoNumber LOOP
        IF v_row.Recno IS NULL THEN
            INSERT INTO dbo.Tbl_Bud_EstimateSalaryOrganization (Company, UserId, RNStation, RNGroupFormal, RNPeriod,
                                                                UnitCode, PostCode, PeopleCount, RNArm1, Des,
                                                                BudgetKind)
            VALUES (p_company, p_user, p_station, v_row.RNGroupFormal, p_period, v_row.UnitCode, v_row.PostCode,
                    v_row.PeopleCount, nullif(p_arm, 0), v_row.Des, p_kind)
            RETURNING Id INTO v_id;
        ELSE
            v_id := v_row.Recno;
            IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Bud_EstimateSalaryOrganization o
                            WHERE o.Company = p_company AND o.Id = v_id AND o.RNPeriod = p_period
                              AND o.RNStation = p_station AND o.BudgetKind = p_kind
                              AND coalesce(o.RNArm1, 0) = coalesce(p_arm, 0)) THEN
                RAISE EXCEPTION 'ردیف پیش بینی یافت نشد' USING ERRCODE = 'no_data_found';
            END IF;
            UPDATE dbo.Tbl_Bud_EstimateSalaryOrganization o
               SET UnitCode = v_row.UnitCode, PostCode = v_row.PostCode, PeopleCount = v_row.PeopleCount,
                   Des = v_row.Des
             WHERE o.Company = p_company AND o.Id = v_id
               AND (o.UnitCode, o.PostCode, o.PeopleCount, o.Des)
                   IS DISTINCT FROM (v_row.UnitCode, v_row.PostCode, v_row.PeopleCount, v_row.Des);
            IF FOUND THEN
                -- The staff count is in every day's cost per person.
                v_changed := v_changed || ARRAY(SELECT c.Id FROM dbo.Tbl_Bud_EstimateSalaryCosts c
                                                 WHERE c.Company = p_company AND c.RefId = v_id);
            END IF;
            IF EXISTS (SELECT 1 FROM dbo.Tbl_Cos_TempOperation t
                        WHERE t.Company = p_company AND t.UserID = p_user AND t.WindowTag = 4
                          AND t.RNPeriod = v_row.AutoNumber AND coalesce(t.RecNo, 0) <> 0
                          AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Bud_EstimateSalaryCosts c
                                           WHERE c.Company = p_company AND c.Id = t.RecNo AND c.RefId = v_id)) THEN
                RAISE EXCEPTION 'ردیف پیش بینی یافت نشد' USING ERRCODE = 'no_data_found';
            END IF;
            DELETE FROM dbo.Tbl_Bud_EstimateSalaryCosts c
             WHERE c.Company = p_company AND c.RefId = v_id
               AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Cos_TempOperation t
                                WHERE t.Company = p_company AND t.UserID = p_user AND t.WindowTag = 4
                                  AND t.RNPeriod = v_row.AutoNumber AND t.RecNo = c.Id);
            WITH changed AS (
                UPDATE dbo.Tbl_Bud_EstimateSalaryCosts c
                   SET RNMoein = t.RNMoein, RNMoein1 = nullif(t.RNMoein1, 0), PeopleAverageCost = t.ScaleCost,
                       CountOfMonths = v_months
                  FROM dbo.Tbl_Cos_TempOperation t
                 WHERE t.Company = p_company AND t.UserID = p_user AND t.WindowTag = 4
                   AND t.RNPeriod = v_row.AutoNumber AND c.Company = p_company AND c.Id = t.RecNo
                   AND (c.RNMoein, c.RNMoein1, c.PeopleAverageCost)
                       IS DISTINCT FROM (t.RNMoein, nullif(t.RNMoein1, 0), t.ScaleCost)
                RETURNING c.Id)
            SELECT v_changed || coalesce(array_agg(changed.Id), '{}') INTO v_changed FROM changed;
        END IF;
        WITH added AS (
            INSERT INTO dbo.Tbl_Bud_EstimateSalaryCosts (Company, RefId, RNMoein, RNMoein1, PeopleAverageCost,
                                                         CountOfMonths)
            SELECT p_company, v_id, t.RNMoein, nullif(t.RNMoein1, 0), t.ScaleCost, v_months
              FROM dbo.Tbl_Cos_TempOperation t
             WHERE t.Company = p_company AND t.UserID = p_user AND t.WindowTag = 4
               AND t.RNPeriod = v_row.AutoNumber AND coalesce(t.RecNo, 0) = 0
             ORDER BY t.Row, t.AutoNumber
            RETURNING Id)
        SELECT v_changed || coalesce(array_agg(added.Id), '{}') INTO v_changed FROM added;
        v_count := v_count + 1;
    END LOOP;
    IF cardinality(v_changed) > 0 THEN
        PERFORM dbo.SP_Bud_SpreadCostForecast(p_company, 1, v_changed);
    END IF;
    RETURN v_count;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_SaveEstimateSalaryCosts(integer, integer, integer, integer, integer, integer,
                                                             bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_SaveEstimateSalaryCosts IS
    'Saves the session''s salary forecast and writes the days of its changed lines. Called by TForm_Bud_EstimatCosSalary.';
