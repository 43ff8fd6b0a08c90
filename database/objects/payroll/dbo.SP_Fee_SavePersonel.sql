-- Saves a person with all its sub-records in the caller's one transaction: the personnel row (p_person, an
-- object of its columns; p_old_code empty for a new person), its pictures, its web password's Argon2id hash
-- (null: unchanged, empty: removed; right 689), and its addresses, relatives, work history, education and
-- bank accounts (arrays of objects), each of which replaces all the person's rows of its kind. A change
-- carries in p_person the record version its window read ("recordversion", Main.Fun_RecordVersion of
-- 'fee.personnel') and is refused when the person or any of its sub-records changed since. New needs
-- right 664, edit 665. The personnel code is padded to the company's length, and a new person without one
-- gets the next free code. Returns the code saved.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_SavePersonel(p_company integer, p_old_code varchar, p_person jsonb,
                                                   p_picture bytea, p_sign bytea, p_web_hash text,
                                                   p_addresses jsonb, p_family jsonb, p_history jsonb,
                                                   p_study jsonb, p_accounts jsonb)
RETURNS varchar LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_new constant boolean := coalesce(btrim(p_old_code), '') = '';
    v_len integer;
    v_code varchar := nullif(btrim(p_person ->> 'personelcode'), '');
    v_old Tbl_Fee_DefinePersonel;
    v_use text;
    v_y integer := coalesce((p_person ->> 'yearsy')::integer, 0);
    v_m integer := coalesce((p_person ->> 'yearsm')::integer, 0);
    v_d integer := coalesce((p_person ->> 'yearsd')::integer, 0);
    v_years integer;
    v_dvac integer := (p_person ->> 'dvacation')::integer;
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, CASE WHEN v_new THEN 664 ELSE 665 END);
    IF p_web_hash IS NOT NULL THEN
        PERFORM Main.Fun_RequireRight(p_company, 689);
        IF p_web_hash <> '' AND p_web_hash NOT LIKE '$argon2id$%' THEN
            RAISE EXCEPTION 'the web password is not given as an Argon2id hash';
        END IF;
    END IF;
    SELECT coalesce(nullif(FeeLenPersonel, 0), 6) INTO v_len FROM Main.Tbl_SystemManager WHERE Company = p_company;
    v_len := coalesce(v_len, 6);
    IF v_code IS NOT NULL AND v_code !~ '^[0-9]+$' THEN
        RAISE EXCEPTION 'کد پرسنلی نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    -- The row's insert right is the persons window's; this save asked its own.
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_definepersonel', true);
    -- Codes are issued one saver at a time.
    PERFORM pg_advisory_xact_lock(hashtext('Tbl_Fee_DefinePersonel.PersonelCode'), p_company);
    IF v_code IS NULL THEN
        SELECT lpad((coalesce(max(PersonelCode::numeric), 0) + 1)::text, v_len, '0') INTO v_code
          FROM Tbl_Fee_DefinePersonel WHERE Company = p_company;
    ELSIF length(v_code) < v_len THEN
        v_code := lpad(v_code, v_len, '0');
    END IF;
    IF NOT v_new THEN
        SELECT * INTO v_old FROM Tbl_Fee_DefinePersonel
         WHERE Company = p_company AND PersonelCode = p_old_code FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'پرسنل مورد نظر وجود ندارد.' USING ERRCODE = 'no_data_found';
        END IF;
        -- Every sub-record kind is replaced whole: the person as its window read it, or nothing.
        PERFORM Main.SP_CheckRecordVersion('fee.personnel', p_company, ARRAY[v_old.PersonelCode::text],
                                           (p_person ->> 'recordversion')::bigint);
        IF v_code <> v_old.PersonelCode OR (p_person ->> 'rnformal')::integer IS DISTINCT FROM v_old.RNFormal THEN
            v_use := dbo.Fun_Fee_PersonelUses(p_company, v_old.PersonelCode);
            IF v_use IS NOT NULL THEN
                RAISE EXCEPTION '%', v_use USING ERRCODE = 'restrict_violation';
            END IF;
        END IF;
        -- The stored detail account may have been made inactive since the person was loaded.
        IF EXISTS (SELECT 1 FROM Tbl_Acc_DefinePersona
                    WHERE Company = p_company AND RecNo = v_old.RNFormal AND Active = 0) THEN
            RAISE EXCEPTION 'تفصیلی کارمند مورد نظر غیر فعال است' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF (v_new OR v_code <> p_old_code)
       AND EXISTS (SELECT 1 FROM Tbl_Fee_DefinePersonel WHERE Company = p_company AND PersonelCode = v_code) THEN
        RAISE EXCEPTION 'کد پرسنلی تکراري مي باشد' USING ERRCODE = 'unique_violation';
    END IF;
    IF v_y NOT BETWEEN 0 AND 40 THEN
        RAISE EXCEPTION 'سال سنوات بیشتر از 40 نمی تواند باشد' USING ERRCODE = 'check_violation';
    ELSIF v_m NOT BETWEEN 0 AND 11 THEN
        RAISE EXCEPTION 'ماه سنوات بیشتر از 11 نمی تواند باشد' USING ERRCODE = 'check_violation';
    ELSIF v_d NOT BETWEEN 0 AND 30 THEN
        RAISE EXCEPTION 'روز سنوات بیشتر از 30 نمی تواند باشد' USING ERRCODE = 'check_violation';
    END IF;
    -- A year of 365 days, the first six months of 31 days and the rest of 30.
    v_years := v_y * 365 + least(v_m, 6) * 31 + greatest(v_m - 6, 0) * 30 + v_d;
    IF coalesce((p_person ->> 'indexsex')::integer, 1) = 1 AND coalesce((p_person ->> 'indexdutystate')::integer, -1) < 0 THEN
        RAISE EXCEPTION 'لطفا وضعیت نظام وظیفه  را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;

    IF v_new THEN
        INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal) VALUES (p_company, v_code,
            (p_person ->> 'rnformal')::integer);
    ELSIF v_code <> p_old_code THEN
        UPDATE Tbl_Fee_DefinePersonel SET PersonelCode = v_code WHERE Company = p_company AND PersonelCode = p_old_code;
    END IF;
    -- The running totals move by the change of their opening figures.
    UPDATE Tbl_Fee_DefinePersonel p SET
        RNFormal = (p_person ->> 'rnformal')::integer,
        RNGroupFormal = coalesce(nullif((p_person ->> 'rngroupformal')::integer, 0), p.RNGroupFormal),
        MachineCode = nullif(btrim(p_person ->> 'machinecode'), ''),
        BirthPlaceCode = (p_person ->> 'birthplacecode')::integer,
        EmissionPlaceCode = (p_person ->> 'emissionplacecode')::integer,
        RefCountery = (p_person ->> 'refcountery')::integer,
        NationalCode = p_person ->> 'nationalcode',
        Certificate = nullif(btrim(p_person ->> 'certificate'), ''),
        CertificateSerial = nullif(btrim(p_person ->> 'certificateserial'), ''),
        BirthDate = p_person ->> 'birthdate',
        IndexSex = coalesce((p_person ->> 'indexsex')::smallint, 1),
        IndexSingle = coalesce((p_person ->> 'indexsingle')::smallint, 1),
        Iranian = coalesce((p_person ->> 'iranian')::smallint, 1),
        Picture = p_picture,
        Sign = p_sign,
        IndexDutyState = coalesce((p_person ->> 'indexdutystate')::smallint, -1),
        IndexBloodGroup = (p_person ->> 'indexbloodgroup')::smallint,
        TotDaysCurrentYear = (p_person ->> 'totdayscurrentyear')::integer,
        TotMonthCurrentYear = (p_person ->> 'totmonthcurrentyear')::integer,
        TotSumContainTax = (p_person ->> 'totsumcontaintax')::numeric,
        TotContainTax = (p_person ->> 'totcontaintax')::numeric,
        TotVacation = (p_person ->> 'totvacation')::numeric,
        TotYears = (p_person ->> 'totyears')::numeric,
        YearsY = v_y, YearsM = v_m, YearsD = v_d, Years = v_years,
        Tide = (p_person ->> 'tide')::integer,
        DVacation = v_dvac,
        -- A negative leave balance is negative in its hours and minutes too.
        HVacation = CASE WHEN v_dvac < 0 THEN -abs((p_person ->> 'hvacation')::integer)
                         ELSE (p_person ->> 'hvacation')::integer END,
        MVacation = CASE WHEN v_dvac < 0 THEN -abs((p_person ->> 'mvacation')::integer)
                         ELSE (p_person ->> 'mvacation')::integer END,
        TideTotal = coalesce(p.TideTotal, 0) + coalesce((p_person ->> 'tide')::integer, 0) - coalesce(p.Tide, 0),
        YearsSave = coalesce(p.YearsSave, 0) + v_years - coalesce(p.Years, 0),
        DVacationSave = coalesce(p.DVacationSave, 0) + coalesce(v_dvac, 0) - coalesce(p.DVacation, 0)
     WHERE p.Company = p_company AND p.PersonelCode = v_code;
    UPDATE Tbl_Fee_DefinePersonel p SET
        HVacationSave = coalesce(p.HVacationSave, 0) + coalesce(p.HVacation, 0) - coalesce(v_old.HVacation, 0),
        MVacationSave = coalesce(p.MVacationSave, 0) + coalesce(p.MVacation, 0) - coalesce(v_old.MVacation, 0)
     WHERE p.Company = p_company AND p.PersonelCode = v_code;

    IF p_web_hash = '' THEN
        DELETE FROM Tbl_Fee_PersonelWebPassword WHERE Company = p_company AND PersonelCode = v_code;
    ELSIF p_web_hash IS NOT NULL THEN
        INSERT INTO Tbl_Fee_PersonelWebPassword (Company, PersonelCode, PasswordHash)
        VALUES (p_company, v_code, p_web_hash)
        ON CONFLICT (Company, PersonelCode) DO UPDATE SET PasswordHash = EXCLUDED.PasswordHash;
    END IF;

    DELETE FROM Tbl_Fee_PersonelAddress WHERE Company = p_company AND PersonelCode = v_code;
    INSERT INTO Tbl_Fee_PersonelAddress (Company, PersonelCode, RowNo, IndexAddressType, CityCode, Address,
                                         PostalCode, TelePhone, CellPhone, TeleFax, EMail)
    SELECT p_company, v_code, e.n, coalesce(r.IndexAddressType, 0), r.CityCode, nullif(btrim(r.Address), ''),
           nullif(r.PostalCode, ''), nullif(r.TelePhone, ''), nullif(r.CellPhone, ''), nullif(r.TeleFax, ''),
           nullif(btrim(r.EMail), '')
      FROM jsonb_array_elements(coalesce(p_addresses, '[]')) WITH ORDINALITY AS e(v, n),
           jsonb_to_record(e.v) AS r(IndexAddressType smallint, CityCode integer, Address text,
                                     PostalCode text, TelePhone text, CellPhone text, TeleFax text, EMail text);

    IF (SELECT count(*) FROM jsonb_array_elements(coalesce(p_family, '[]')) f
         WHERE (f.value ->> 'indexfamilytype')::integer = 0) > 1 THEN
        RAISE EXCEPTION 'برای پرسنل مورد نظر پدر معرفی شده است.' USING ERRCODE = 'unique_violation';
    END IF;
    DELETE FROM Tbl_Fee_PersonelFamily WHERE Company = p_company AND PersonelCode = v_code;
    INSERT INTO Tbl_Fee_PersonelFamily (Company, PersonelCode, RowNo, IndexFamilyType, FirstName, LastName,
                                        BirthDate, Certificate, CertificateSerial, NationalCode, IndexStudyLevel,
                                        Job, Active, HasTreatment)
    SELECT p_company, v_code, e.n, r.IndexFamilyType, btrim(r.FirstName), btrim(r.LastName), r.BirthDate,
           nullif(r.Certificate, ''), nullif(r.CertificateSerial, ''), nullif(r.NationalCode, ''),
           r.IndexStudyLevel, nullif(btrim(r.Job), ''), coalesce(r.Active, 1), coalesce(r.HasTreatment, 0)
      FROM jsonb_array_elements(coalesce(p_family, '[]')) WITH ORDINALITY AS e(v, n),
           jsonb_to_record(e.v) AS r(IndexFamilyType integer, FirstName text, LastName text, BirthDate text,
                                     Certificate text, CertificateSerial text, NationalCode text,
                                     IndexStudyLevel integer, Job text, Active smallint, HasTreatment smallint);

    DELETE FROM Tbl_Fee_WorkHistory WHERE Company = p_company AND PersonelCode = v_code;
    INSERT INTO Tbl_Fee_WorkHistory (Company, PersonelCode, RowNo, Institute, ActivityType, IndexEmployeeType,
                                     ActivityStart, ActivityEnd, IndexWhatEnd)
    SELECT p_company, v_code, e.n, btrim(r.Institute), nullif(btrim(r.ActivityType), ''),
           coalesce(r.IndexEmployeeType, 0), r.ActivityStart, r.ActivityEnd, coalesce(r.IndexWhatEnd, 0)
      FROM jsonb_array_elements(coalesce(p_history, '[]')) WITH ORDINALITY AS e(v, n),
           jsonb_to_record(e.v) AS r(Institute text, ActivityType text, IndexEmployeeType smallint,
                                     ActivityStart text, ActivityEnd text, IndexWhatEnd smallint);

    DELETE FROM Tbl_Fee_StudyLevel WHERE Company = p_company AND PersonelCode = v_code;
    INSERT INTO Tbl_Fee_StudyLevel (Company, PersonelCode, RowNo, IndexGaduate, GraftTopic, GraftHome, AlumnusDate)
    SELECT p_company, v_code, e.n, r.IndexGaduate, nullif(btrim(r.GraftTopic), ''), btrim(r.GraftHome),
           r.AlumnusDate
      FROM jsonb_array_elements(coalesce(p_study, '[]')) WITH ORDINALITY AS e(v, n),
           jsonb_to_record(e.v) AS r(IndexGaduate smallint, GraftTopic text, GraftHome text, AlumnusDate text);

    IF (SELECT count(*) FROM jsonb_array_elements(coalesce(p_accounts, '[]'))) > 2 THEN
        RAISE EXCEPTION 'امکان ایجاد حساب بانکی جدید وجود ندارد.' USING ERRCODE = 'check_violation';
    END IF;
    IF (SELECT count(DISTINCT a.value ->> 'rnaccount') < count(*) FROM jsonb_array_elements(coalesce(p_accounts, '[]')) a) THEN
        RAISE EXCEPTION 'نوع حساب تکراری می باشد.' USING ERRCODE = 'unique_violation';
    END IF;
    DELETE FROM Tbl_Fee_PersonelAccount WHERE Company = p_company AND PersonelCode = v_code;
    -- A single account is the default whatever it says.
    INSERT INTO Tbl_Fee_PersonelAccount (Company, PersonelCode, RowNo, RNAccount, CodeBank, CodeArm,
                                         AccountNumber, Active)
    SELECT p_company, v_code, e.n, r.RNAccount, r.CodeBank, nullif(btrim(r.CodeArm), ''), btrim(r.AccountNumber),
           CASE WHEN jsonb_array_length(p_accounts) = 1 THEN 1 ELSE coalesce(r.Active, 0) END
      FROM jsonb_array_elements(coalesce(p_accounts, '[]')) WITH ORDINALITY AS e(v, n),
           jsonb_to_record(e.v) AS r(RNAccount integer, CodeBank integer, CodeArm text, AccountNumber text,
                                     Active smallint);
    -- The account rules are checked now, not at the caller's commit, so the message comes with the save.
    SET CONSTRAINTS Trg_Fee_PersonelAccount_Count IMMEDIATE;
    SET CONSTRAINTS Trg_Fee_PersonelAccount_Count DEFERRED;
    RETURN v_code;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_SavePersonel(integer, varchar, jsonb, bytea, bytea, text, jsonb, jsonb, jsonb,
                                               jsonb, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_SavePersonel(integer, varchar, jsonb, bytea, bytea, text, jsonb, jsonb, jsonb,
                                                  jsonb, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_SavePersonel IS
    'Saves a person with its pictures, web password hash, addresses, relatives, work history, education and bank accounts in one transaction. Called by the personnel window.';
