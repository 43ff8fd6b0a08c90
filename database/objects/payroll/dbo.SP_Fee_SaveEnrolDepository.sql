-- Saves a membership of a savings fund with its opening row (month 0: the opening balance and count), or
-- nothing: a new one (p_recno null) of fund p_fund under right 749, a change under 750. p_data:
-- PersonelCode, AmountEmployee, AmountMaster, AmountStart, CountStart, StartYear, StartMonth (1-12),
-- Defray. The start must lie after the member's latest payslip; once a month has been used (a money row of
-- a month) only the settlement changes. Settling sets the end month: the later of the start and the latest
-- payslip; clearing it opens the membership again. A change carries p_version, the version of the
-- membership ('fee.fundmember', its money rows included) its window read; one changed since is refused
-- (SQLSTATE TV001). Returns the membership's number.
DROP FUNCTION IF EXISTS dbo.SP_Fee_SaveEnrolDepository(integer, integer, integer, jsonb);
CREATE OR REPLACE FUNCTION dbo.SP_Fee_SaveEnrolDepository(p_company integer, p_recno integer, p_fund integer,
                                                         p_data jsonb, p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_old Tbl_Fee_EnrolDepository%ROWTYPE;
    v_new Tbl_Fee_EnrolDepository%ROWTYPE;
    v_used boolean := false;
    v_last integer;
    v_end integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, CASE WHEN p_recno IS NULL THEN 749 ELSE 750 END);
    BEGIN
        v_new.PersonelCode := btrim(coalesce(p_data ->> 'PersonelCode', ''));
        v_new.AmountEmployee := coalesce(nullif(btrim(p_data ->> 'AmountEmployee'), '')::numeric, 0);
        v_new.AmountMaster := coalesce(nullif(btrim(p_data ->> 'AmountMaster'), '')::numeric, 0);
        v_new.AmountStart := coalesce(nullif(btrim(p_data ->> 'AmountStart'), '')::numeric, 0);
        v_new.CountStart := coalesce(nullif(btrim(p_data ->> 'CountStart'), '')::integer, 0);
        v_new.StartYear := (p_data ->> 'StartYear')::integer;
        v_new.StartMonth := (p_data ->> 'StartMonth')::integer;
        v_new.Defray := coalesce((p_data ->> 'Defray')::integer, 0);
    EXCEPTION WHEN data_exception THEN
        RAISE EXCEPTION 'مقادیر عضویت نامعتبر می باشد .' USING ERRCODE = 'invalid_parameter_value';
    END;
    IF p_recno IS NOT NULL THEN
        SELECT * INTO v_old FROM Tbl_Fee_EnrolDepository WHERE Company = p_company AND RecNo = p_recno;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'عضویت انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
        END IF;
        PERFORM dbo.Fun_Fee_LockPersonel(p_company, v_old.PersonelCode);
        SELECT * INTO v_old FROM Tbl_Fee_EnrolDepository WHERE Company = p_company AND RecNo = p_recno FOR UPDATE;
        PERFORM Main.SP_CheckRecordVersion('fee.fundmember', p_company, ARRAY[p_recno::text], p_version);
        v_used := EXISTS (SELECT 1 FROM Tbl_Fee_PaymentDepository WHERE Company = p_company AND RefEnrol = p_recno
                             AND Month > 0 AND IsPrice = 1);
        p_fund := v_old.RefDepository;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Fee_DefineDepository WHERE Company = p_company AND RecNo = p_fund) THEN
        RAISE EXCEPTION 'صندوق مورد نظر را مشخص کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_used THEN
        -- A used membership keeps its data; only the settlement follows the caller.
        v_new.PersonelCode := v_old.PersonelCode;
        IF (v_new.AmountEmployee, v_new.AmountMaster, v_new.AmountStart, v_new.CountStart, v_new.StartYear,
            v_new.StartMonth) IS DISTINCT FROM (v_old.AmountEmployee, v_old.AmountMaster, v_old.AmountStart,
                                                v_old.CountStart, v_old.StartYear, v_old.StartMonth) THEN
            RAISE EXCEPTION 'از پس انداز انتخابی استفاده شده است.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF v_new.PersonelCode = '' OR NOT EXISTS (SELECT 1 FROM Tbl_Fee_DefinePersonel WHERE Company = p_company
                                                  AND PersonelCode = v_new.PersonelCode) THEN
        RAISE EXCEPTION 'نام پرسنل را وارد کنید .' USING ERRCODE = 'check_violation';
    END IF;
    IF p_recno IS NULL OR v_new.PersonelCode <> v_old.PersonelCode THEN
        PERFORM dbo.Fun_Fee_LockPersonel(p_company, v_new.PersonelCode);
    END IF;
    IF v_new.StartYear IS NULL OR v_new.StartYear NOT BETWEEN 1300 AND 1600 OR v_new.StartMonth NOT BETWEEN 1 AND 12
       OR v_new.AmountEmployee < 0 OR v_new.AmountMaster < 0 OR v_new.AmountStart < 0 OR v_new.CountStart < 0
       OR v_new.Defray NOT IN (0, 1) THEN
        RAISE EXCEPTION 'مقادیر عضویت نامعتبر می باشد .' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    v_last := dbo.Fun_Fee_LastPayslipMonth(p_company, v_new.PersonelCode);
    IF NOT v_used AND v_new.StartYear * 12 + v_new.StartMonth <= v_last THEN
        RAISE EXCEPTION '%', 'آخرین حقوق پرداخت شده "' || dbo.Fun_Fee_MonthName((v_last - 1) % 12 + 1) || ' '
                             || (v_last - 1) / 12 || '" می باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_new.Defray = 1 THEN
        IF v_old.Defray = 1 THEN
            v_new.EndYear := v_old.EndYear;
            v_new.EndMonth := v_old.EndMonth;
        ELSE
            v_end := greatest(v_new.StartYear * 12 + v_new.StartMonth, v_last);
            v_new.EndYear := (v_end - 1) / 12;
            v_new.EndMonth := (v_end - 1) % 12 + 1;
        END IF;
    END IF;

    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_enroldepository', true);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_paymentdepository', true);
    IF p_recno IS NULL THEN
        v_new.RecNo := Main.SP_GeneratePK(p_company, 'dbo', 'Tbl_Fee_EnrolDepository');
        INSERT INTO Tbl_Fee_EnrolDepository (Company, RecNo, RefDepository, PersonelCode, StartYear, StartMonth,
                                             EndYear, EndMonth, AmountEmployee, AmountMaster, AmountStart,
                                             CountStart, Defray)
        VALUES (p_company, v_new.RecNo, p_fund, v_new.PersonelCode, v_new.StartYear, v_new.StartMonth,
                v_new.EndYear, v_new.EndMonth, v_new.AmountEmployee, v_new.AmountMaster, v_new.AmountStart,
                v_new.CountStart, v_new.Defray);
    ELSE
        v_new.RecNo := p_recno;
        UPDATE Tbl_Fee_EnrolDepository
           SET PersonelCode = v_new.PersonelCode, StartYear = v_new.StartYear, StartMonth = v_new.StartMonth,
               EndYear = v_new.EndYear, EndMonth = v_new.EndMonth, AmountEmployee = v_new.AmountEmployee,
               AmountMaster = v_new.AmountMaster, AmountStart = v_new.AmountStart, CountStart = v_new.CountStart,
               Defray = v_new.Defray
         WHERE Company = p_company AND RecNo = p_recno;
    END IF;
    UPDATE Tbl_Fee_PaymentDepository SET AmountEmployee = v_new.AmountStart, AmountMaster = 0,
                                         Count = v_new.CountStart, System = 1, IsPrice = 1
     WHERE Company = p_company AND RefEnrol = v_new.RecNo AND Year = 0 AND Month = 0;
    IF NOT FOUND THEN
        INSERT INTO Tbl_Fee_PaymentDepository (Company, RecNo, RefEnrol, Year, Month, AmountEmployee, AmountMaster,
                                               Count, System, IsPrice)
        VALUES (p_company, Main.SP_GeneratePK(p_company, 'dbo', 'Tbl_Fee_PaymentDepository'), v_new.RecNo, 0, 0,
                v_new.AmountStart, 0, v_new.CountStart, 1, 1);
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_paymentdepository', false);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_enroldepository', false);
    RETURN v_new.RecNo;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_SaveEnrolDepository(integer, integer, integer, jsonb, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_SaveEnrolDepository(integer, integer, integer, jsonb, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_SaveEnrolDepository IS 'Saves a fund membership with its opening row. Called by the membership window.';
