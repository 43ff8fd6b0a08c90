-- Deletes a record of a user-defined personnel form as a whole (right 695). A record in use stays
-- (dbo.Fun_Fee_FormRecordUse: another record chose it, or the person's decrees stand on it). On the
-- insurance form only the person's latest period may go, and not while a payslip, a decree (executed from
-- its start on) or a month's work record of the person falls inside it; the period goes with the record
-- and the person's work dates fall back to the period before. The later records' running scores are
-- counted again.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_DeleteFormRecord(p_company integer, p_form integer, p_person varchar,
                                                       p_recgroup integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_person varchar := nullif(btrim(p_person), '');
    v_period Tbl_Fee_EffectiveDate;
    v_latest integer;
    v_use text;
    v_base text;
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 695);
    PERFORM dbo.SP_Fee_LockFormRecord(p_company, p_form, v_person, p_recgroup);
    v_use := dbo.Fun_Fee_FormRecordUse(p_company, p_form, v_person, p_recgroup);
    IF v_use IS NOT NULL THEN
        RAISE EXCEPTION '%', v_use USING ERRCODE = 'restrict_violation';
    END IF;
    IF v_person IS NOT NULL THEN
        SELECT * INTO v_period FROM Tbl_Fee_EffectiveDate
         WHERE Company = p_company AND PersonelCode = v_person AND RecGroup = p_recgroup;
        IF FOUND THEN
            PERFORM 1 FROM Tbl_Fee_DefinePersonel WHERE Company = p_company AND PersonelCode = v_person FOR UPDATE;
            SELECT max(CodeOrder) INTO v_latest FROM Tbl_Fee_EffectiveDate
             WHERE Company = p_company AND PersonelCode = v_person;
            IF EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee
                        WHERE Company = p_company AND PersonelCode = v_person AND PayDate >= v_period.SDate
                          AND (v_period.EDate = '    /  /  ' OR PayDate <= v_period.EDate)) THEN
                RAISE EXCEPTION 'در فیش حقوقی استفاده شده است و نمی توان پاک نمود' USING ERRCODE = 'restrict_violation';
            END IF;
            IF dbo.Fun_Fee_PeriodHasFiat(p_company, v_person, v_period.SDate) THEN
                RAISE EXCEPTION 'در اطلاعات حکم استفاده شده است و نمی توان پاک نمود' USING ERRCODE = 'restrict_violation';
            END IF;
            -- A month's work record inside the period (to its end, or on while it runs).
            IF EXISTS (SELECT 1 FROM Tbl_Fee_MonthInfo
                        WHERE Company = p_company AND PersonelCode = v_person
                          AND to_char(Year, 'FM0000') || '/' || to_char(Month, 'FM00') >= left(v_period.SDate, 7)
                          AND (v_period.EDate = '    /  /  '
                               OR to_char(Year, 'FM0000') || '/' || to_char(Month, 'FM00') <= left(v_period.EDate, 7))) THEN
                RAISE EXCEPTION 'در کارکرد ماهانه استفاده شده است و نمی توان پاک نمود' USING ERRCODE = 'restrict_violation';
            END IF;
            IF v_period.CodeOrder <> v_latest THEN
                RAISE EXCEPTION 'اطلاعات می بایست از آخر حذف شوند' USING ERRCODE = 'restrict_violation';
            END IF;
            DELETE FROM Tbl_Fee_EffectiveDate
             WHERE Company = p_company AND PersonelCode = v_person AND CodeOrder = v_period.CodeOrder;
        END IF;
    END IF;
    SELECT btrim(o.Data) INTO v_base FROM Main.Tbl_FormsObjectData o
      JOIN Main.Tbl_SystemManager s ON s.Company = o.Company AND s.FeeBaseDate = o.RefBehoof
     WHERE o.Company = p_company AND o.RecGroup = p_recgroup;
    PERFORM Main.SP_SwitchRule('TableRights.main.tbl_formsobjectdata', true);
    DELETE FROM Main.Tbl_FormsObjectData WHERE Company = p_company AND RefForm = p_form AND RecGroup = p_recgroup;
    PERFORM Main.SP_SwitchRule('TableRights.main.tbl_formsobjectdata', false);
    IF v_period.CodeOrder IS NOT NULL THEN
        PERFORM dbo.SP_Fee_SetWorkDates(p_company, v_person);
    END IF;
    -- The later records' running scores no longer count this one.
    PERFORM dbo.SP_Fee_RecountFormAggregates(p_company, p_form, v_person, v_base);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_DeleteFormRecord(integer, integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_DeleteFormRecord(integer, integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_DeleteFormRecord IS
    'Deletes a record of a user-defined personnel form with its work period. Called by the personnel forms frame.';
