-- Ends (p_start false) or starts (true) one person's employment for the group run, in the caller's one
-- transaction, so each person of a run is kept or refused alone. Right 11040. p_values for a start:
-- execdate, startdate, service (coding id), insurance, arm, promise; for an end: enddate. The checks use the
-- person's latest start and end, not the earliest: an end must come after the latest start, a start not
-- before the latest end. An end writes the end into the person's open record of form 100038, the person and
-- the latest decree's EXPDate; a start adds a record of that form (its number from the key counter) with the
-- earlier values of items 173 and 69. On the insurance form the work period follows as in the form's save.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_GroupActivity(p_company integer, p_person varchar, p_start boolean,
                                                    p_values jsonb)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    c_form constant integer := 100038;
    c_empty_date constant text := '    /  /  ';
    v_active smallint;
    v_name text;
    v_date text := btrim(coalesce(p_values ->> CASE WHEN p_start THEN 'startdate' ELSE 'enddate' END, ''));
    v_exec text := btrim(coalesce(p_values ->> 'execdate', ''));
    v_latest_start text;
    v_latest_end text;
    v_open integer;
    v_group integer;
    v_insurance_form integer;
    v_insurance integer;
    v_arm integer;
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 11040);
    SELECT ActivePersonel, btrim(coalesce(a.NamePersona, '') || ' ' || coalesce(a.FamilyPersona, ''))
      INTO v_active, v_name
      FROM Tbl_Fee_DefinePersonel p
      LEFT JOIN Tbl_Acc_DefinePersona a ON a.Company = p.Company AND a.RecNo = p.RNFormal
     WHERE p.Company = p_company AND p.PersonelCode = p_person
       FOR UPDATE OF p;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'پرسنل مورد نظر وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(v_date), false)
       OR (p_start AND NOT coalesce(dbo.Fun_Main_ValidSolarDate(v_exec), false)) THEN
        RAISE EXCEPTION 'تاریخ وارد نشده است' USING ERRCODE = 'check_violation';
    END IF;
    SELECT max(btrim(Data)) FILTER (WHERE RefBehoof = 224), max(btrim(Data)) FILTER (WHERE RefBehoof = 80)
      INTO v_latest_start, v_latest_end
      FROM Main.Tbl_FormsObjectData
     WHERE Company = p_company AND RefForm = c_form AND RefRecNo = p_person AND RefBehoof IN (80, 224)
       AND btrim(Data) ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$';
    SELECT FeeInsuranceForm INTO v_insurance_form FROM Main.Tbl_SystemManager WHERE Company = p_company;

    PERFORM Main.SP_SwitchRule('TableRights.main.tbl_formsobjectdata', true);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_definepersonel', true);
    IF NOT p_start THEN
        IF v_active IS DISTINCT FROM 0 THEN
            RAISE EXCEPTION 'فعالیت "%" پیش از این خاتمه یافته است', v_name USING ERRCODE = 'check_violation';
        END IF;
        IF v_latest_start IS NOT NULL AND v_latest_start >= v_date THEN
            RAISE EXCEPTION 'ترک کار برای "%" صادر نشد زیرا تاریخ ترک کار از تاریخ شروع کار بزرگتر نیست!', v_name
                USING ERRCODE = 'check_violation';
        END IF;
        -- The open record: the person's latest with an end-of-work item.
        SELECT RecGroup INTO v_open FROM Main.Tbl_FormsObjectData
         WHERE Company = p_company AND RefForm = c_form AND RefRecNo = p_person AND RefBehoof = 80
         ORDER BY RecGroup DESC LIMIT 1;
        IF v_open IS NOT NULL THEN
            UPDATE Main.Tbl_FormsObjectData SET Data = v_date
             WHERE Company = p_company AND RecGroup = v_open AND RefBehoof = 80;
            IF v_insurance_form = c_form THEN
                PERFORM dbo.SP_Fee_KeepWorkPeriod(p_company, c_form, p_person, v_open, false);
            END IF;
        END IF;
        UPDATE Tbl_Fee_DefinePersonel SET WorkEnd = v_date, ActivePersonel = 1
         WHERE Company = p_company AND PersonelCode = p_person;
        UPDATE Tbl_Fee_FiatMaster f SET EXPDate = v_date
         WHERE (f.Company, f.PersonelCode, f.FiatCode) = (
               SELECT l.Company, l.PersonelCode, l.FiatCode FROM Tbl_Fee_FiatMaster l
                WHERE l.Company = p_company AND l.PersonelCode = p_person
                ORDER BY l.ExecuteDate DESC, l.FiatCode DESC LIMIT 1);
    ELSE
        IF v_active IS NOT DISTINCT FROM 0 THEN
            RAISE EXCEPTION 'شروع فعالیت برای "%" صادر نشد زیرا پرسنل فعال است!', v_name
                USING ERRCODE = 'check_violation';
        END IF;
        IF v_latest_end IS NOT NULL AND v_latest_end > v_date THEN
            RAISE EXCEPTION 'شروع فعالیت برای "%" صادر نشد زیرا تاریخ شروع از تاریخ خاتمه فعالیت کوچکتر است!',
                v_name USING ERRCODE = 'check_violation';
        END IF;
        IF coalesce(p_values ->> 'insurance', '') ~ '^[0-9]{1,9}$' AND coalesce(p_values ->> 'arm', '') ~ '^[0-9]{1,9}$' THEN
            v_insurance := (p_values ->> 'insurance')::integer;
            v_arm := (p_values ->> 'arm')::integer;
        END IF;
        IF NOT EXISTS (SELECT 1 FROM Tbl_Fee_DefineArmInsurance
                        WHERE Company = p_company AND CodeArm = v_arm AND CodeInsurance = v_insurance) THEN
            RAISE EXCEPTION 'نوع بیمه و شعبه بیمه را انتخاب کنید' USING ERRCODE = 'check_violation';
        END IF;
        IF nullif(btrim(coalesce(p_values ->> 'promise', '')), '') IS NOT NULL AND NOT EXISTS (
               SELECT 1 FROM Tbl_Fee_DefinePromiseNO
                WHERE Company = p_company AND CodeArm = v_arm
                  AND PromiseNO = btrim(p_values ->> 'promise')) THEN
            RAISE EXCEPTION 'ردیف پیمان در این شعبه نیست' USING ERRCODE = 'check_violation';
        END IF;
        IF nullif(btrim(coalesce(p_values ->> 'service', '')), '') IS NOT NULL AND NOT EXISTS (
               SELECT 1 FROM Main.Tbl_Codings
                WHERE Company = p_company AND cType = 100050 AND ID::text = btrim(p_values ->> 'service')) THEN
            RAISE EXCEPTION 'نوع خدمت انتخاب شده وجود ندارد' USING ERRCODE = 'foreign_key_violation';
        END IF;
        -- The run's own right stands for the form's: the key comes from the counter as the form's save takes it.
        v_group := Main.Fun_TakeKeys(p_company, 'Main', 'Tbl_FormsObjectData', 1);
        INSERT INTO Main.Tbl_FormsObjectData (Company, RefForm, RefBehoof, RefRecNo, RecGroup, Data)
        SELECT p_company, c_form, v.item, p_person, v_group, v.data
          FROM (VALUES (1, 173, (SELECT o.Data FROM Main.Tbl_FormsObjectData o
                                  WHERE o.Company = p_company AND o.RefForm = c_form AND o.RefRecNo = p_person
                                    AND o.RefBehoof = 173 ORDER BY o.RecGroup DESC LIMIT 1)),
                       (2, 69, (SELECT o.Data FROM Main.Tbl_FormsObjectData o
                                 WHERE o.Company = p_company AND o.RefForm = c_form AND o.RefRecNo = p_person
                                   AND o.RefBehoof = 69 ORDER BY o.RecGroup DESC LIMIT 1)),
                       (3, 172, v_arm::text), (4, 171, v_insurance::text), (5, 86, v_exec),
                       (6, 224, v_date), (7, 223, nullif(btrim(coalesce(p_values ->> 'service', '')), '')),
                       (8, 271, btrim(coalesce(p_values ->> 'promise', ''))), (9, 80, c_empty_date))
               AS v(n, item, data)
         ORDER BY v.n;
        IF v_insurance_form = c_form THEN
            PERFORM dbo.SP_Fee_KeepWorkPeriod(p_company, c_form, p_person, v_group, true);
        END IF;
        UPDATE Tbl_Fee_DefinePersonel SET WorkEnd = c_empty_date, WorkStart = v_date, ActivePersonel = 0
         WHERE Company = p_company AND PersonelCode = p_person;
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_definepersonel', false);
    PERFORM Main.SP_SwitchRule('TableRights.main.tbl_formsobjectdata', false);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_GroupActivity(integer, varchar, boolean, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_GroupActivity(integer, varchar, boolean, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_GroupActivity IS
    'Ends or starts one person''s employment for the group run, checked against the latest start and end. Called by the group start and end window.';
