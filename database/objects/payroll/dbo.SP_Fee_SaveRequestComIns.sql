-- Saves a person's complementary-insurance enrolment with its whole premium schedule, or nothing: a new one
-- (p_new; number p_request, or the person's largest + 1 when null) under right 686, a change under 687.
-- p_data: CodeComIns, StartDate, EndDate, EmployeePrice, MasterPrice; p_schedule the months [{Year, Month,
-- EmployeePrice, MasterPrice, Status}], status 0 or 2. The server holds: an active kind, solar dates with
-- the end after the start, no second enrolment of the kind from the same start, whole-rial shares one row
-- a month that add up to each side's amount, and the months the work record took (status 1), which stay
-- as stored whatever the caller sent (a schedule that hides them keeps them); once there is one the kind
-- and the dates stay. Returns the enrolment's number.
-- A change carries p_version, the version of the enrolment ('fee.premium', its schedule included) its window
-- read; one changed since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Fee_SaveRequestComIns(integer, varchar, integer, boolean, jsonb, jsonb);
CREATE OR REPLACE FUNCTION dbo.SP_Fee_SaveRequestComIns(p_company integer, p_person varchar, p_request integer,
                                                       p_new boolean, p_data jsonb, p_schedule jsonb,
                                                        p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_old Tbl_Fee_RequestComIns%ROWTYPE;
    v_new Tbl_Fee_RequestComIns%ROWTYPE;
    v_taken boolean;
    v_sums record;
BEGIN
    v_taken := dbo.Fun_Fee_OpenRequest(false, p_company, p_person, p_request, p_new);
    IF NOT p_new THEN
        PERFORM Main.SP_CheckRecordVersion('fee.premium', p_company, ARRAY[p_person::text, p_request::text], p_version);
    END IF;
    SELECT * INTO v_old FROM Tbl_Fee_RequestComIns
     WHERE NOT p_new AND Company = p_company AND PersonelCode = p_person AND RequestNO = p_request;
    BEGIN
        v_new.Company := p_company;
        v_new.PersonelCode := p_person;
        v_new.CodeComIns := (p_data ->> 'CodeComIns')::integer;
        v_new.StartDate := btrim(coalesce(p_data ->> 'StartDate', ''));
        v_new.EndDate := btrim(coalesce(p_data ->> 'EndDate', ''));
        v_new.EmployeePrice := coalesce(nullif(btrim(p_data ->> 'EmployeePrice'), '')::numeric, 0);
        v_new.MasterPrice := coalesce(nullif(btrim(p_data ->> 'MasterPrice'), '')::numeric, 0);
    EXCEPTION WHEN data_exception THEN
        RAISE EXCEPTION 'مقادیر درخواست بیمه تکمیلی نامعتبر می باشد .' USING ERRCODE = 'invalid_parameter_value';
    END;
    IF v_new.CodeComIns IS NULL THEN
        RAISE EXCEPTION 'نوع بیمه تکمیلی را وارد کنید .' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Fee_DefineComIns WHERE Company = p_company AND CodeComIns = v_new.CodeComIns
                      AND (ON_OFF = 1 OR CodeComIns = v_old.CodeComIns)) THEN
        RAISE EXCEPTION 'عنوان بیمه تکمیلی نامعتبر می باشد .' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT dbo.Fun_Main_ValidSolarDate(v_new.StartDate) THEN
        RAISE EXCEPTION 'تاریخ شروع نامعتبر می باشد .' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Fee_RequestComIns WHERE Company = p_company AND PersonelCode = p_person
                  AND CodeComIns = v_new.CodeComIns AND StartDate = v_new.StartDate
                  AND (p_new OR RequestNO <> p_request)) THEN
        RAISE EXCEPTION 'تاریخ شروع تکراری می باشد !' USING ERRCODE = 'unique_violation';
    END IF;
    IF NOT dbo.Fun_Main_ValidSolarDate(v_new.EndDate) THEN
        RAISE EXCEPTION 'تاریخ پایان نامعتبر می باشد .' USING ERRCODE = 'check_violation';
    END IF;
    IF v_new.EndDate <= v_new.StartDate THEN
        RAISE EXCEPTION 'تاریخ پایان نمی تواند قبل از تاریخ شروع باشد .' USING ERRCODE = 'check_violation';
    END IF;
    IF v_new.EmployeePrice < 0 OR v_new.MasterPrice < 0 OR v_new.EmployeePrice <> trunc(v_new.EmployeePrice)
       OR v_new.MasterPrice <> trunc(v_new.MasterPrice) THEN
        RAISE EXCEPTION 'مبلغ بیمه تکمیلی نامعتبر می باشد .' USING ERRCODE = 'check_violation';
    END IF;
    IF v_taken AND (v_new.CodeComIns, v_new.StartDate, v_new.EndDate)
                   IS DISTINCT FROM (v_old.CodeComIns, v_old.StartDate, v_old.EndDate) THEN
        RAISE EXCEPTION 'اقساط بیمه تکمیلی انتخابی پرداخت شده است.' USING ERRCODE = 'check_violation';
    END IF;

    SELECT * INTO v_sums FROM dbo.SP_Fee_ReadRequestSchedule(false, p_company, p_person, p_request, p_new, p_schedule);
    IF v_sums.Amount <> v_new.EmployeePrice OR v_sums.Second <> v_new.MasterPrice OR v_sums.Months = 0 THEN
        RAISE EXCEPTION 'جمع مبلغ با مبلغ کل مغایرت دارد.' USING ERRCODE = 'check_violation';
    END IF;

    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_requestcomins', true);
    IF p_new THEN
        v_new.RequestNO := dbo.Fun_Fee_NewRequestNumber(false, p_company, p_person, p_request);
        INSERT INTO Tbl_Fee_RequestComIns SELECT v_new.*;
    ELSE
        v_new.RequestNO := p_request;
        UPDATE Tbl_Fee_RequestComIns r
           SET CodeComIns = v_new.CodeComIns, StartDate = v_new.StartDate, EndDate = v_new.EndDate,
               EmployeePrice = v_new.EmployeePrice, MasterPrice = v_new.MasterPrice
         WHERE r.Company = p_company AND r.PersonelCode = p_person AND r.RequestNO = p_request;
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_requestcomins', false);
    PERFORM dbo.SP_Fee_WriteRequestSchedule(false, p_company, p_person, v_new.RequestNO, p_new);
    RETURN v_new.RequestNO;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_SaveRequestComIns(integer, varchar, integer, boolean, jsonb, jsonb, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_SaveRequestComIns(integer, varchar, integer, boolean, jsonb, jsonb, bigint)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_SaveRequestComIns IS
    'Saves an insurance enrolment with its whole premium schedule. Called by the enrolment window and dbo.SP_Fee_ImportRequestComIns.';
