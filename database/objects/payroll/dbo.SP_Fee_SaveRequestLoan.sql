-- Saves a person's loan request with its whole schedule, or nothing: a new one (p_new; number p_request,
-- or the person's largest + 1 when null) under right 677, a change under 678. p_data carries the request's
-- columns by name (the rate as text: "4.5" is four and a half percent, anything else not a number is
-- refused); p_schedule the instalments [{DebitYear, DebitMonth, DebitPrice, Status}], status 0 or 2.
-- The server works out the repayment amount and holds: the kind active and its ceilings (a used-up credit
-- ceiling takes no more), the fund's balance, a working borrower and guarantor, whole-rial instalments
-- one a month that add up to the repayment amount, and the instalments the work record took (status 1),
-- which stay as they are whatever the caller sent; once there is one, only the cheque's bank and branch,
-- the serial and the outstanding instalments may change. Returns the request number.
-- A change carries p_version, the version of the loan request ('fee.loanrequest', its schedule included) its window
-- read; one changed since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Fee_SaveRequestLoan(integer, varchar, integer, boolean, jsonb, jsonb);
CREATE OR REPLACE FUNCTION dbo.SP_Fee_SaveRequestLoan(p_company integer, p_person varchar, p_request integer,
                                                     p_new boolean, p_data jsonb, p_schedule jsonb,
                                                      p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_old Tbl_Fee_RequestLoan%ROWTYPE;
    v_new Tbl_Fee_RequestLoan%ROWTYPE;
    v_kind Tbl_Fee_DefineLoan%ROWTYPE;
    v_rate text := btrim(coalesce(p_data ->> 'LotRate', ''));
    v_taken boolean;
    v_sum numeric;
BEGIN
    v_taken := dbo.Fun_Fee_OpenRequest(true, p_company, p_person, p_request, p_new);
    IF NOT p_new THEN
        PERFORM Main.SP_CheckRecordVersion('fee.loanrequest', p_company, ARRAY[p_person::text, p_request::text], p_version);
    END IF;
    SELECT * INTO v_old FROM Tbl_Fee_RequestLoan
     WHERE NOT p_new AND Company = p_company AND PersonelCode = p_person AND RequestNO = p_request;

    BEGIN
        v_new.Company := p_company;
        v_new.PersonelCode := p_person;
        v_new.CodeLoan := (p_data ->> 'CodeLoan')::integer;
        v_new.RequestDate := btrim(coalesce(p_data ->> 'RequestDate', ''));
        v_new.RequestPrice := coalesce(nullif(btrim(p_data ->> 'RequestPrice'), '')::numeric, 0);
        v_new.ISLot := coalesce((p_data ->> 'ISLot')::integer, 0);
        v_new.MonthNumber := coalesce(nullif(btrim(p_data ->> 'MonthNumber'), '')::integer, 0);
        v_new.FirstMonth := coalesce((p_data ->> 'FirstMonth')::integer, 0);
        v_new.FirstYear := coalesce(nullif(btrim(p_data ->> 'FirstYear'), '')::integer, 0);
        v_new.GuarantyIndex := coalesce((p_data ->> 'GuarantyIndex')::integer, 0);
        v_new.RefDepository := coalesce((p_data ->> 'RefDepository')::integer, 0);
    EXCEPTION WHEN data_exception THEN
        RAISE EXCEPTION 'مقادیر درخواست وام نامعتبر می باشد .' USING ERRCODE = 'invalid_parameter_value';
    END;
    v_new.CodeSponsor := nullif(btrim(coalesce(p_data ->> 'CodeSponsor', '')), '');
    v_new.NameBank := nullif(btrim(coalesce(p_data ->> 'NameBank', '')), '');
    v_new.NameArm := nullif(btrim(coalesce(p_data ->> 'NameArm', '')), '');
    v_new.Serial := nullif(btrim(coalesce(p_data ->> 'Serial', '')), '');
    v_new.Des := nullif(coalesce(p_data ->> 'Des', ''), '');
    -- What the guarantee kind does not use is not kept.
    IF v_new.GuarantyIndex <> 1 THEN
        v_new.NameBank := NULL;
        v_new.NameArm := NULL;
    END IF;
    IF v_new.GuarantyIndex = 2 THEN
        v_new.Serial := NULL;
    END IF;

    IF v_new.CodeLoan IS NULL THEN
        RAISE EXCEPTION 'نوع وام را وارد کنید .' USING ERRCODE = 'check_violation';
    END IF;
    SELECT * INTO v_kind FROM Tbl_Fee_DefineLoan WHERE Company = p_company AND CodeLoan = v_new.CodeLoan;
    IF NOT FOUND OR (v_kind.ON_OFF = 0 AND v_new.CodeLoan IS DISTINCT FROM v_old.CodeLoan) THEN
        RAISE EXCEPTION 'نوع وام انتخابی نامعتبر می باشد .' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT dbo.Fun_Main_ValidSolarDate(v_new.RequestDate) THEN
        RAISE EXCEPTION 'تاریخ درخواست وام را وارد کنید .' USING ERRCODE = 'check_violation';
    END IF;
    IF v_new.RequestPrice <= 0 OR v_new.RequestPrice <> trunc(v_new.RequestPrice) THEN
        RAISE EXCEPTION 'مبلغ مورد درخواست را وارد کنید .' USING ERRCODE = 'check_violation';
    END IF;
    IF v_kind.CeilPersonel <> 0 AND v_new.RequestPrice > v_kind.CeilPersonel THEN
        RAISE EXCEPTION 'مبلغ درخواستی نمیتواند بیشتر از مبلغ سقف وام باشد .' USING ERRCODE = 'check_violation';
    END IF;
    IF v_kind.CeilCredit <> 0 AND v_new.RequestPrice
         > v_kind.CeilCredit - dbo.Fun_Fee_SumRequestPrice(v_new.CodeLoan, p_company, p_person,
                                                           CASE WHEN p_new THEN NULL ELSE p_request END) THEN
        RAISE EXCEPTION 'مبلغ درخواستی نمیتواند بیشتر از مبلغ مانده اعتبار باشد .' USING ERRCODE = 'check_violation';
    END IF;
    IF v_new.MonthNumber NOT BETWEEN 1 AND 255 THEN
        RAISE EXCEPTION 'تعداد ماههای بازپرداخت مبلغ وام را وارد کنید .' USING ERRCODE = 'check_violation';
    END IF;
    IF v_new.FirstYear NOT BETWEEN 1300 AND 1600 OR v_new.FirstMonth NOT BETWEEN 0 AND 11 THEN
        RAISE EXCEPTION 'سال اولین قسط را وارد کنید .' USING ERRCODE = 'check_violation';
    END IF;
    IF v_new.ISLot = 1 THEN
        IF v_rate = '' THEN
            RAISE EXCEPTION 'نرخ بهره مبلغ بازپرداخت را وارد کنید .' USING ERRCODE = 'check_violation';
        END IF;
        IF v_rate !~ '^[0-9]{1,3}(\.[0-9]{1,4})?$' OR v_rate::numeric > 100 THEN
            RAISE EXCEPTION 'نرخ بهره نامعتبر می باشد .' USING ERRCODE = 'check_violation';
        END IF;
        v_new.LotRate := v_rate::numeric;
    ELSIF v_new.ISLot = 0 THEN
        v_new.LotRate := NULL;
    END IF;
    IF v_new.GuarantyIndex = 2 AND v_new.CodeSponsor IS NULL THEN
        RAISE EXCEPTION 'شخص ضامن را وارد کنید .' USING ERRCODE = 'check_violation';
    END IF;
    IF v_new.CodeSponsor IS NOT NULL AND v_new.CodeSponsor IS DISTINCT FROM v_old.CodeSponsor
       AND NOT EXISTS (SELECT 1 FROM Tbl_Fee_DefinePersonel WHERE Company = p_company
                          AND PersonelCode = v_new.CodeSponsor AND coalesce(ActivePersonel, 0) = 0) THEN
        RAISE EXCEPTION 'شخص ضامن نامعتبر می باشد .' USING ERRCODE = 'check_violation';
    END IF;
    IF v_new.RefDepository <> 0 THEN
        IF NOT EXISTS (SELECT 1 FROM Tbl_Fee_DefineDepository WHERE Company = p_company AND RecNo = v_new.RefDepository
                          AND (Active = 1 OR RecNo = v_old.RefDepository)) THEN
            RAISE EXCEPTION 'صندوق انتخابی نامعتبر می باشد .' USING ERRCODE = 'check_violation';
        END IF;
        IF v_new.RequestPrice > dbo.Fun_Fee_DepositoryBalance(p_company, v_new.RefDepository, p_person,
                                                              CASE WHEN p_new THEN NULL ELSE p_request END) THEN
            RAISE EXCEPTION 'مبلغ وام از موجودی صندوق بیشتر می باشد.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    v_new.PayPrice := dbo.Fun_Fee_LoanPayPrice(v_new.RequestPrice, v_new.ISLot, v_new.LotRate, v_new.MonthNumber);

    IF v_taken AND (v_new.CodeLoan, v_new.RequestDate, v_new.RequestPrice, v_new.ISLot, v_new.LotRate,
                    v_new.MonthNumber, v_new.FirstMonth, v_new.FirstYear, v_new.GuarantyIndex, v_new.CodeSponsor,
                    v_new.RefDepository, v_new.Des)
           IS DISTINCT FROM (v_old.CodeLoan, v_old.RequestDate, v_old.RequestPrice, v_old.ISLot, v_old.LotRate,
                             v_old.MonthNumber, v_old.FirstMonth, v_old.FirstYear, v_old.GuarantyIndex,
                             v_old.CodeSponsor, v_old.RefDepository, v_old.Des) THEN
        RAISE EXCEPTION 'اقساط وام انتخابی پرداخت شده است.' USING ERRCODE = 'check_violation';
    END IF;

    -- The schedule: the caller's rows but the months the work record took, which stay as stored.
    SELECT s.Amount INTO v_sum FROM dbo.SP_Fee_ReadRequestSchedule(true, p_company, p_person, p_request, p_new,
                                                                   p_schedule) s;
    IF v_sum <> v_new.PayPrice THEN
        RAISE EXCEPTION '%', 'جمع ستون اقساط ' || to_char(abs(v_sum - v_new.PayPrice), 'FM999G999G999G999G999')
                             || CASE WHEN v_sum > v_new.PayPrice THEN ' ریال بیشتر از مبلغ بازپرداخت می باشد .'
                                     ELSE ' ریال کمتر از مبلغ بازپرداخت می باشد .' END
            USING ERRCODE = 'check_violation';
    END IF;

    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_requestloan', true);
    IF p_new THEN
        v_new.RequestNO := dbo.Fun_Fee_NewRequestNumber(true, p_company, p_person, p_request);
        INSERT INTO Tbl_Fee_RequestLoan SELECT v_new.*;
    ELSE
        v_new.RequestNO := p_request;
        UPDATE Tbl_Fee_RequestLoan r
           SET CodeLoan = v_new.CodeLoan, RequestDate = v_new.RequestDate, RequestPrice = v_new.RequestPrice,
               ISLot = v_new.ISLot, LotRate = v_new.LotRate, PayPrice = v_new.PayPrice,
               MonthNumber = v_new.MonthNumber, FirstMonth = v_new.FirstMonth, FirstYear = v_new.FirstYear,
               GuarantyIndex = v_new.GuarantyIndex, CodeSponsor = v_new.CodeSponsor, NameBank = v_new.NameBank,
               NameArm = v_new.NameArm, Serial = v_new.Serial, Des = v_new.Des, RefDepository = v_new.RefDepository
         WHERE r.Company = p_company AND r.PersonelCode = p_person AND r.RequestNO = p_request;
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_requestloan', false);
    PERFORM dbo.SP_Fee_WriteRequestSchedule(true, p_company, p_person, v_new.RequestNO, p_new);
    RETURN v_new.RequestNO;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_SaveRequestLoan(integer, varchar, integer, boolean, jsonb, jsonb, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_SaveRequestLoan(integer, varchar, integer, boolean, jsonb, jsonb, bigint)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_SaveRequestLoan IS
    'Saves a loan request with its whole schedule. Called by the loan request window and dbo.SP_Fee_ImportRequestLoans.';
