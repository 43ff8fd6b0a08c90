-- Saves the user's working lines of a salary costs window (p_window, each open window its own) as the station's rows of the period,
-- mode (p_actual) and kind (p_contractors): one organisation row per unit and post of the lines (the
-- contractors' one row), its people the lines', and a cost line per account; stored lines the working lines
-- no longer hold are deleted. Only an account whose behaviour at the station names a wage type is taken in the
-- forecast; an actual line keeps its period total. Runs with the caller's rights (the tables': new 402,
-- change 403, delete 404). p_version: the period's salary costs' version ('cos.salarycosts') the window read
-- with its lines; costs changed since are refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Cos_SaveEstimateSalaryCosts(integer, integer, integer, integer, integer, boolean,
                                                           boolean);
CREATE OR REPLACE FUNCTION dbo.SP_Cos_SaveEstimateSalaryCosts(p_company integer, p_user integer, p_window integer,
                                                              p_period integer, p_station integer,
                                                              p_actual boolean, p_contractors boolean,
                                                              p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_user integer := dbo.Fun_Cos_WorkingUser(p_company, p_user);
    v_months integer;
    v_line record;
    v_org integer;
    v_kept integer[] := '{}';
    v_count integer := 0;
BEGIN
    PERFORM dbo.Fun_Cos_RequireStationPeriod(p_company, p_station, p_period);
    PERFORM Main.SP_CheckRecordVersion('cos.salarycosts', p_company, ARRAY[p_period::text], p_version);
    SELECT count(DISTINCT c.Month) INTO v_months FROM dbo.Tbl_Cos_Calendar c
     WHERE c.Company = p_company AND c.RNPeriod = p_period AND coalesce(c.Holiday, 0) = 0;
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Cos_TempOperation t
                    WHERE t.Company = p_company AND t.UserID = v_user AND t.WindowTag = p_window) THEN
        RAISE EXCEPTION 'هیچ ردیف اطلاعاتی وارد نشده' USING ERRCODE = 'check_violation';
    END IF;
    FOR v_line IN
        SELECT t.* FROM dbo.Tbl_Cos_TempOperation t
         WHERE t.Company = p_company AND t.UserID = v_user AND t.WindowTag = p_window
         ORDER BY t.Row, t.AutoNumber
    LOOP
        IF v_line.RNMoein IS NULL THEN
            RAISE EXCEPTION 'لطفا معین را وارد کنید' USING ERRCODE = 'check_violation';
        END IF;
        IF coalesce(v_line.ScaleCost, 0) = 0 AND coalesce(v_line.TotalSum, 0) = 0 THEN
            RAISE EXCEPTION 'لطفا مبلغ هزینه را وارد کنید' USING ERRCODE = 'check_violation';
        END IF;
        IF NOT p_contractors AND coalesce(v_line.RNProduct, 0) = 0 AND NOT p_actual THEN
            RAISE EXCEPTION 'لطفا پست سازمانی را وارد کنید' USING ERRCODE = 'check_violation';
        END IF;
        IF NOT p_actual AND NOT EXISTS (
               SELECT 1 FROM dbo.Tbl_Cos_CostFactorsBehavior b
                 JOIN dbo.Tbl_Acc_DefineTypeMoein t ON t.Company = b.Company AND t.RecNo = b.RNMoeinType
                WHERE b.Company = p_company AND b.RNPeriod = p_period AND b.RNStation = p_station
                  AND b.RNMoein = v_line.RNMoein AND t.Kind = 1) THEN
            RAISE EXCEPTION 'حساب % عامل دستمزد این ایستگاه نیست', v_line.CodeObject USING ERRCODE = 'check_violation';
        END IF;
        SELECT o.Id INTO v_org FROM dbo.Tbl_Cos_EstimateSalaryOrganization o
         WHERE o.Company = p_company AND o.RNPeriod = p_period AND o.RNStation = p_station AND o.Actual = p_actual
           AND o.Contractors = p_contractors
           AND o.UnitCode = CASE WHEN p_contractors THEN 0 ELSE coalesce(v_line.RNObject, 0) END
           AND o.PostCode = CASE WHEN p_contractors THEN 0 ELSE coalesce(v_line.RNProduct, 0) END;
        IF v_org IS NULL THEN
            INSERT INTO dbo.Tbl_Cos_EstimateSalaryOrganization (Company, UserId, RNStation, RNGroupFormal, RNPeriod,
                                                                UnitCode, PostCode, PeopleCount, RNArm1, Des,
                                                                Actual, Contractors)
            SELECT p_company, v_user, p_station, c.RNGroupFormal, p_period,
                   CASE WHEN p_contractors THEN 0 ELSE coalesce(v_line.RNObject, 0) END,
                   CASE WHEN p_contractors THEN 0 ELSE coalesce(v_line.RNProduct, 0) END,
                   coalesce(v_line.PeopleCount, 1), nullif(v_line.RNArm, 0), v_line.Des, p_actual, p_contractors
              FROM dbo.Tbl_Acc_DefineCostCenter c WHERE c.Company = p_company AND c.RecNo = p_station
            RETURNING Id INTO v_org;
        ELSIF (SELECT o.PeopleCount FROM dbo.Tbl_Cos_EstimateSalaryOrganization o WHERE o.Id = v_org)
              IS DISTINCT FROM coalesce(v_line.PeopleCount, 1) THEN
            UPDATE dbo.Tbl_Cos_EstimateSalaryOrganization o SET PeopleCount = coalesce(v_line.PeopleCount, 1)
             WHERE o.Id = v_org;
        END IF;
        v_kept := v_kept || v_org;
        INSERT INTO dbo.Tbl_Cos_EstimateSalaryCosts (RefId, Company, RNMoein, PeopleAverageCost, CountOfMonths,
                                                     TotalAmount, Row)
        VALUES (v_org, p_company, v_line.RNMoein, coalesce(v_line.ScaleCost, 0), v_months,
                CASE WHEN v_line.TotalSum IS DISTINCT FROM coalesce(v_line.ScaleCost, 0) * v_months
                     THEN v_line.TotalSum END, v_line.Row)
        ON CONFLICT (Company, RefId, RNMoein) DO UPDATE
            SET PeopleAverageCost = EXCLUDED.PeopleAverageCost, CountOfMonths = EXCLUDED.CountOfMonths,
                TotalAmount = EXCLUDED.TotalAmount, Row = EXCLUDED.Row;
        v_count := v_count + 1;
    END LOOP;
    -- What the lines no longer hold goes: cost lines of kept rows, then rows left without lines.
    DELETE FROM dbo.Tbl_Cos_EstimateSalaryCosts c
     USING dbo.Tbl_Cos_EstimateSalaryOrganization o
     WHERE o.Company = p_company AND c.Company = o.Company AND c.RefId = o.Id AND o.RNPeriod = p_period
       AND o.RNStation = p_station AND o.Actual = p_actual AND o.Contractors = p_contractors
       AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Cos_TempOperation t
                        WHERE t.Company = p_company AND t.UserID = v_user AND t.WindowTag = p_window
                          AND t.RNMoein = c.RNMoein
                          AND (p_contractors OR (coalesce(t.RNObject, 0) = o.UnitCode
                                                 AND coalesce(t.RNProduct, 0) = o.PostCode)));
    DELETE FROM dbo.Tbl_Cos_EstimateSalaryOrganization o
     WHERE o.Company = p_company AND o.RNPeriod = p_period AND o.RNStation = p_station AND o.Actual = p_actual
       AND o.Contractors = p_contractors AND NOT (o.Id = ANY (v_kept));
    RETURN v_count;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_SaveEstimateSalaryCosts(integer, integer, integer, integer, integer, boolean, boolean,
                                                             bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_SaveEstimateSalaryCosts IS
    'Saves the salary costs of the user''s working lines for a station, period and mode. Called by TForm_Cos_EstimatCosSalary.';
